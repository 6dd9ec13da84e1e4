// A seeded run frame drawn as the window draws it, compared pixel for pixel with the image
// kept in the repository. ZV_REWRITE_GOLDEN=1 writes the image anew (make golden).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/sdl/SdlSupport.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace {

const std::string kGolden = std::string(ZV_SOURCE_DIR) + "/tests/golden/run_frame.png";

TEST(GoldenImage, ASeededRunFrameIsDrawnPixelForPixelAsKept) {
    GameApp app(7, true, 1);
    app.ingame().setAutopilot(true);
    app.stage().keyDown(eng::Key::Left);
    app.tick(299);  // the first wall close, a battery, the smoke trail, the metres
    DrawnScreen screen;
    screen.draw(app.stage());
    const eng::Image& frame = screen.image();
    std::string error;
    if (std::getenv("ZV_REWRITE_GOLDEN")) {
        ASSERT_TRUE(eng::savePng(frame, kGolden, error)) << error;
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    eng::Image kept;
    ASSERT_TRUE(eng::loadPng(kGolden, kept, error)) << error;
    ASSERT_EQ(kept.width, frame.width);
    ASSERT_EQ(kept.height, frame.height);
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < kept.rgba.size(); i += 4)
        if (std::memcmp(&kept.rgba[i], &frame.rgba[i], 4) != 0 && differ++ == 0) first = i / 4;
    if (differ > 0) {
        const std::string actual = ::testing::TempDir() + "run_frame.actual.png";
        eng::savePng(frame, actual, error);
        ADD_FAILURE() << differ << " pixels differ, the first at (" << first % kept.width << ", "
                      << first / kept.width << "); this frame is in " << actual
                      << "; if the change is meant, run make golden";
    }
}

}  // namespace
