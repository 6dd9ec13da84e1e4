#include "engine/headless/HeadlessPlatform.h"

#include <thread>

#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(int fps, std::unique_ptr<GlyphSource> glyphs, Media& media)
    : clock_(fps), fps_(fps), stage_(clock_, fps), glyphs_(std::move(glyphs)), media_(media) {}

void HeadlessPlatform::keepToRealTime() {
    if (!stage_.completions().realTimeHeld()) {
        pacing_ = false;
        return;
    }
    const auto period = std::chrono::nanoseconds(1000000000LL / fps_);
    if (!pacing_) nextRealTick_ = std::chrono::steady_clock::now() + period;
    pacing_ = true;
    std::this_thread::sleep_until(nextRealTick_);
    nextRealTick_ += period;
}

void HeadlessPlatform::captureScreen(Image& out) {
    out.resize(int(Stage::kWidth), int(Stage::kHeight));
    SoftwareCanvas canvas(out, 1.0f, glyphs_.get());
    canvas.clear(Color{0, 0, 0, 255});
    renderTree(stage_, canvas);
}

}  // namespace eng
