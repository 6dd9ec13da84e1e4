#pragma once
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"

namespace eng {

// Draws into an RGBA image with anti-aliased edges. The image may be larger than the
// logical screen: pixelsPerUnit scales logical units to pixels (sharp on high-DPI).
class SoftwareCanvas : public Canvas {
  public:
    // When fills reach the pixels: as each is drawn, or held (with the clear before them)
    // until a text, an image or finish() comes, and then drawn band by band, every fill of a
    // band while its rows are in the cache. Both give the same pixels; banded the frame
    // passes through memory about once.
    enum class Order { Immediate, Banded };

    SoftwareCanvas(Image& target, float pixelsPerUnit, GlyphSource* glyphs,
                   Order order = Order::Immediate);
    ~SoftwareCanvas() override;
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Draws whatever is held: a banded canvas's frame is complete after it.
    void finish();

    void clear(Color c) override;
    void fillPath(const Shape::Path& path, const Matrix& toScreen, float alpha) override;
    void drawText(const TextField& text, const Matrix& toScreen, float alpha) override;
    void drawImage(const Image& image, const Matrix& toScreen, float alpha) override;

  private:
    // An edge inside the image, pointing down; dir is +1 or -1 by its original direction.
    struct Line {
        float x0, y0, x1, y1, dxdy, dir;
        int r0, r1;
    };

    // A fill held for finish(): its lines are lineRefs_[bandStarts_[bandStarts + k] ...
    // bandStarts_[bandStarts + k + 1]) for the band firstBand + k.
    struct HeldFill {
        Color color;
        float opacity;
        int firstBand, lastBand;
        size_t bandStarts;
    };

    void hold(size_t firstLine, Color color, float opacity);
    void addEdge(double x0, double y0, double x1, double y1);
    void addLine(float x0, float y0, float x1, float y1);
    void rasterizeBand(const Line& line, int top, int bottom);
    void addCell(int row, int x, float cover, float area);
    void fillBand(int top, int bottom, Color color, float alpha);

    // Rows are drawn in bands of this height so that the cell grid stays small, and a band
    // of a frame stays in the cache while every fill over it is drawn.
    static constexpr int kBandRows = 64;

    Image& target_;
    float scale_;
    GlyphSource* glyphs_;
    Order order_;
    // What finish() has yet to draw.
    bool clearHeld_ = false;
    uint32_t clearColor_ = 0;
    std::vector<HeldFill> held_;
    std::vector<uint32_t> lineRefs_, bandStarts_;
    // Scratch buffers reused across frames so that drawing does not allocate.
    std::vector<Vec2> points_;
    std::vector<uint16_t> inkRow_;  // a glyph row's weights
    std::vector<Line> lines_;
    // The band's cells, row by row, stride_ apart: where edges pass through a pixel, cover_
    // is their signed height inside it, area_ the part of that height lying left of them. A
    // set bit in marks_ says an edge passes through the group of kFillGroup pixels; the cells of
    // unmarked groups are zero.
    std::vector<float> cells_;
    float* cover_ = nullptr;
    float* area_ = nullptr;
    std::vector<uint64_t> marks_;
    int gridWidth_ = 0, stride_ = 0, words_ = 0;
    int bandTop_ = 0;
    int minWord_ = 0, maxWord_ = -1;
    int minRow_ = 0, maxRow_ = -1;
};

}  // namespace eng
