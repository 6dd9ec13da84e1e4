/*
 * Draws an image at its own pixel size and takes hits and bounds from the same width and height.
 */
#include "engine/Bitmap.h"

#include "engine/Canvas.h"

namespace eng {

void Bitmap::drawContent(Canvas& canvas, const Matrix& m, float alpha) const {
    if (image.width > 0) canvas.drawImage(image, m, alpha);
}

bool Bitmap::hitContent(float lx, float ly) const {
    return lx >= 0 && ly >= 0 && lx < image.width && ly < image.height;
}

void Bitmap::contentBounds(const Matrix& m, Rect& r) const {
    if (image.width == 0) return;
    const float w = float(image.width), h = float(image.height);
    // Under rotation any corner can be the outermost, so all four are included.
    r.include(m.apply(0, 0));
    r.include(m.apply(w, 0));
    r.include(m.apply(0, h));
    r.include(m.apply(w, h));
}

}  // namespace eng
