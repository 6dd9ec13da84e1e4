// One tick of a sports game in play, on the real in-game root: the bot plays, the step,
// the rings, the course and the clock run; the goal is held away so that it never ends.
#include <benchmark/benchmark.h>

#include "BenchDataDir.h"
#include "DrawnFrames.h"
#include "core/Settings.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "support/AllocationCounter.h"

namespace {

struct PlayingMini {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    BenchDataDir dataDir;
    AppContext context;
    Launcher_Controller launcher{context};
    int numGame;

    // --dev-mini N --autopilot: the bot takes the guide's OK and plays.
    explicit PlayingMini(int n)
        : context{.platform = platform,
                  .settings = settings,
                  .random = random,
                  .resourceDir = ZV_RESOURCE_DIR,
                  .dataDir = dataDir.path,
                  .devRun = true,
                  .autopilot = true,
                  .devMini = n},
          numGame(n) {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        for (int i = 0; i < 400; ++i) step();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.Ingame);
    }
    void step() {
        if (!launcher.Ingame) return platform.tick();  // the module is loading
        View_Ingame_Controller& root = ingame();
        if (numGame == 1) root.Minigame1->board.z = MiniGame_1::kBoardDepth;
        if (numGame == 2 && root.Minigame2->goal) {
            for (int i = 0; i < MiniGame_2::kHurdles; ++i)
                root.Minigame2->wallList[size_t(i)]->z = MiniGame_2::hurdleDepth(i) + 50000;
            root.Minigame2->goal->z = MiniGame_2::kFinishDepth + 50000;
            root.run.cntMeter = 1000;  // far from the clock's limit
        }
        if (numGame == 3) root.run.cntMeter = 900;
        platform.recorder().clear();
        platform.tick();
    }
    bool playing() {
        MiniGame_Base* game = ingame().minigame(numGame);
        return game && game->stateLabel() == "playing";
    }
};

void BM_MiniTick(benchmark::State& state) {
    PlayingMini game(int(state.range(0)));
    uint64_t allocs = 0;
    for (auto _ : state) {
        const zvtest::AllocationScope scope;
        game.step();
        allocs += scope.count();
    }
    if (!game.playing()) state.SkipWithError("the game is not in play");
    state.counters["allocs_per_tick"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_MiniTick)->Arg(1)->Arg(2)->Arg(3);

// A frame of each game in play, drawn by the software renderer at 720 x 1280.
void BM_MiniFrame(benchmark::State& state) {
    PlayingMini game(int(state.range(0)));
    measureDrawnFrames(state, game.platform.stage(), 1.0f, 120, [&] { game.step(); });
}
BENCHMARK(BM_MiniFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
