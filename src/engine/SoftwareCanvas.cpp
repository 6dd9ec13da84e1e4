#include "engine/SoftwareCanvas.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/SoftwareCanvasSpans.h"
#include "engine/TextField.h"
#include "engine/TextLayout.h"

namespace eng {

namespace {

uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Copying bytes keeps r, g, b, a in that order in memory whatever the machine's byte order.
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// Between two colours by w in 0..256, all four channels.
inline uint32_t lerp(uint32_t p, uint32_t q, uint32_t w) {
    // The weights add up to 256, so w = 0 gives exactly p and w = 256 exactly q.
    const uint32_t even =
        (((p & 0x00FF00FFu) * (256 - w) + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t odd =
        (((p >> 8) & 0x00FF00FFu) * (256 - w) + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return even | odd;
}

struct Source {
    uint32_t solid;
    explicit Source(Color c) : solid(pack(c.r, c.g, c.b, 255)) {}
};

uint32_t* pixelsOf(Image& img) {
    return reinterpret_cast<uint32_t*>(img.rgba.data());
}

// How a text's glyphs go onto the screen: its colour, the weight of each coverage value
// (0..256, worked out once per text), and a row of weights to blend a glyph's row by.
struct Ink {
    const SpanKernels& kernels;
    uint32_t solid;
    float weight;  // per coverage step, for the sampled path
    const uint16_t* weightOf;
    bool byScale;  // weightOf is coverageWeight by scale: no table needed
    uint32_t scale;
    uint16_t* row;
};

// A glyph's coverage through a transform: row by row when it only moves, else sampled
// bilinearly at each covered pixel's centre.
void drawGlyph(Image& target, const Glyph& g, const Matrix& m, const Ink& ink) {
    if (g.width <= 0 || g.height <= 0) return;
    const int w = target.width, h = target.height;
    uint32_t* pixels = pixelsOf(target);
    auto put = [&](uint32_t& d, float cov /* 0..255 */) {
        const uint32_t a = uint32_t(cov * ink.weight + 0.5f);
        if (a > 0) d = blendPixel(d, ink.solid, std::min(a, 256u));
    };
    constexpr double kExact = 1e-6;
    if (m.b == 0 && m.c == 0 && std::abs(m.a - 1) < kExact && std::abs(m.d - 1) < kExact) {
        const int gx = int(std::lround(m.tx)), gy = int(std::lround(m.ty));
        const int cx0 = std::max(0, -gx), cx1 = std::min(g.width, w - gx);
        const int cy0 = std::max(0, -gy), cy1 = std::min(g.height, h - gy);
        if (cx0 >= cx1) return;
        for (int y = cy0; y < cy1; ++y) {
            const uint8_t* cov = g.coverage.data() + size_t(y) * g.width;
            uint32_t* row = pixels + size_t(gy + y) * w + gx + cx0;
            if (ink.byScale) {
                ink.kernels.blendCoverage(row, cov + cx0, cx1 - cx0, ink.solid, ink.scale);
                continue;
            }
            for (int x = cx0; x < cx1; ++x) ink.row[x] = ink.weightOf[cov[x]];
            ink.kernels.blendEach(row, ink.row + cx0, cx1 - cx0, ink.solid);
        }
        return;
    }
    Matrix inv;
    if (!m.invert(inv)) return;
    Rect box = Rect::empty();
    box.include(m.apply(0, 0));
    box.include(m.apply(g.width, 0));
    box.include(m.apply(0, g.height));
    box.include(m.apply(g.width, g.height));
    const int x0 = std::max(0, int(std::floor(box.x0)) - 1);
    const int x1 = std::min(w, int(std::ceil(box.x1)) + 1);
    const int y0 = std::max(0, int(std::floor(box.y0)) - 1);
    const int y1 = std::min(h, int(std::ceil(box.y1)) + 1);
    auto at = [&](int u, int v) -> float {
        if (u < 0 || v < 0 || u >= g.width || v >= g.height) return 0;
        return g.coverage[size_t(v) * g.width + u];
    };
    for (int y = y0; y < y1; ++y) {
        double u = inv.a * (x0 + 0.5) + inv.c * (y + 0.5) + inv.tx - 0.5;
        double v = inv.b * (x0 + 0.5) + inv.d * (y + 0.5) + inv.ty - 0.5;
        uint32_t* row = pixels + size_t(y) * w;
        for (int x = x0; x < x1; ++x, u += inv.a, v += inv.b) {
            if (u <= -1 || v <= -1 || u >= g.width || v >= g.height) continue;
            const int iu = int(std::floor(u)), iv = int(std::floor(v));
            const float fu = float(u - iu), fv = float(v - iv);
            const float top = at(iu, iv) + (at(iu + 1, iv) - at(iu, iv)) * fu;
            const float bottom = at(iu, iv + 1) + (at(iu + 1, iv + 1) - at(iu, iv + 1)) * fu;
            const float cov = top + (bottom - top) * fv;
            if (cov > 0.5f) put(row[x], cov);
        }
    }
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(Image& target, float pixelsPerUnit, GlyphSource* glyphs, Order order)
    : target_(target), scale_(pixelsPerUnit), glyphs_(glyphs), order_(order) {
    points_.reserve(1024);
    // Room for a frame's fills from the start, so that drawing does not allocate when a
    // larger fill than any before comes along: a whole frame's when banded, one fill's
    // (its lines in each band it crosses) otherwise.
    const bool banded = order == Order::Banded;
    lines_.reserve(banded ? 32768 : 4096);
    lineRefs_.reserve(banded ? 65536 : 16384);
    bandStarts_.reserve(banded ? 8192 : 256);
    held_.reserve(banded ? 512 : 4);
}

SoftwareCanvas::~SoftwareCanvas() {
    finish();
}

void SoftwareCanvas::clear(Color c) {
    held_.clear();
    lines_.clear();
    lineRefs_.clear();
    bandStarts_.clear();
    clearColor_ = pack(c.r, c.g, c.b, 255);
    clearHeld_ = true;
    if (order_ == Order::Immediate) finish();
}

void SoftwareCanvas::fillPath(const Shape::Path& path, const Matrix& m, float alpha) {
    const float opacity = path.color.a / 255.0f * alpha;
    const int w = target_.width, h = target_.height;
    if (opacity <= 0 || w <= 0 || h <= 0 || path.points.empty()) return;

    const double s = scale_;
    const Matrix px{m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s, m.ty * s};
    points_.resize(path.points.size());
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < path.points.size(); ++i) {
        const Vec2 p = px.apply(path.points[i].x, path.points[i].y);
        points_[i] = p;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (!(x0 < w && y0 < h && x1 > 0 && y1 > 0)) return;  // also rejects NaN

    if (gridWidth_ != w) {
        gridWidth_ = w;
        stride_ = (w + kFillGroup - 1) / kFillGroup * kFillGroup;
        words_ = (stride_ / kFillGroup + 63) / 64;
        // The areas start a little past the covers' end: a cover and its area never lie a
        // multiple of 4 KiB apart, which the processor would take for the same address.
        const size_t band = size_t(kBandRows) * stride_;
        cells_.assign(2 * band + 16, 0);
        cover_ = cells_.data();
        area_ = cells_.data() + band + 16;
        marks_.assign(size_t(kBandRows) * words_, 0);
    }
    // An edge crossing the image's sides becomes up to three lines.
    const size_t first = lines_.size();
    lines_.reserve(first + path.points.size() * 3);
    minRow_ = h;
    maxRow_ = -1;
    size_t start = 0;
    for (uint16_t end : path.contourEnds) {
        if (end > points_.size()) break;
        for (size_t i = start, j = end - 1; i < end; j = i++)
            addEdge(points_[j].x, points_[j].y, points_[i].x, points_[i].y);
        start = end;
    }
    if (maxRow_ >= minRow_) hold(first, path.color, opacity);
    if (order_ == Order::Immediate) finish();
}

// Keeps the fill whose lines start at first, its lines listed by the bands they cross in
// the order they were made, so that a band is drawn from its own lines alone.
void SoftwareCanvas::hold(size_t first, Color color, float opacity) {
    const HeldFill f{color, opacity, minRow_ / kBandRows, maxRow_ / kBandRows, bandStarts_.size()};
    const int bands = f.lastBand - f.firstBand + 1;
    const auto refBase = uint32_t(lineRefs_.size());
    bandStarts_.resize(f.bandStarts + size_t(bands) + 1, 0);
    uint32_t* starts = bandStarts_.data() + f.bandStarts;
    for (size_t i = first; i < lines_.size(); ++i)
        for (int b = lines_[i].r0 / kBandRows; b <= lines_[i].r1 / kBandRows; ++b)
            ++starts[b - f.firstBand + 1];
    starts[0] = refBase;
    for (int b = 0; b < bands; ++b) starts[b + 1] += starts[b];
    lineRefs_.resize(starts[bands]);
    // Filled band by band through the starts, which then stand one band late: put back.
    for (size_t i = first; i < lines_.size(); ++i)
        for (int b = lines_[i].r0 / kBandRows; b <= lines_[i].r1 / kBandRows; ++b)
            lineRefs_[starts[b - f.firstBand]++] = uint32_t(i);
    for (int b = bands; b > 0; --b) starts[b] = starts[b - 1];
    starts[0] = refBase;
    held_.push_back(f);
}

// Draws what is held band by band: the clear, then every fill in the order it came, while
// the band's rows are in the cache.
void SoftwareCanvas::finish() {
    if (held_.empty() && !clearHeld_) return;
    const int w = target_.width, h = target_.height;
    uint32_t* pixels = pixelsOf(target_);
    const SpanKernels& k = SpanKernels::best();
    int firstBand = clearHeld_ ? 0 : INT_MAX, lastBand = clearHeld_ ? (h - 1) / kBandRows : -1;
    for (const HeldFill& f : held_) {
        firstBand = std::min(firstBand, f.firstBand);
        lastBand = std::max(lastBand, f.lastBand);
    }
    for (int band = firstBand; band <= lastBand; ++band) {
        const int top = band * kBandRows, bottom = std::min(top + kBandRows, h);
        if (clearHeld_)
            for (int y = top; y < bottom; ++y) k.fill(pixels + size_t(y) * w, w, clearColor_);
        bandTop_ = top;
        for (const HeldFill& f : held_) {
            if (band < f.firstBand || band > f.lastBand) continue;
            const uint32_t* starts = bandStarts_.data() + f.bandStarts + (band - f.firstBand);
            minWord_ = words_;
            maxWord_ = -1;
            for (uint32_t r = starts[0]; r < starts[1]; ++r)
                rasterizeBand(lines_[lineRefs_[r]], top, bottom);
            if (minWord_ <= maxWord_) fillBand(top, bottom, f.color, f.opacity);
        }
    }
    held_.clear();
    lines_.clear();
    lineRefs_.clear();
    bandStarts_.clear();
    clearHeld_ = false;
}

// Clips an edge to the image: rows above and below do not matter, the part left of the
// image still counts as a vertical edge on its left side, the part right of it never shows.
void SoftwareCanvas::addEdge(double x0, double y0, double x1, double y1) {
    const double w = target_.width, h = target_.height;
    // The box test in fillPath can let a NaN point through, because std::min and std::max keep the
    // old bound when compared with NaN.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // A level edge has no height and so adds no winding. Edges right of the image can go because
    // the sweep runs left to right and they would only change pixels past the last column.
    if (y0 == y1 || (y0 <= 0 && y1 <= 0) || (y0 >= h && y1 >= h) || (x0 >= w && x1 >= w)) return;
    if (y0 < 0 || y0 > h || y1 < 0 || y1 > h) {
        const double dx = x1 - x0, dy = y1 - y0;
        // The fractions of the edge at which it meets the top and bottom of the image. For y from
        // -10 to 30 and h = 20 they are 0.25 and 0.75.
        double ta = -y0 / dy, tb = (h - y0) / dy;
        if (ta > tb) std::swap(ta, tb);
        ta = std::max(ta, 0.0);
        tb = std::min(tb, 1.0);
        if (ta >= tb) return;
        const double nx0 = x0 + dx * ta, ny0 = y0 + dy * ta;
        const double nx1 = x0 + dx * tb, ny1 = y0 + dy * tb;
        x0 = nx0;
        x1 = nx1;
        // Rounding may leave the cut ends slightly outside, and rows are later taken straight from
        // these values.
        y0 = std::clamp(ny0, 0.0, h);
        y1 = std::clamp(ny1, 0.0, h);
        if (x0 >= w && x1 >= w) return;
    }
    if (x0 >= 0 && x1 >= 0 && x0 <= w && x1 <= w) {
        addLine(float(x0), float(y0), float(x1), float(y1));
        return;
    }
    // Fractions at which the edge is cut where it crosses the left and right sides. With w = 100
    // and x from -50 to 150 they are 0, 0.25, 0.75, 1: the first piece becomes a vertical line at
    // 0, the second is kept and the third is dropped.
    double ts[4] = {0, 0, 0, 1};
    int n = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    if ((x0 < 0) != (x1 < 0)) ts[n++] = -x0 / dx;
    if ((x0 > w) != (x1 > w)) ts[n++] = (w - x0) / dx;
    ts[n++] = 1;
    // An edge running leftwards meets the right side first.
    if (n == 4 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
    for (int k = 0; k + 1 < n; ++k) {
        const double ta = ts[k], tb = ts[k + 1];
        // No piece crosses a side, so its midpoint tells where all of it lies.
        const double xm = x0 + dx * (ta + tb) * 0.5;
        if (xm >= w) continue;
        const float ya = float(y0 + dy * ta), yb = float(y0 + dy * tb);
        if (xm <= 0) {
            // Keeps the full height of the hidden piece; without it the pixels to its right would
            // miss that winding.
            addLine(0, ya, 0, yb);
        } else {
            addLine(float(std::clamp(x0 + dx * ta, 0.0, w)), ya,
                    float(std::clamp(x0 + dx * tb, 0.0, w)), yb);
        }
    }
}

// An edge already inside the image.
void SoftwareCanvas::addLine(float x0, float y0, float x1, float y1) {
    // Rounding to float can make a very flat edge level, and the slope below divides by its
    // height.
    if (y0 == y1) return;
    // Lines are stored running downwards; dir keeps the original direction so that opposite sides
    // of a shape cancel out.
    float dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const int r0 = int(y0);
    // A line ending exactly on a row boundary does not enter the next row: y1 = 5.0 gives row 4,
    // y1 = 5.2 gives row 5.
    const int r1 = std::min(int(std::ceil(y1)) - 1, target_.height - 1);
    if (r1 < r0) return;
    minRow_ = std::min(minRow_, r0);
    maxRow_ = std::max(maxRow_, r1);
    lines_.push_back(Line{x0, y0, x1, y1, (x1 - x0) / (y1 - y0), dir, r0, r1});
}

namespace {

// One row of a band's cells: where its covers, areas and marks start.
struct CellRow {
    float* __restrict cover;
    float* __restrict area;
    uint64_t* __restrict marks;
};

// Marks the group of column c.
inline void markColumn(uint64_t* marks, unsigned c) {
    const unsigned group = c / kFillGroup;
    marks[group / 64] |= uint64_t(1) << (group % 64);
}

}  // namespace

inline void SoftwareCanvas::addCell(int row, int x, float cover, float area) {
    const size_t i = size_t(row - bandTop_);
    const size_t at = i * size_t(stride_) + size_t(x);
    cover_[at] += cover;
    area_[at] += area;
    markColumn(marks_.data() + i * size_t(words_), unsigned(x));
}

namespace {

// Marks the groups of the columns from a to b.
inline void markColumns(uint64_t* marks, unsigned a, unsigned b) {
    const unsigned ga = a / kFillGroup, gb = b / kFillGroup;
    const unsigned wa = ga / 64, wb = gb / 64;
    const uint64_t head = ~uint64_t(0) << (ga % 64);
    const uint64_t tail = ~uint64_t(0) >> (63 - gb % 64);
    if (wa == wb) {
        marks[wa] |= head & tail;
        return;
    }
    marks[wa] |= head;
    for (unsigned k = wa + 1; k < wb; ++k) marks[k] = ~uint64_t(0);
    marks[wb] |= tail;
}

// The part of an edge inside one row, from xa to xb (both within 0..width), of height dy
// (signed by the edge's direction), shared out between the columns it passes.
inline void addRowSegment(const CellRow& row, int width, float xa, float xb, float dy) {
    int ca = int(xa), cb = int(xb);
    if (ca == cb) {
        if (ca < width) {
            row.cover[ca] += dy;
            row.area[ca] += dy * ((xa + xb) * 0.5f - ca);
            markColumn(row.marks, unsigned(ca));
        }
        return;
    }
    if (xa > xb) {
        std::swap(xa, xb);
        std::swap(ca, cb);
    }
    // The edge's height is shared out between the columns by the width it has in each.
    const float k = dy / (xb - xa);
    const float first = (ca + 1 - xa) * k;
    row.cover[ca] += first;
    row.area[ca] += first * (xa - ca + 1) * 0.5f;
    if (cb == ca + 1 && cb < width) {
        // Two columns, the most common case after one.
        markColumn(row.marks, unsigned(ca));
        if (const float rest = (xb - cb) * k; rest != 0) {
            row.cover[cb] += rest;
            row.area[cb] += rest * (xb - cb) * 0.5f;
            markColumn(row.marks, unsigned(cb));
        }
        return;
    }
    const int last = std::min(cb, width);
    if (cb < width) {
        const float rest = (xb - cb) * k;
        if (rest != 0) {
            row.cover[cb] += rest;
            row.area[cb] += rest * (xb - cb) * 0.5f;
        } else {
            --cb;
        }
    } else {
        cb = width - 1;
    }
    const float half = k * 0.5f;
    for (int c = ca + 1; c < last; ++c) {
        row.cover[c] += k;
        row.area[c] += half;
    }
    markColumns(row.marks, unsigned(ca), unsigned(cb));
}

}  // namespace

// The part of an edge in rows top to bottom, cut into those rows.
void SoftwareCanvas::rasterizeBand(const Line& l, int top, int bottom) {
    const int w = target_.width;
    const int ra = std::max(l.r0, top), rb = std::min(l.r1, bottom - 1);
    const int wa = std::clamp(int(std::min(l.x0, l.x1)), 0, w - 1) / kFillGroup >> 6;
    const int wb = std::clamp(int(std::max(l.x0, l.x1)), 0, w - 1) / kFillGroup >> 6;
    minWord_ = std::min(minWord_, wa);
    maxWord_ = std::max(maxWord_, wb);
    if (l.x0 == l.x1) {
        // Vertical: one cell per row at the same column.
        const int col = std::min(int(l.x0), w);
        if (col >= w) return;
        const float frac = l.x0 - col;
        for (int r = ra; r <= rb; ++r) {
            const float dy = (std::min(l.y1, float(r + 1)) - std::max(l.y0, float(r))) * l.dir;
            addCell(r, col, dy, dy * frac);
        }
        return;
    }
    const float xmax = float(w);
    const size_t cellStride = size_t(stride_), markStride = size_t(words_);
    const size_t first = size_t(ra - bandTop_);
    CellRow row{cover_ + first * cellStride, area_ + first * cellStride,
                marks_.data() + first * markStride};
    const auto down = [&] {
        row.cover += cellStride;
        row.area += cellStride;
        row.marks += markStride;
    };
    const float x0 = l.x0, y0 = l.y0, dxdy = l.dxdy;
    // Where the edge leaves the row that ends at y, as every row computes it.
    const auto exitAt = [=](float y) {
        return std::min(std::max(x0 + (y - y0) * dxdy, 0.0f), xmax);
    };
    // A row where the edge starts or ends, which it may cross only in part.
    const auto partRow = [&](int r, float xa) {
        const float ya = std::max(l.y0, float(r));
        const float yb = std::min(l.y1, float(r + 1));
        const float xb = r == l.r1 ? l.x1 : exitAt(yb);
        addRowSegment(row, w, xa, xb, (yb - ya) * l.dir);
        return xb;
    };
    // Where the edge enters row ra, computed as the row above would compute its exit.
    float xa = ra == l.r0 ? l.x0 : exitAt(float(ra));
    int r = ra;
    if (r == l.r0) {
        xa = partRow(r++, xa);
        down();
    }
    // Rows the edge crosses from top to bottom: a height of one.
    const float dir = l.dir;
    for (const int through = std::min(rb, l.r1 - 1); r <= through; ++r) {
        const float xb = exitAt(float(r + 1));
        addRowSegment(row, w, xa, xb, dir);
        xa = xb;
        down();
    }
    if (r <= rb) partRow(r, xa);
}

// Sweeps each row of the band from left to right, which clears its cells.
void SoftwareCanvas::fillBand(int top, int bottom, Color color, float opacity) {
    const int w = target_.width;
    const FillRows rows{pixelsOf(target_) + size_t(top) * w,
                        cover_,
                        area_,
                        marks_.data(),
                        bottom - top,
                        w,
                        w,
                        stride_,
                        words_,
                        minWord_,
                        maxWord_,
                        Source(color).solid,
                        256 * opacity};
    SpanKernels::best().fillRows(rows);
}

// Text is laid out in the pixels of the glyph size it is rendered at, and each glyph is
// placed by the text's full transform: it scales and rotates with its object.
void SoftwareCanvas::drawText(const TextField& text, const Matrix& textMatrix, float alpha) {
    const std::string_view s = text.shown();
    const float opacity = text.color.a / 255.0f * alpha;
    if (!glyphs_ || s.empty() || opacity <= 0) return;
    finish();  // what lies under the text
    const Matrix m = fittedMatrix(text, textMatrix, scale_, *glyphs_);
    const double px = textPixels(text, m, scale_);
    if (!(px >= 0.5) || px > 4 * target_.height) return;
    // Text at a whole pixel size (a label at rest) is rendered at that size and copied pixel
    // for pixel; text in between (zooming) comes from the nearest fixed size above, scaled.
    bool atRest = false;
    const int size = glyphSizeFor(px, atRest);
    // A counter at its own size (not one zooming past a whole size) has the characters of
    // numbers rendered together.
    const bool counter = atRest && std::abs(px - text.size * scale_) < 1e-3;
    auto glyphOf = [&](uint32_t cp) {
        const bool number = counter && cp < 0x80 &&
                            GlyphSource::kNumberChars.find(char(cp)) != std::string_view::npos;
        return number ? glyphs_->numberGlyph(cp, size, text.bold)
                      : glyphs_->glyph(cp, size, text.bold);
    };
    const double unitsPerPx = text.size / size;  // of the text's own space, per glyph pixel
    const double k = scale_;
    const Matrix toPixels{m.a * k, m.b * k, m.c * k, m.d * k, m.tx * k, m.ty * k};

    const float weight = 256 * opacity / 255.0f;
    uint16_t weightOf[256] = {0};
    for (int c = 1; c < 256; ++c)
        weightOf[c] = uint16_t(std::min(uint32_t(float(c) * weight + 0.5f), 256u));
    const Source src(text.color);
    // The table is most often coverage scaled, which the span loops work out themselves.
    const uint32_t scale = weightOf[255] >= 256 ? 0 : uint32_t(std::lround(double(weight) * 65536));
    bool byScale = scale < 65536;
    for (uint32_t c = 0; c < 256; ++c) byScale = byScale && weightOf[c] == coverageWeight(c, scale);
    Ink ink{SpanKernels::best(), src.solid, weight, weightOf, byScale, scale, nullptr};
    // The glyphs sit in the middle of the line's height.
    const double lead = (text.lineHeight - 1) * size * 0.5;
    const double ascent = glyphs_->ascent(size);

    size_t begin = 0;
    for (int line = 0;; ++line) {
        size_t end = s.find('\r', begin);
        if (end == std::string::npos) end = s.size();
        const std::string_view ln(s.data() + begin, end - begin);

        int width = 0;
        for (size_t i = 0; i < ln.size();) {
            const uint32_t cp = decodeUtf8(ln, i);
            if (cp < 0x20) continue;
            if (const Glyph* g = glyphOf(cp)) width += g->advance;
        }
        double pen = text.align == Align::Left     ? 0.0
                     : text.align == Align::Center ? -0.5 * width
                                                   : -double(width);
        const double baseline = line * text.lineHeight * size + lead + ascent;
        for (size_t i = 0; i < ln.size();) {
            const uint32_t cp = decodeUtf8(ln, i);
            if (cp < 0x20) continue;
            const Glyph* g = glyphOf(cp);
            if (!g) continue;
            const Matrix place{unitsPerPx,
                               0,
                               0,
                               unitsPerPx,
                               (pen + g->left) * unitsPerPx,
                               (baseline - g->top) * unitsPerPx};
            if (inkRow_.size() < size_t(g->width)) inkRow_.resize(size_t(g->width));
            ink.row = inkRow_.data();
            drawGlyph(target_, *g, toPixels * place, ink);
            pen += g->advance;
        }
        if (end >= s.size()) break;
        begin = end + 1;
    }
}

void SoftwareCanvas::drawImage(const Image& image, const Matrix& m, float alpha) {
    const int w = target_.width, h = target_.height;
    const int iw = image.width, ih = image.height;
    if (alpha <= 0 || iw <= 0 || ih <= 0 || image.rgba.size() < size_t(iw) * ih * 4) return;
    finish();  // what lies under the image
    const double s = scale_;
    const Matrix px{m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s, m.ty * s};
    Matrix inv;
    if (!px.invert(inv)) return;

    Rect box = Rect::empty();
    box.include(px.apply(0, 0));
    box.include(px.apply(iw, 0));
    box.include(px.apply(0, ih));
    box.include(px.apply(iw, ih));
    const int x0 = std::max(0, int(std::floor(box.x0))), x1 = std::min(w, int(std::ceil(box.x1)));
    const int y0 = std::max(0, int(std::floor(box.y0))), y1 = std::min(h, int(std::ceil(box.y1)));
    if (x0 >= x1 || y0 >= y1) return;

    const uint32_t* src = reinterpret_cast<const uint32_t*>(image.rgba.data());
    uint32_t* dst = pixelsOf(target_);
    const uint32_t weight = uint32_t(std::min(alpha, 1.0f) * 256 + 0.5f);
    auto put = [&](uint32_t& d, uint32_t texel, uint32_t a /* 0..255 */) {
        const uint32_t k = (a * weight + 127) / 255;
        if (k >= 256) {
            d = texel | kAlphaByte;
        } else if (k > 0) {
            d = blendPixel(d, texel, k);
        }
    };
    auto alphaOf = [](uint32_t texel) {
        uint8_t b[4];
        std::memcpy(b, &texel, 4);
        return uint32_t(b[3]);
    };

    // Pixel for pixel when the image is only moved by whole pixels.
    if (px.a == 1 && px.d == 1 && px.b == 0 && px.c == 0 && px.tx == std::floor(px.tx) &&
        px.ty == std::floor(px.ty)) {
        const int ox = int(px.tx), oy = int(px.ty);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* in = src + size_t(y - oy) * iw - ox;
            uint32_t* out = dst + size_t(y) * w;
            for (int x = x0; x < x1; ++x) put(out[x], in[x], alphaOf(in[x]));
        }
        return;
    }

    // Bilinear, on premultiplied colour so that transparent texels do not darken edges.
    for (int y = y0; y < y1; ++y) {
        double u = inv.a * (x0 + 0.5) + inv.c * (y + 0.5) + inv.tx;
        double v = inv.b * (x0 + 0.5) + inv.d * (y + 0.5) + inv.ty;
        uint32_t* out = dst + size_t(y) * w;
        for (int x = x0; x < x1; ++x, u += inv.a, v += inv.b) {
            if (u < 0 || v < 0 || u >= iw || v >= ih) continue;
            const float fu = std::clamp(float(u) - 0.5f, 0.0f, iw - 1.0f);
            const float fv = std::clamp(float(v) - 0.5f, 0.0f, ih - 1.0f);
            const int u0 = int(fu), v0 = int(fv);
            const int u1 = std::min(u0 + 1, iw - 1), v1 = std::min(v0 + 1, ih - 1);
            const uint32_t t[4] = {src[size_t(v0) * iw + u0], src[size_t(v0) * iw + u1],
                                   src[size_t(v1) * iw + u0], src[size_t(v1) * iw + u1]};
            const uint32_t wu = uint32_t((fu - u0) * 256), wv = uint32_t((fv - v0) * 256);
            if (alphaOf(t[0] & t[1] & t[2] & t[3]) == 255) {
                put(out[x], lerp(lerp(t[0], t[1], wu), lerp(t[2], t[3], wu), wv), 255);
                continue;
            }
            const uint32_t wt[4] = {(256 - wu) * (256 - wv) >> 8, wu * (256 - wv) >> 8,
                                    (256 - wu) * wv >> 8, wu * wv >> 8};
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                uint8_t b[4];
                std::memcpy(b, &t[k], 4);
                const uint32_t pa = b[3] * wt[k];
                sum[0] += b[0] * pa;
                sum[1] += b[1] * pa;
                sum[2] += b[2] * pa;
                sum[3] += pa;
            }
            if (sum[3] == 0) continue;
            // Back to straight colour for the blend.
            const uint32_t texel = pack(uint8_t(sum[0] / sum[3]), uint8_t(sum[1] / sum[3]),
                                        uint8_t(sum[2] / sum[3]), 255);
            put(out[x], texel, std::min(255u, (sum[3] + 128) >> 8));
        }
    }
}

}  // namespace eng
