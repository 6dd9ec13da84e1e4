// The lobby standing over the flowing tunnel: one tick, and one rendered frame.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "DrawnFrames.h"
#include "support/AllocationCounter.h"

namespace {

void BM_LobbyTick(benchmark::State& state) {
    LobbyGame game;
    if (!game.open()) state.SkipWithError("the lobby did not open");
    uint64_t allocs = 0, ticks = 0;
    for (auto _ : state) {
        game.platform.recorder().clear();
        const zvtest::AllocationScope scope;
        game.platform.tick();
        allocs += scope.count();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = double(allocs) / double(ticks);
}
BENCHMARK(BM_LobbyTick);

void BM_LobbyFrame(benchmark::State& state) {
    LobbyGame game;
    if (!game.open()) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    game.lobby().numSelectCrt = int(state.range(0));
    game.lobby().viewSetting();
    measureDrawnFrames(state, game.platform.stage(), 1.0f, 60, [&] {
        game.platform.recorder().clear();
        game.platform.tick();
    });
}
BENCHMARK(BM_LobbyFrame)->Arg(1)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
