// One tick of a run on the real in-game root: loop, rings, walls with their hit tests,
// steering and the runner's clip.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "app/Settings.h"
#include "engine/headless/HeadlessPlatform.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"

namespace {

struct RunningGame {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    AppContext context{platform, settings, random, ZV_RESOURCE_DIR, "/tmp", false, 1};
    Launcher_Controller launcher{context};

    explicit RunningGame(int slot) {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        platform.tick();
        ingame().devRun(slot);
        platform.stage().keyDown(eng::Key::Left);  // steering: the smoke trail runs too
        for (int i = 0; i < 120; ++i) platform.tick();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.Ingame);
    }
    // Keeps the run in a steady state: the runner never falls, and the list of sounds
    // played is emptied as a dump would.
    void keepAlive() {
        platform.recorder().clear();
        View_Ingame_Controller& run = ingame();
        run.HP = 2;
        if (run.blnGameStop) run.gamePlayOn(true);
    }
};

void BM_RunTick(benchmark::State& state) {
    RunningGame game(int(state.range(0)));
    uint64_t allocs = 0, ticks = 0;
    for (auto _ : state) {
        game.keepAlive();
        bench::AllocationScope scope;
        game.platform.tick();
        allocs += scope.count();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = double(allocs) / double(ticks);
}
BENCHMARK(BM_RunTick)->Arg(1)->Arg(5);

}  // namespace
