#include "engine/headless/HeadlessPlatform.h"

#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(int fps, std::unique_ptr<GlyphSource> glyphs, Media& media)
    : clock_(fps), stage_(clock_, fps), glyphs_(std::move(glyphs)), media_(media) {}

void HeadlessPlatform::captureScreen(Image& out) {
    out.resize(int(Stage::kWidth), int(Stage::kHeight));
    SoftwareCanvas canvas(out, 1.0f, glyphs_.get());
    canvas.clear(Color{0, 0, 0, 255});
    renderTree(stage_, canvas);
}

}  // namespace eng
