#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;
};

// Straight (not premultiplied) 8-bit RGBA.
struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static constexpr Color rgb(uint32_t hex, uint8_t alpha = 255) {
        return Color{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha};
    }
};

// The same colour with another opacity (0..255).
constexpr Color withAlpha(Color c, int a) {
    c.a = uint8_t(a);
    return c;
}

// 2D affine transform: screen = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix fromParts(double x, double y, double rotationDeg, double sx, double sy);
    Matrix operator*(const Matrix& inner) const;  // this after inner
    Vec2 apply(double x, double y) const {
        return Vec2{float(a * x + c * y + tx), float(b * x + d * y + ty)};
    }
    bool invert(Matrix& out) const;
};

// The perspective every depth-placed object is seen through: vanishing point at the
// screen centre, 55 degrees of view across the 720 units of width.
struct Projection {
    static constexpr double kVanishX = 360.0;
    static constexpr double kVanishY = 640.0;
    static const double kFocal;  // 360 / tan(27.5 deg)

    // On-screen scale of something at depth z; 0 when it is at or behind the eye.
    static double scaleAt(double z) { return z <= -kFocal ? 0.0 : kFocal / (kFocal + z); }
    static Vec2 project(Vec2 p, double s) {
        return Vec2{float(kVanishX + (p.x - kVanishX) * s), float(kVanishY + (p.y - kVanishY) * s)};
    }
    static Vec2 unproject(Vec2 p, double s) {
        return Vec2{float(kVanishX + (p.x - kVanishX) / s), float(kVanishY + (p.y - kVanishY) / s)};
    }
};

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 < x0 means empty
    static Rect empty() { return Rect{1, 1, 0, 0}; }
    bool isEmpty() const { return x1 < x0 || y1 < y0; }
    void include(Vec2 p);
    void include(const Rect& r);
    bool overlaps(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

}  // namespace eng
