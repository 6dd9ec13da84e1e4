/*
 * Builds, composes and inverts the affine matrices that place objects, and grows bounding
 * rectangles. A matrix from fromParts scales first, then rotates, then moves.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace eng {

const double Projection::kFocal = 360.0 / std::tan(27.5 * M_PI / 180.0);

Matrix Matrix::fromParts(double x, double y, double rotationDeg, double sx, double sy) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return Matrix{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return Matrix{a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                  b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

bool Matrix::invert(Matrix& out) const {
    const double det = a * d - b * c;
    // A determinant near zero, as with a scale of 0, leaves out untouched.
    if (std::abs(det) < 1e-12) return false;
    const double inv = 1.0 / det;
    out = Matrix{
        d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
}

void Rect::include(Vec2 p) {
    // The first point replaces the empty marker; taking min and max against its 1, 1, 0, 0 would
    // stretch the box towards the origin.
    if (isEmpty()) {
        *this = Rect{p.x, p.y, p.x, p.y};
        return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

void Rect::include(const Rect& r) {
    if (r.isEmpty()) return;
    include(Vec2{r.x0, r.y0});
    include(Vec2{r.x1, r.y1});
}

}  // namespace eng
