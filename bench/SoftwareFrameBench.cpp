#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Clock.h"
#include "engine/Render.h"
#include "engine/ScreenFrame.h"
#include "engine/Shape.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Stage.h"
#include "engine/TextField.h"
#include "engine/sdl/SdlSupport.h"
#include "support/AllocationCounter.h"

namespace {

using namespace eng;

constexpr Color kBands[] = {Color::rgb(0x2de2e6), Color::rgb(0xff3864), Color::rgb(0x541388)};
constexpr Color kWall = Color::rgb(0xf9c80e, 230);
constexpr Color kAccent = Color::rgb(0x7cff00);

// A frame of the run as the player sees it: background, ten ring bands down the tunnel,
// two walls, the runner, batteries and sparks, and the HUD.
struct TunnelScene {
    // Declared before the stage, which is constructed from it.
    VirtualClock clock;
    Stage stage{clock};
    Shape background;
    Container tunnel;
    std::array<Shape, 10> rings;
    std::array<Shape, 2> walls;
    std::array<Shape, 30> smalls;
    std::array<TextField, 10> texts;

    TunnelScene() {
        background.rect(Color::rgb(0x0b0221), 0, 0, Stage::kWidth, Stage::kHeight);
        stage.addChild(background);

        tunnel.x = Stage::kWidth / 2;
        tunnel.y = Stage::kHeight / 2;
        stage.addChild(tunnel);
        // Rings and walls are collected here first, because the order in which they join the
        // tunnel has to follow their depth, not their kind.
        std::vector<Shape*> depthPlaced;
        for (size_t i = 0; i < rings.size(); ++i) {
            rings[i].ring(kBands[i % 3], 0, 0, 600, 320, 64);
            // Depths run from -800 in steps of 1200: -800, 400, 1600 and so on up to 10000.
            rings[i].z = -800 + 1200 * float(i);  // the first is behind the eye: not drawn
            depthPlaced.push_back(&rings[i]);
        }
        for (size_t w = 0; w < walls.size(); ++w) {
            walls[w].z = 300 + 1100 * float(w);
            walls[w].rotation = 20 * float(w);
            for (int p = 0; p < 6; ++p) {
                // Six arcs of 0.85 radians start 1.05 apart, which leaves gaps of 0.2. The last
                // runs from 5.25 to 6.1, just short of the full turn of about 6.28.
                const float a0 = float(p) * 1.05f;
                walls[w].arc(kWall, 0, 0, 330, 30, a0, a0 + 0.85f);
            }
            depthPlaced.push_back(&walls[w]);
        }
        // Far to near, so that nearer things cover farther ones.
        std::sort(depthPlaced.begin(), depthPlaced.end(),
                  [](const Shape* a, const Shape* b) { return a->z > b->z; });
        // The walls at 1400 and 300 fall between rings: the order ends 1600, 1400, 400, 300, -800.
        for (Shape* s : depthPlaced) tunnel.addChild(*s);

        for (size_t i = 0; i < smalls.size(); ++i) {
            Shape& s = smalls[i];
            if (i % 3 == 0) {
                s.circle(kAccent, 0, 0, 14);
            } else if (i % 3 == 1) {
                s.polygon(kBands[i % 3], {{0, -16}, {14, 10}, {-14, 10}});
            } else {
                s.rect(Color::rgb(0xffffff, 200), -6, -18, 12, 36);
            }
            // The thirty shapes spread over x from 80 to 660 and cycle through four heights, 900
            // to 1170, so neighbours overlap little.
            s.x = 80 + 20 * float(i);
            s.y = 900 + 90 * float(i % 4);
            s.rotation = 12 * float(i);
            stage.addChild(s);
        }

        constexpr std::string_view labels[] = {"SCORE", "123456",   "BEST", "987654",
                                               "x3",    "BATTERY",  "88%",  "STAGE 4",
                                               "PAUSE", "READY\rGO"};
        for (size_t i = 0; i < texts.size(); ++i) {
            texts[i].size = i == 9 ? 72 : 30;
            // The first nine labels fill a grid of five columns; the tenth is the large one in the
            // middle. Label 7 gets x = 90 + 130 * 2 = 350 and y = 30 + 50 * 1 = 80, where i / 5 is
            // a whole-number division.
            texts[i].x = i == 9 ? Stage::kWidth / 2 : 90 + 130 * float(i % 5);
            texts[i].y = i == 9 ? 560 : 30 + 50 * float(i / 5);
            texts[i].setText(labels[i]);
            stage.addChild(texts[i]);
        }
    }
};

void BM_SoftwareFrame(benchmark::State& state) {
    std::string why;
    static std::unique_ptr<GlyphSource> font = openFont(kDefaultFontFamily, why);
    if (!font) state.SetLabel("texts not drawn: " + why);

    auto scene = std::make_unique<TunnelScene>();
    Image image;
    image.resize(int(Stage::kWidth), int(Stage::kHeight));
    SoftwareCanvas canvas(image, 1.0f, font.get(), ScreenFrame::kOrder);
    const auto frame = [&] {
        canvas.clear(Color::rgb(0x000000));
        renderTree(scene->stage, canvas);
        canvas.finish();
    };
    // Warm-up: glyphs cached, scratch buffers grown.
    for (int i = 0; i < 3; ++i) frame();

    const zvtest::AllocationScope allocs;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(image.rgba.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocs.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
