// The tunnel fills the screen: whatever the rings' depths as they come round, every
// stage's rings reach the screen's corners, never showing the black behind the tunnel.
#include <gtest/gtest.h>

#include <string>

#include "characters/Mc_Wall.h"
#include "run/Info_Stage.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace {

TEST(TunnelCover, EveryStagesRingsReachTheScreensCornersAtADashsSpeed) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& root = app.ingame();
    for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
    root.run.SP = root.run.SPMax =
        400;  // a dash's speed: the widest spacing a ring's recycle leaves
    DrawnScreen screen(0.125f);
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        root.infoStage->stageSetting(stage);
        int uncovered = 0, firstTick = 0;
        for (int t = 1; t <= 12; ++t) {  // more than one ring's spacing
            for (auto& wall : root.wallList) wall->z = 30000;
            app.tick();
            screen.draw(app.stage());
            const eng::Image& im = screen.image();
            for (int corner = 0; corner < 4; ++corner) {
                const int x = corner % 2 ? im.width - 1 : 0, y = corner / 2 ? im.height - 1 : 0;
                const uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
                if (p[0] + p[1] + p[2] < 16 && uncovered++ == 0) firstTick = t;
            }
        }
        EXPECT_EQ(uncovered, 0) << "a corner was black, the first time at tick " << firstTick;
    }
}

}  // namespace
