#pragma once
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"

namespace eng {

// Draws into an RGBA image with anti-aliased edges. The image may be larger than the
// logical screen: pixelsPerUnit scales logical units to pixels (sharp on high-DPI).
class SoftwareCanvas : public Canvas {
  public:
    SoftwareCanvas(Image& target, float pixelsPerUnit, GlyphSource* glyphs);

    void clear(Color c) override;
    void fillPath(const Shape::Path& path, const Matrix& toScreen, float alpha) override;
    void drawText(const TextField& text, const Matrix& toScreen, float alpha) override;
    void drawImage(const Image& image, const Matrix& toScreen, float alpha) override;

  private:
    // A pixel that an edge passes through: cover is the signed height of the edge inside
    // the pixel, area the part of that height lying left of the edge.
    struct Cell {
        int x, y;
        float cover, area;
    };

    void addEdge(double x0, double y0, double x1, double y1);
    void addLine(float x0, float y0, float x1, float y1);
    void addRowSegment(int row, float xa, float xb, float dy);
    void fillCells(Color color, float alpha);

    Image& target_;
    float scale_;
    GlyphSource* glyphs_;
    // Scratch buffers reused across frames so that drawing does not allocate.
    std::vector<Vec2> points_;
    std::vector<Cell> cells_;
    std::vector<Cell> sorted_;
    std::vector<int> rowEnds_;
    int minRow_ = 0, maxRow_ = -1;
};

}  // namespace eng
