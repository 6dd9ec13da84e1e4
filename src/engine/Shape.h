#pragma once
#include <cstdint>
#include <vector>

#include "engine/DisplayObject.h"

namespace eng {

// Vector art: filled paths, each one or more closed contours filled by the even-odd rule
// (so a ring is an outer and an inner circle in one path).
class Shape : public DisplayObject {
  public:
    struct Path {
        Color color;
        std::vector<Vec2> points;
        std::vector<uint16_t> contourEnds;  // end index (exclusive) of each contour
    };

    Path& beginPath(Color c);
    void addContour(Path& p, const Vec2* pts, int n);

    void polygon(Color c, std::initializer_list<Vec2> pts);
    void polygon(Color c, const std::vector<Vec2>& pts);
    void rect(Color c, float x, float y, float w, float h);
    void circle(Color c, float cx, float cy, float r, int segments = 48);
    void ring(Color c, float cx, float cy, float rOuter, float rInner, int segments = 64);
    // A band between two radii from angle a0 to a1 (radians, 0 = straight down, clockwise
    // positive towards the left as the run's angles are measured; see arcPoint).
    void arc(Color c, float cx, float cy, float rOuter, float rInner, float a0, float a1,
             int segments = 24);
    void clear() { paths_.clear(); }

    // Point on a circle by the run's convention: angle 0 at the bottom, positive to the right.
    static Vec2 arcPoint(float cx, float cy, float r, float angle);

    const std::vector<Path>& paths() const { return paths_; }
    // For art that prepares its paths once and swaps or recolours them in place.
    std::vector<Path>& paths() { return paths_; }

    void drawContent(Canvas&, const Matrix&, float alpha) const override;
    bool hitContent(float lx, float ly) const override;
    void contentBounds(const Matrix&, Rect&) const override;

  private:
    std::vector<Path> paths_;
};

}  // namespace eng
