// One tick of a root on the real in-game root (loop, rings, walls with their hit tests,
// steering and the runner's clip), and the real root frame drawn at a phone's resolutions.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "DrawnFrames.h"
#include "support/AllocationCounter.h"

namespace {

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
