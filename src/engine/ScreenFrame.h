#pragma once
#include <cstdint>
#include <optional>

#include "engine/Bitmap.h"
#include "engine/Canvas.h"
#include "engine/SoftwareCanvas.h"

namespace eng {

// The screen in pixels, for a backend that shows it: drawn again only when the display
// tree would draw something other than it drew last time.
class ScreenFrame {
  public:
    // How screens are drawn (the window's and the page's): band by band, every fill of a band
    // while its rows are in the cache, which measured a few per cent faster than fill by fill.
    static constexpr SoftwareCanvas::Order kOrder = SoftwareCanvas::Order::Banded;

    // Sizes the pixels; the next update draws whatever the tree shows.
    void resize(int width, int height, float pixelsPerUnit, GlyphSource* glyphs);
    // Draws the tree when it shows something new; true when the pixels changed.
    bool update(const DisplayObject& root);

    const Image& pixels() const { return image_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

  private:
    Image image_;
    std::optional<SoftwareCanvas> canvas_;
    std::optional<uint64_t> shown_;  // signature of the draw calls the pixels hold
    uint64_t framesDrawn_ = 0;
};

// A digest of every draw call a tree would make: the same digest, the same pixels.
uint64_t drawSignature(const DisplayObject& root);

}  // namespace eng
