#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Render.h"
#include "engine/ScreenFrame.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Stage.h"
#include "engine/sdl/SdlSupport.h"
#include "support/AllocationCounter.h"

// Times the drawing of a screen's frames as the window draws them, at 720 x 1280 logical
// pixels times the scale, into a frame that is kept: each iteration advances the game one
// step (untimed), then clears and draws the stage (timed), counting its allocations.
// The warm-up fills the glyph cache and the scratch buffers.
template <class Step>
void measureDrawnFrames(benchmark::State& state, eng::Stage& stage, float scale, int warmSteps,
                        Step step) {
    std::string error;
    static const auto font = eng::openFont(eng::kDefaultFontFamily, error);
    eng::Image frame;
    frame.resize(int(eng::Stage::kWidth * scale), int(eng::Stage::kHeight * scale));
    eng::SoftwareCanvas canvas(frame, scale, font.get(), eng::ScreenFrame::kOrder);
    for (int warm = 0; warm < warmSteps; ++warm) {
        step();
        eng::renderTree(stage, canvas);
        canvas.finish();
    }
    uint64_t allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        const zvtest::AllocationScope scope;
        canvas.clear(eng::Color{0, 0, 0, 255});
        eng::renderTree(stage, canvas);
        canvas.finish();
        allocs += scope.count();
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}
