// One tick of a root on the real in-game root (loop, rings, walls with their hit tests,
// steering and the runner's clip), and the real root frame drawn at a phone's resolutions.
#include <benchmark/benchmark.h>

#include "BenchDataDir.h"
#include "DrawnFrames.h"
#include "characters/Crt_Base.h"
#include "core/Settings.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "run/Info_Stage.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "support/AllocationCounter.h"

namespace {

struct RunningGame {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    BenchDataDir dataDir;
    AppContext context;
    Launcher_Controller launcher{context};

    // A developer root of the slot, started as the module loads, as --dev-root does; the
    // autopilot steers, so that the smoke trail and the swing root too.
    explicit RunningGame(int slot)
        : context{.platform = platform,
                  .settings = settings,
                  .random = random,
                  .resourceDir = ZV_RESOURCE_DIR,
                  .dataDir = dataDir.path,
                  .devRun = true,
                  .devSlot = slot} {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        platform.tick();
        ingame().setAutopilot(true);
        for (int i = 0; i < 120; ++i) step();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.Ingame);
    }
    // Slots 2 and 5 are shielded runners: with the shield put back before every tick a hit
    // breaks the wall and the root goes on, so the root never falls nor restarts. The list of
    // sounds played is emptied as a dump would.
    void step() {
        ingame().run.HP = 2;
        platform.recorder().clear();
        platform.tick();
    }
    bool stillRunning() { return !ingame().run.blnGameStop; }
};

void BM_RunTick(benchmark::State& state) {
    RunningGame game(int(state.range(0)));
    uint64_t allocs = 0;
    const int metres = game.ingame().run.cntMeter;
    for (auto _ : state) {
        const zvtest::AllocationScope scope;
        game.step();
        allocs += scope.count();
    }
    if (!game.stillRunning() || game.ingame().run.cntMeter < metres)
        state.SkipWithError("the root fell or restarted");
    state.counters["allocs_per_tick"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_RunTick)->Arg(2)->Arg(5);

// The same with a timed skill running: the rush of slot 11, the dash of slot 12 (the
// countdown is kept from running out).
void BM_RunTickSkill(benchmark::State& state) {
    RunningGame game(int(state.range(0)));
    View_Ingame_Controller& root = game.ingame();
    if (!root.run.blnSkillOn) {
        root.run.cntSkill = 100;
        root.crtCase.Crt->skillOn();
    }
    uint64_t allocs = 0;
    for (auto _ : state) {
        root.run.cntSkill = 100;
        const zvtest::AllocationScope scope;
        game.step();
        allocs += scope.count();
    }
    if (!root.run.blnSkillOn) state.SkipWithError("the skill ended");
    state.counters["allocs_per_tick"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_RunTickSkill)->Arg(11)->Arg(12);

// A frame of the real root screen in each stage set, drawn by the software renderer into a
// frame that is kept, as the window draws it, at 720 x 1280 logical pixels times the scale.
void runFrame(benchmark::State& state, int stageSet, float scale) {
    RunningGame game(5);
    game.ingame().infoStage->stageSetting(stageSet);
    measureDrawnFrames(state, game.platform.stage(), scale, 120, [&] { game.step(); });
}

void BM_RunFrame(benchmark::State& state) {
    runFrame(state, int(state.range(0)), 1.0f);
}
BENCHMARK(BM_RunFrame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Stage set 1 at the drawable sizes of phones: 720 x 1280, 1080 x 1920, 1440 x 2560.
void BM_RunFrameAt(benchmark::State& state) {
    runFrame(state, 1, float(state.range(0)) / 720.0f);
}
BENCHMARK(BM_RunFrameAt)->Arg(720)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond);

}  // namespace
