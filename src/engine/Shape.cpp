/*
 * Builds filled vector paths, then draws, hit-tests and measures them. The builders turn
 * rectangles, circles, rings and arcs into straight-edged contours in paths_, where contourEnds
 * cuts each path's flat point list into contours. Drawing walks paths_ in the order the paths were
 * added, so later paths are painted over earlier ones.
 */
#include "engine/Shape.h"

#include <cmath>

#include "engine/Canvas.h"

namespace eng {

Shape::Path& Shape::beginPath(Color c) {
    // The returned reference holds only until the next path is added, since growing paths_ may
    // move its elements.
    paths_.push_back(Path{c, {}, {}});
    return paths_.back();
}

void Shape::addContour(Path& p, const Vec2* pts, int n) {
    p.points.insert(p.points.end(), pts, pts + n);
    // Ends are running totals: contours of 4 and then 3 points are stored as 4 and 7.
    p.contourEnds.push_back(uint16_t(p.points.size()));
}

void Shape::polygon(Color c, std::initializer_list<Vec2> pts) {
    Path& p = beginPath(c);
    addContour(p, pts.begin(), int(pts.size()));
}

void Shape::polygon(Color c, const std::vector<Vec2>& pts) {
    Path& p = beginPath(c);
    addContour(p, pts.data(), int(pts.size()));
}

void Shape::rect(Color c, float x, float y, float w, float h) {
    polygon(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Vec2 Shape::arcPoint(float cx, float cy, float r, float angle) {
    return Vec2{cx + std::sin(angle) * r, cy + std::cos(angle) * r};
}

void Shape::circle(Color c, float cx, float cy, float r, int segments) {
    std::vector<Vec2> pts(segments);
    for (int i = 0; i < segments; ++i) pts[i] = arcPoint(cx, cy, r, float(2 * M_PI * i / segments));
    polygon(c, pts);
}

void Shape::ring(Color c, float cx, float cy, float rOuter, float rInner, int segments) {
    Path& p = beginPath(c);
    std::vector<Vec2> pts(segments);
    // A point in the hole lies inside both circles, which the even-odd rule counts as outside.
    for (float r : {rOuter, rInner}) {
        for (int i = 0; i < segments; ++i)
            pts[i] = arcPoint(cx, cy, r, float(2 * M_PI * i / segments));
        addContour(p, pts.data(), segments);
    }
}

void Shape::arc(Color c, float cx, float cy, float rOuter, float rInner, float a0, float a1,
                int segments) {
    std::vector<Vec2> pts;
    pts.reserve(2 * (segments + 1));
    for (int i = 0; i <= segments; ++i)
        pts.push_back(arcPoint(cx, cy, rOuter, a0 + (a1 - a0) * i / segments));
    // The inner edge runs back from a1 to a0, so both edges join into one closed band.
    for (int i = segments; i >= 0; --i)
        pts.push_back(arcPoint(cx, cy, rInner, a0 + (a1 - a0) * i / segments));
    polygon(c, pts);
}

void Shape::drawContent(Canvas& canvas, const Matrix& m, float alpha) const {
    for (const Path& p : paths_) {
        if (p.color.a == 0) continue;
        canvas.fillPath(p, m, alpha);
    }
}

namespace {

// Even-odd crossing test over all contours of a path.
bool insidePath(const Shape::Path& p, float x, float y) {
    bool inside = false;
    size_t start = 0;
    for (uint16_t end : p.contourEnds) {
        for (size_t i = start, j = end - 1; i < end; j = i++) {
            const Vec2 a = p.points[i], b = p.points[j];
            // Counts the edges to the right of the point. A horizontal edge fails the first test,
            // so the division never sees a zero height.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        start = end;
    }
    return inside;
}

}  // namespace

bool Shape::hitContent(float lx, float ly) const {
    // Fully transparent paths still take hits here, although drawContent skips them.
    for (const Path& p : paths_)
        if (insidePath(p, lx, ly)) return true;
    return false;
}

void Shape::contentBounds(const Matrix& m, Rect& r) const {
    for (const Path& p : paths_)
        for (const Vec2& v : p.points) r.include(m.apply(v.x, v.y));
}

}  // namespace eng
