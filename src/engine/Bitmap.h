#pragma once
#include <cstdint>
#include <vector>

#include "engine/DisplayObject.h"

namespace eng {

// Pixels, RGBA in memory order (r, g, b, a bytes), straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    void resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(size_t(w) * h * 4, 0);
    }
};

// A picture on the display, such as a captured screen.
class Bitmap : public DisplayObject {
  public:
    Image image;
    void drawContent(Canvas&, const Matrix&, float alpha) const override;
    bool hitContent(float lx, float ly) const override;
    void contentBounds(const Matrix&, Rect&) const override;
};

}  // namespace eng
