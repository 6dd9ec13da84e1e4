#pragma once
#include <memory>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Canvas.h"
#include "engine/DisplayObject.h"
#include "engine/SoftwareCanvas.h"

// The screen drawn as the window draws it: the real font, a frame image kept from frame
// to frame, at the logical size times pixelsPerUnit. Headless ticks draw nothing, so tests
// of what drawing costs draw through this.
class DrawnScreen {
  public:
    explicit DrawnScreen(float pixelsPerUnit = 1.0f);

    void draw(const eng::DisplayObject& root);
    eng::GlyphSource& glyphs() { return *glyphs_; }
    const eng::Image& image() const { return image_; }

  private:
    std::unique_ptr<eng::GlyphSource> glyphs_;
    eng::Image image_;
    std::unique_ptr<eng::SoftwareCanvas> canvas_;
};
