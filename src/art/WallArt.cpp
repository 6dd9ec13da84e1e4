#include "art/WallArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/StageArt.h"
#include "engine/ArtRegistry.h"
#include "look/Style.h"

namespace art {

namespace {

constexpr float kPi = float(M_PI);
constexpr float kHub = 56;       // the solid hub every gap starts from
constexpr float kRim = 340;      // the wall's edge, just under the tunnel's band
constexpr float kSafeOut = 380;  // gaps reach past the rim
constexpr float kItemRadius = 255;

struct Gap {
    float deg;    // centre, as Shape::arcPoint measures angles
    float width;  // radians
};

struct Pattern {
    int layout;  // the number in the frame's label: item layout and break effect
    bool spins;  // marked with arrows in the way it turns
    int itemGap;
    std::vector<Gap> gaps;
};

// Easy to hard: 1-4 still and wide, 5-8 turning, 9-12 still and tighter, 13-16 turning
// fast and narrow. Whatever quarter turn a wall takes, a gap stays in the runner's reach,
// and the turning ones at every angle. The runner's two hit points need 0.3 rad.
const Pattern kPatternDefs[PatternArt::kPatterns] = {
    {1, false, 0, {{0, 1.2f}, {120, 1.2f}, {240, 1.2f}}},
    {2, false, 1, {{0, 1.3f}, {180, 1.3f}}},
    {3, false, 0, {{45, 0.9f}, {135, 0.9f}, {225, 0.9f}, {315, 0.9f}}},
    {4, false, 1, {{0, 1.0f}, {100, 0.95f}, {230, 0.95f}}},
    {5, true, 2, {{0, 0.95f}, {120, 0.95f}, {240, 0.95f}}},
    {6, true, 1, {{0, 0.8f}, {90, 0.8f}, {180, 0.8f}, {270, 0.8f}}},
    {7, true, 1, {{0, 0.9f}, {135, 0.9f}, {225, 0.9f}}},
    {8, true, 1, {{30, 0.9f}, {210, 0.9f}}},
    {9, false, 1, {{0, 0.75f}, {120, 0.75f}, {240, 0.75f}}},
    {10, false, 2, {{0, 0.7f}, {135, 0.8f}, {225, 0.8f}}},
    {11, false, 3, {{30, 0.7f}, {120, 0.7f}, {210, 0.7f}, {300, 0.7f}}},
    {12, false, 1, {{20, 0.65f}, {200, 0.65f}}},
    {13, true, 1, {{45, 0.7f}, {135, 0.7f}, {225, 0.7f}, {315, 0.7f}}},
    {14, true, 2, {{0, 0.6f}, {72, 0.6f}, {144, 0.6f}, {216, 0.6f}, {288, 0.6f}}},
    {15, true, 0, {{0, 0.65f}, {120, 0.65f}, {240, 0.65f}}},
    {16, true, 2, {{0, 0.58f}, {110, 0.58f}, {230, 0.58f}}},
};

float rad(float deg) {
    return deg * kPi / 180;
}

std::vector<eng::Shape::Path>& pathsOf(eng::Shape& s) {
    return s.paths();
}

// Points along a circle from a0 to a1, both ends included, about 4 degrees apart.
void arcTo(std::vector<eng::Vec2>& pts, float r, float a0, float a1) {
    const int n = std::max(1, int(std::ceil(std::fabs(a1 - a0) / rad(4))));
    for (int i = 0; i <= n; ++i)
        pts.push_back(eng::Shape::arcPoint(0, 0, r, a0 + (a1 - a0) * float(i) / float(n)));
}

struct Span {
    float from, to;  // radians, from < to
};

// The solid arcs between the gaps, in increasing angle, each after the gap of that index.
std::vector<Span> solidSpans(const Pattern& p) {
    std::vector<Span> spans;
    const int n = int(p.gaps.size());
    for (int i = 0; i < n; ++i) {
        const Gap& g = p.gaps[i];
        const Gap& next = p.gaps[(i + 1) % n];
        const float from = rad(g.deg) + g.width / 2;
        float to = rad(next.deg) - next.width / 2;
        while (to <= from) to += 2 * kPi;
        spans.push_back({from, to});
    }
    return spans;
}

// A panel inside a solid arc, its sides kept `inset` units off the gap's straight edges.
void panel(std::vector<eng::Vec2>& pts, const Span& s, float rIn, float rOut, float inset) {
    pts.clear();
    const float in = std::asin(inset / rIn), out = std::asin(inset / rOut);
    arcTo(pts, rIn, s.from + in, s.to - in);
    arcTo(pts, rOut, s.to - out, s.from + out);
}

// A "<" pointing towards lower angles, the way a wall turning clockwise on screen moves.
void chevron(std::vector<eng::Vec2>& pts, float r, float a, float size) {
    const eng::Vec2 c = eng::Shape::arcPoint(0, 0, r, a);
    const eng::Vec2 t{-std::cos(a), std::sin(a)};  // along the turn
    const eng::Vec2 n{std::sin(a), std::cos(a)};   // outwards
    const float shape[6][2] = {{-0.5f, -1}, {0.1f, -1}, {0.7f, 0},
                               {0.1f, 1},   {-0.5f, 1}, {0.1f, 0}};
    pts.clear();
    for (const auto& q : shape)
        pts.push_back({c.x + (t.x * q[0] + n.x * q[1] * 0.8f) * size,
                       c.y + (t.y * q[0] + n.y * q[1] * 0.8f) * size});
}

}  // namespace

// ---- battery -------------------------------------------------------------------------

namespace {
constexpr int kGetFrames = 10;
}

BatteryItemArt::BatteryItemArt() : eng::Clip(kGetFrames) {
    using namespace palette;
    glow_.circle(eng::Color::rgb(0xb6ff3b, 50), 0, 0, 46);
    glow_.ring(eng::Color::rgb(0xb6ff3b, 150), 0, 0, 44, 39);
    roundRect(body_, kNight, -22, -26, 44, 58, 9);
    roundRect(body_, kLime, -18, -22, 36, 50, 7);
    body_.rect(kLime, -9, -31, 18, 8);
    body_.polygon(kNight, {{4, -15}, {-9, 5}, {-1, 5}, {-5, 21}, {9, -1}, {1, -1}});
    look_.addChild(glow_);
    look_.addChild(body_);
    addChild(look_);
    pop_.ring(kInk, 0, 0, 46, 38);
    addChild(pop_);
    addLabel("READY", 1);
    addLabel("GET", 2);
    addFrameScript(kGetFrames, [this] { stop(); });
    showFrame(1);
}

void BatteryItemArt::showFrame(int frame) {
    // A quick swell, then it shrinks into a spark while a ring flies off.
    const float t = frame == 1 ? 0 : float(frame - 1) / float(kGetFrames - 1);
    const float swell = t < 0.3f ? 1 + t : 1.3f * (1 - (t - 0.3f) / 0.7f);
    look_.scaleX = look_.scaleY = std::max(swell, 0.f);
    look_.alpha = 1 - t * t;
    look_.visible = frame < kGetFrames;
    pop_.visible = frame > 1 && frame < kGetFrames;
    pop_.scaleX = pop_.scaleY = 1 + 1.6f * t;
    pop_.alpha = 1 - t;
}

// ---- item layouts --------------------------------------------------------------------

ItemLayoutArt::ItemLayoutArt() : eng::Clip(PatternArt::kPatterns) {
    addChild(mc);
    showFrame(1);
}

void ItemLayoutArt::showFrame(int frame) {
    for (const Pattern& p : kPatternDefs) {
        if (p.layout != frame) continue;
        const float a = rad(p.gaps[p.itemGap].deg);
        const eng::Vec2 at = eng::Shape::arcPoint(0, 0, kItemRadius, a);
        mc.x = at.x;
        mc.y = at.y;
        mc.rotation = -p.gaps[p.itemGap].deg;  // its top towards the tunnel's centre
        return;
    }
}

// ---- patterns ------------------------------------------------------------------------

PatternArt::PatternArt() : eng::Clip(kPatterns) {
    for (int p = 1; p <= kPatterns; ++p) {
        addLabel("P" + std::to_string(kPatternDefs[p - 1].layout), p);
        build(p);
    }
    addChild(mcHit);
    addChild(face_);
    addChild(mcSafe);
    setStage(1, ComfortOptions::WallPalette::Stage);
    showFrame(1);
}

void PatternArt::build(int pattern) {
    const Pattern& def = kPatternDefs[pattern - 1];
    const std::vector<Span> spans = solidSpans(def);
    std::vector<eng::Vec2> pts;

    // The solid wall: one outline around the hub and the arcs, the gaps left open.
    eng::Shape::Path hit;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        const Span& prev = spans[(i + spans.size() - 1) % spans.size()];
        float gapFrom = prev.to;
        while (gapFrom > s.from) gapFrom -= 2 * kPi;
        arcTo(pts, kHub, gapFrom, s.from);
        arcTo(pts, kRim, s.from, s.to);
    }
    hit.points = pts;
    hit.contourEnds.push_back(uint16_t(pts.size()));
    hit_[pattern].push_back(std::move(hit));

    eng::Shape::Path safe;
    safe.color = eng::Color::rgb(0x000000, 0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const float from = spans[i].to;
        float to = spans[(i + 1) % spans.size()].from;
        while (to < from) to += 2 * kPi;
        pts.clear();
        arcTo(pts, kHub, from, to);
        arcTo(pts, kSafeOut, to, from);
        safe.points.insert(safe.points.end(), pts.begin(), pts.end());
        safe.contourEnds.push_back(uint16_t(safe.points.size()));
    }
    safe_[pattern].push_back(std::move(safe));

    // The face: panels with a dark band near the rim, arrows on the turning ones, a hub.
    Paths& face = facePaths_[pattern];
    std::vector<Paint>& paint = facePaint_[pattern];
    auto add = [&](Paint how, const std::vector<eng::Vec2>& contour) {
        eng::Shape::Path path;
        path.points = contour;
        path.contourEnds.push_back(uint16_t(contour.size()));
        face.push_back(std::move(path));
        paint.push_back(how);
    };
    for (const Span& s : spans) {
        panel(pts, s, kHub + 12, kRim - 12, 10);
        add(Paint::Panel, pts);
        panel(pts, s, 282, 298, 22);
        add(Paint::Dark, pts);
        if (def.spins) {
            const int arrows = def.layout >= 13 ? 2 : 1;
            const float r = 200, size = 26;
            const float room = (s.to - s.from) * r - 2 * size;
            const int count = std::clamp(int(room / (size * 1.6f)), 1, 3);
            for (int k = 0; k < count; ++k) {
                const float mid = s.from + (s.to - s.from) * float(k + 1) / float(count + 1);
                for (int j = 0; j < arrows; ++j) {
                    chevron(pts, r, mid + float(j) * size * 0.9f / r, size);
                    add(Paint::Trim, pts);
                }
            }
        } else {
            const float r = 200;
            for (float a : {s.from + 28 / r, s.to - 28 / r}) {
                const eng::Vec2 c = eng::Shape::arcPoint(0, 0, r, a);
                pts.clear();
                for (int k = 0; k < 12; ++k)
                    pts.push_back(eng::Shape::arcPoint(c.x, c.y, 7, 2 * kPi * float(k) / 12));
                add(Paint::Dark, pts);
            }
        }
    }
    pts.clear();
    arcTo(pts, kHub - 12, 0, 2 * kPi);
    pts.pop_back();
    add(Paint::Core, pts);
    if (def.spins) {
        // A three-bladed star on the hub of a turning wall.
        pts.clear();
        for (int k = 0; k < 6; ++k) {
            const float a = 2 * kPi * float(k) / 6 - (k % 2 ? 0.35f : 0);
            pts.push_back(eng::Shape::arcPoint(0, 0, k % 2 ? 10 : 30, a));
        }
        add(Paint::Trim, pts);
    } else {
        pts.clear();
        arcTo(pts, 16, 0, 2 * kPi);
        pts.pop_back();
        add(Paint::Trim, pts);
    }
}

std::vector<eng::Shape::Path>& PatternArt::stored(std::array<Paths, kPatterns + 1>& store,
                                                  eng::Shape& shape, int pattern) {
    return pattern == shown_ ? pathsOf(shape) : store[pattern];
}

void PatternArt::swapIn(int pattern) {
    if (pattern == shown_) return;
    for (auto [store, shape] :
         {std::pair{&hit_, &mcHit}, std::pair{&safe_, &mcSafe}, std::pair{&facePaths_, &face_}}) {
        if (shown_) pathsOf(*shape).swap((*store)[shown_]);
        pathsOf(*shape).swap((*store)[pattern]);
    }
    shown_ = pattern;
}

void PatternArt::showFrame(int frame) {
    swapIn(frame);
}

void PatternArt::setStage(int n, ComfortOptions::WallPalette palette) {
    const WallKit kit = wallKit(n, palette);
    for (int p = 1; p <= kPatterns; ++p) {
        for (auto& path : stored(hit_, mcHit, p)) path.color = kit.edge;
        Paths& face = stored(facePaths_, face_, p);
        for (size_t i = 0; i < face.size(); ++i) {
            switch (facePaint_[p][i]) {
                case Paint::Panel:
                    face[i].color = kit.panel;
                    break;
                case Paint::Dark:
                    face[i].color = kit.dark;
                    break;
                case Paint::Trim:
                    face[i].color = kit.trim;
                    break;
                case Paint::Core:
                    face[i].color = kit.core;
                    break;
            }
        }
    }
}

// ---- break effect --------------------------------------------------------------------

namespace {
// A fixed scatter, so that every break of a kind looks the same.
float scatter(int i, int salt) {
    uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h % 1000) / 1000.f;
}
}  // namespace

BreakEffectArt::BreakEffectArt() : eng::Clip(1 + 4 * kLength) {
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < kShards; ++i) {
            const float base = 2 * kPi * float(i) / kShards;
            Flight& f = flights_[v][i];
            f.angle = base + (scatter(i, v) - 0.5f) * 0.3f;
            f.radius = 90 + 220 * scatter(i, v + 10);
            switch (v) {
                case 0:  // a straight burst
                    f.speed = 40 + 30 * scatter(i, v + 20);
                    f.swirl = 0;
                    f.spin = 25 * (scatter(i, v + 30) - 0.5f);
                    f.size = 1.7f;
                    break;
                case 1:  // a whirl, turning as it opens
                    f.speed = 28 + 14 * scatter(i, v + 20);
                    f.swirl = -0.07f;
                    f.spin = -18;
                    f.size = 1.4f;
                    break;
                case 2:  // heavy slabs that tumble apart slowly
                    f.speed = i % 2 ? 0 : 18 + 10 * scatter(i, v + 20);
                    f.swirl = 0.01f * (scatter(i, v + 40) - 0.5f);
                    f.spin = 9 * (scatter(i, v + 30) - 0.5f);
                    f.size = i % 2 ? 0 : 3.2f;
                    break;
                default:  // a spray of sparks behind a shock ring
                    f.speed = 60 + 40 * scatter(i, v + 20);
                    f.swirl = 0;
                    f.spin = 40;
                    f.size = 0.6f;
                    break;
            }
        }
    }
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < kShards; ++i) {
        // Jagged triangles and quads, an edge around a core.
        const int corners = 3 + i % 2;
        pts.clear();
        for (int k = 0; k < corners; ++k) {
            const float a = 2 * kPi * (float(k) + 0.4f * scatter(i * 7 + k, 3)) / float(corners);
            pts.push_back(eng::Shape::arcPoint(0, 0, 18 + 16 * scatter(i * 7 + k, 4), a));
        }
        shards_[i].polygon(eng::Color{}, pts);
        for (auto& p : pts) p = {p.x * 0.55f, p.y * 0.55f};
        shards_[i].polygon(eng::Color{}, pts);
        addChild(shards_[i]);
    }
    wave_.ring(eng::Color{}, 0, 0, 300, 284);
    flash_.circle(eng::Color{}, 0, 0, 150);
    addChild(wave_);
    addChild(flash_);
    setStage(1, ComfortOptions::WallPalette::Stage);
    for (int v = 0; v < 4; ++v) {
        addLabel("W" + std::to_string(v), 2 + v * kLength);
        addFrameScript(1 + (v + 1) * kLength, [this] { gotoAndStop(1); });
    }
    showFrame(1);
}

void BreakEffectArt::setStage(int n, ComfortOptions::WallPalette palette) {
    const WallKit kit = wallKit(n, palette);
    for (eng::Shape& s : shards_) {
        auto& paths = pathsOf(s);
        paths[0].color = kit.edge;
        paths[1].color = kit.panel;
    }
    pathsOf(wave_)[0].color = eng::withAlpha(kit.trim, 200);
    pathsOf(flash_)[0].color = eng::withAlpha(kit.edge, 170);
}

void BreakEffectArt::showFrame(int frame) {
    const int v = frame == 1 ? -1 : (frame - 2) / kLength;
    const int f = frame == 1 ? 0 : (frame - 2) % kLength;
    const float t = float(f) / float(kLength - 1);
    for (int i = 0; i < kShards; ++i) {
        eng::Shape& s = shards_[i];
        if (v < 0 || flights_[v][i].size == 0) {
            s.visible = false;
            continue;
        }
        const Flight& fl = flights_[v][i];
        const float r = fl.radius + fl.speed * float(f) * (1 + 0.04f * float(f));
        const eng::Vec2 at = eng::Shape::arcPoint(0, 0, r, fl.angle + fl.swirl * float(f));
        s.visible = true;
        s.x = at.x;
        s.y = at.y;
        s.rotation = fl.angle * 57.3f + fl.spin * float(f);
        s.scaleX = s.scaleY = fl.size * (1 + 0.6f * t);
        s.alpha = 1 - t * t;
    }
    wave_.visible = v == 0 || v == 3;
    wave_.scaleX = wave_.scaleY = 0.6f + (v == 3 ? 1.6f : 1.0f) * t;
    wave_.alpha = flashStrength * (1 - t);
    flash_.visible = (v == 2 || v == 1) && f < 5;
    flash_.alpha = flashStrength * (1 - float(f) / 5);
    flash_.scaleX = flash_.scaleY = 1 + 0.4f * float(f);
}

// ---- the wall ------------------------------------------------------------------------

WallArt::WallArt() : eng::Clip(kBreakEnd) {
    addLabel("READY", 1);
    addLabel("BREAK", 2);
    addChild(mc);
    addChild(mcItem);
    addChild(effCase);
    showFrame(1);
}

void WallArt::setStage(int n, ComfortOptions::WallPalette palette) {
    mc.setStage(n, palette);
    effCase.setStage(n, palette);
}

void WallArt::fadePastRunner() {
    // Gone before its rim, 340 times the scale, would reach the screen's corners.
    constexpr double kFadeDepth = 260;
    const double past = -worldDepth() / kFadeDepth;
    const double left = std::clamp(1 - past, 0.0, 1.0);
    alpha = float(left * left);
}

void WallArt::showFrame(int frame) {
    if (frame == 1) {
        // Whole again: a break still flying from an earlier pass ends here.
        mc.scaleX = mc.scaleY = 1;
        mc.alpha = mcItem.alpha = 1;
        if (effCase.currentFrame() != 1) effCase.gotoAndStop(1);
        return;
    }
    // The disc bursts outwards and fades while the shards fly.
    const float t = std::min(1.f, float(frame - 2) / 5);
    mc.scaleX = mc.scaleY = 1 + 0.6f * t;
    mc.alpha = mcItem.alpha = 1 - t;
}

namespace {
const eng::ArtClass<BatteryItemArt> kBattery{"BatteryItem"};
const eng::ArtClass<BreakEffectArt> kBreak{"BreakEffect"};
}  // namespace

}  // namespace art
