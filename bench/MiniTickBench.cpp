// One tick of a sports game in play, on the real in-game root: the bot plays, the step,
// the rings, the course and the clock run; the goal is held away so that it never ends.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "DrawnFrames.h"
#include "support/AllocationCounter.h"

namespace {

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
