/*
 * Renders a display tree into an in-memory image with the real font, through one canvas built once
 * and reused by each draw.
 */
#include "support/DrawnScreen.h"

#include <gtest/gtest.h>

#include "engine/Render.h"
#include "engine/Stage.h"
#include "engine/sdl/SdlSupport.h"

DrawnScreen::DrawnScreen(float pixelsPerUnit) {
    std::string error;
    glyphs_ = eng::openFont(eng::kDefaultFontFamily, error);
    EXPECT_TRUE(glyphs_) << error;
    image_.resize(int(eng::Stage::kWidth * pixelsPerUnit),
                  int(eng::Stage::kHeight * pixelsPerUnit));
    canvas_ = std::make_unique<eng::SoftwareCanvas>(image_, pixelsPerUnit, glyphs_.get());
}

void DrawnScreen::draw(const eng::DisplayObject& root) {
    // The image persists between draws, so without this the last frame would show through.
    canvas_->clear(eng::Color{0, 0, 0, 255});
    eng::renderTree(root, *canvas_);
}
