#include "art/StageArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ArtRegistry.h"
#include "engine/Canvas.h"

namespace art {

namespace {

constexpr float kTau = float(2 * M_PI);
constexpr float kRim = 320;  // the runner's radius at depth 0
// Covers the screen's corners behind a ring that is so close that its rim is off the
// screen, with the next ring the widest recycle's spacing behind it.
constexpr float kOuter = 2050;
constexpr float kFadeFrom = 3000, kFadeTo = 10500;  // depths of the tunnel's fog
constexpr float kSkyRadius = 300;

const StagePalette kStages[5] = {
    // 1: cyan circle
    {eng::Color::rgb(0x050818), eng::Color::rgb(0x101a48), eng::Color::rgb(0x29e7ff),
     eng::Color::rgb(0xff3d9a), eng::Color::rgb(0x29e7ff), 0, eng::Color::rgb(0x1a2a6e), 16},
    // 2: magenta octagon
    {eng::Color::rgb(0x10041c), eng::Color::rgb(0x330c50), eng::Color::rgb(0xff3d9a),
     eng::Color::rgb(0x29e7ff), eng::Color::rgb(0xff3d9a), 8, eng::Color::rgb(0x4d1674), 16},
    // 3: lime hexagon
    {eng::Color::rgb(0x02120c), eng::Color::rgb(0x0a362a), eng::Color::rgb(0xb6ff3b),
     eng::Color::rgb(0xff7a2e), eng::Color::rgb(0xb6ff3b), 6, eng::Color::rgb(0x10503c), 12},
    // 4: amber dodecagon
    {eng::Color::rgb(0x160a02), eng::Color::rgb(0x421e06), eng::Color::rgb(0xffc23d),
     eng::Color::rgb(0x7a5cff), eng::Color::rgb(0xffc23d), 12, eng::Color::rgb(0x63300e), 12},
    // 5: the infinite wave, white and red on black
    {eng::Color::rgb(0x000000), eng::Color::rgb(0x141414), eng::Color::rgb(0xffffff),
     eng::Color::rgb(0xff2e4d), eng::Color::rgb(0xff2e4d), 5, eng::Color::rgb(0x2c2c2c), 10},
};

// Distance from the centre to the outline at angle a: a circle, or a regular polygon
// whose sides touch the circle of radius r (its corners sit at odd multiples of pi/sides).
float outlineRadius(float r, float a, int sides) {
    if (!sides) return r;
    const float step = kTau / float(sides);
    return r / std::cos(a - step * std::round(a / step));
}

// Angles from a0 to a1 that trace the outline: the corners in between, or small steps.
std::vector<float> traceAngles(float a0, float a1, int sides) {
    std::vector<float> out{a0};
    if (sides) {
        const float step = kTau / float(sides);
        for (int k = int(std::floor(a0 / step - 0.5f)); k <= int(std::ceil(a1 / step)); ++k) {
            const float corner = (float(k) + 0.5f) * step;
            if (corner > a0 + 1e-4f && corner < a1 - 1e-4f) out.push_back(corner);
        }
    } else {
        const int n = std::max(1, int(std::ceil((a1 - a0) / 0.05f)));
        for (int i = 1; i < n; ++i) out.push_back(a0 + (a1 - a0) * float(i) / float(n));
    }
    out.push_back(a1);
    return out;
}

eng::Vec2 onOutline(float r, float a, int sides) {
    return eng::Shape::arcPoint(0, 0, outlineRadius(r, a, sides), a);
}

// A closed outline, one contour.
void addLoop(eng::Shape& s, eng::Shape::Path& p, float r, int sides) {
    std::vector<float> angles = traceAngles(0, kTau, sides);
    angles.pop_back();
    std::vector<eng::Vec2> pts;
    for (float a : angles) pts.push_back(onOutline(r, a, sides));
    s.addContour(p, pts.data(), int(pts.size()));
}

void addBand(eng::Shape& s, eng::Color c, float r0, float r1, int sides) {
    eng::Shape::Path& p = s.beginPath(c);
    addLoop(s, p, r1, sides);
    addLoop(s, p, r0, sides);
}

// The part of a band between two angles, one contour.
void addPanel(eng::Shape& s, eng::Shape::Path& p, float r0, float r1, float a0, float a1,
              int sides) {
    const std::vector<float> angles = traceAngles(a0, a1, sides);
    std::vector<eng::Vec2> pts;
    for (float a : angles) pts.push_back(onOutline(r1, a, sides));
    for (auto it = angles.rbegin(); it != angles.rend(); ++it)
        pts.push_back(onOutline(r0, *it, sides));
    s.addContour(p, pts.data(), int(pts.size()));
}

// A four-cornered mark given by two radii and the angles at each.
void addQuad(eng::Shape& s, eng::Shape::Path& p, float r0, float r1, float a0, float a1, float b0,
             float b1, int sides) {
    const eng::Vec2 pts[4] = {onOutline(r0, a0, sides), onOutline(r0, a1, sides),
                              onOutline(r1, b1, sides), onOutline(r1, b0, sides)};
    s.addContour(p, pts, 4);
}

}  // namespace

const StagePalette& stagePalette(int stage) {
    return kStages[(stage - 1 + 5) % 5];
}

namespace {

eng::Color mix(eng::Color a, eng::Color b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return eng::Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}

// The walls' panel and trim in each palette other than the stage's own. Light yellows
// keep their brightness for red-blind and green-blind eyes, which lose the reds; a light
// rose keeps it for blue-blind eyes, which lose yellow from blue.
struct PaletteWall {
    eng::Color panel, trim;
};
constexpr PaletteWall kPaletteWalls[ComfortOptions::kWallPalettes] = {
    {},
    {eng::Color::rgb(0xffec80), eng::Color::rgb(0x1d3fbf)},  // protanopia
    {eng::Color::rgb(0xfff4b0), eng::Color::rgb(0x2b4ad1)},  // deuteranopia
    {eng::Color::rgb(0xffd9e0), eng::Color::rgb(0x006b6b)},  // tritanopia
    {eng::Color::rgb(0xffffff), eng::Color::rgb(0x000000)},  // high contrast
};

}  // namespace

WallKit wallKit(int stage, ComfortOptions::WallPalette palette) {
    const StagePalette& p = stagePalette(stage);
    const bool own = palette == ComfortOptions::WallPalette::Stage;
    const eng::Color panel = own ? p.wall : kPaletteWalls[int(palette)].panel;
    const eng::Color trim = own ? p.ringEdge : kPaletteWalls[int(palette)].trim;
    return WallKit{panel, mix(panel, eng::Color::rgb(0xffffff), 0.45f),
                   mix(panel, eng::Color::rgb(0x000000), own ? 0.45f : 0.15f), trim, p.sky};
}

namespace {

// The radius, in a ring's own units, beyond which the next nearer ring covers it, for a
// ring drawn at on-screen scale s. Rings stand 1200 apart, more after a recycle: up to
// the speed of a tick, 400 in a dash.
float coveredBeyond(float s) {
    constexpr float kSpacing = 1600;
    constexpr float kScreenCorner = 734;  // from the centre to a corner of the screen
    const float f = float(eng::Projection::kFocal);
    const float toCorner = kScreenCorner / s;
    if (f - kSpacing * s <= 0) return toCorner;  // no nearer ring in sight: fill the screen
    return std::min(toCorner, kRim * f / (f - kSpacing * s));
}

}  // namespace

void DepthFadeShape::reserveForDrawing() const {
    size_t points = 0, contours = 0;
    for (const Path& p : paths()) {
        points = std::max(points, p.points.size());
        contours = std::max(contours, p.contourEnds.size());
    }
    clipped_.points.reserve(points);
    clipped_.contourEnds.reserve(contours);
}

void DepthFadeShape::drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const {
    const float depth = float(worldDepth());
    const float k = std::clamp(1 - (depth - kFadeFrom) / (kFadeTo - kFadeFrom), 0.0f, 1.0f);
    if (k <= 0) return;
    const float s = float(std::sqrt(std::abs(m.a * m.d - m.b * m.c)));
    // Clipped at a polygon's corners, not its sides: a clipped polygon would lose its
    // sides' reach and open the corners of the screen onto the black behind the tunnel.
    const float reach = std::min(kOuter * polygonSlack, coveredBeyond(s) * polygonSlack * 1.04f);
    const float reach2 = reach * reach;
    if (clipped_.points.capacity() == 0) reserveForDrawing();
    for (const Path& p : paths()) {
        if (p.color.a == 0) continue;
        clipped_.color = p.color;
        clipped_.contourEnds.assign(p.contourEnds.begin(), p.contourEnds.end());
        clipped_.points.assign(p.points.begin(), p.points.end());
        bool any = false;
        for (eng::Vec2& v : clipped_.points) {
            const float d2 = v.x * v.x + v.y * v.y;
            if (d2 > reach2) {
                const float t = reach / std::sqrt(d2);
                v.x *= t;
                v.y *= t;
            } else {
                any = true;
            }
        }
        if (any) canvas.fillPath(clipped_, m, alpha * k);
    }
}

RingArt::RingArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    const int sides = p.sides;
    const float panel = kTau / float(p.panels);
    // Panels start on a side's middle so that polygon panels line up with the sides.
    const float a0 = -panel / 2;

    band_.polygonSlack = sides ? 1 / std::cos(float(M_PI) / float(sides)) : 1.0f;
    // The band, and every other panel in a second colour: the panels' edges show the spin.
    // (Each edge costs the renderer a cell on every row it crosses, so there are no more.)
    addBand(band_, p.ring, kRim, kOuter, sides);
    {
        eng::Shape::Path& alt = band_.beginPath(p.ringAlt);
        for (int k = 1; k < p.panels; k += 2)
            addPanel(band_, alt, kRim + 18, kOuter, a0 + panel * float(k),
                     a0 + panel * float(k + 1), sides);
    }
    addBand(band_, withAlpha(p.ringEdge, 55), 590, 604, sides);

    switch (stage) {
        case 1: {
            // Runway lights just behind the rim.
            eng::Shape::Path& lights = band_.beginPath(palette::kInk);
            for (int k = 0; k < p.panels; ++k) {
                const float a = a0 + panel * (float(k) + 0.5f);
                addQuad(band_, lights, 378, 410, a - 0.04f, a + 0.04f, a - 0.035f, a + 0.035f,
                        sides);
            }
            break;
        }
        case 2: {
            // A second, cyan rim and a diamond on each side.
            addBand(band_, p.wall, kRim + 34, kRim + 44, sides);
            eng::Shape::Path& marks = band_.beginPath(withAlpha(p.ringEdge, 220));
            for (int k = 0; k < p.panels; k += 2) {
                const float a = a0 + panel * float(k + 1);
                const eng::Vec2 d[4] = {onOutline(410, a, sides), onOutline(450, a + 0.06f, sides),
                                        onOutline(490, a, sides), onOutline(450, a - 0.06f, sides)};
                band_.addContour(marks, d, 4);
            }
            break;
        }
        case 3: {
            // Hazard stripes all round.
            eng::Shape::Path& stripes = band_.beginPath(withAlpha(p.ringEdge, 210));
            const int n = 36;
            for (int k = 0; k < n; ++k) {
                const float a = kTau * float(k) / float(n);
                addQuad(band_, stripes, 372, 452, a, a + 0.07f, a + 0.06f, a + 0.13f, sides);
            }
            break;
        }
        case 4: {
            // Rivets on the corners and a heavy second rim.
            addBand(band_, withAlpha(p.ringEdge, 170), 470, 494, sides);
            const float step = kTau / float(sides);
            for (int k = 0; k < sides; ++k) {
                const eng::Vec2 c = onOutline(400, (float(k) + 0.5f) * step, sides);
                band_.circle(p.ringEdge, c.x, c.y, 14, 16);
                band_.circle(p.ring, c.x, c.y, 6, 12);
            }
            break;
        }
        default: {
            // Red blocks on every other panel next to the rim.
            eng::Shape::Path& blocks = band_.beginPath(p.accent);
            for (int k = 0; k < p.panels; k += 2)
                addPanel(band_, blocks, kRim + 26, kRim + 120, a0 + panel * float(k) + 0.03f,
                         a0 + panel * float(k + 1) - 0.03f, sides);
            break;
        }
    }

    // The bright inner rim with its glow, where the runner stands.
    addBand(band_, withAlpha(p.ringEdge, 90), kRim, kRim + 40, sides);
    addBand(band_, p.ringEdge, kRim, kRim + 16, sides);
    band_.reserveForDrawing();
    addChild(band_);
}

BgFarArt::BgFarArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    // The sky only shows through the tunnel's far end and its fog; the rings cover the rest.
    sky_.circle(p.sky, 0, 0, kSkyRadius, 64);
    // Faint rays that turn with the tunnel.
    const int rays = p.panels / 2 + 2;
    {
        eng::Shape::Path& path = sky_.beginPath(withAlpha(p.accent, 20));
        for (int k = 0; k < rays; ++k) {
            const float a = kTau * float(k) / float(rays);
            const eng::Vec2 tri[3] = {{0, 0},
                                      eng::Shape::arcPoint(0, 0, kSkyRadius, a - 0.12f),
                                      eng::Shape::arcPoint(0, 0, kSkyRadius, a + 0.12f)};
            sky_.addContour(path, tri, 3);
        }
    }
    // The glow of the tunnel's far end.
    for (int i = 0; i < 3; ++i) sky_.circle(withAlpha(p.accent, 36), 0, 0, 50.0f + float(i) * 60);
    sky_.circle(withAlpha(palette::kInk, 40), 0, 0, 28, 24);
    addChild(sky_);
}

BgCloseArt::BgCloseArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    // A round shade that darkens the corners; round, so the spin leaves it still.
    addBand(edge_, withAlpha(p.sky, 70), 560, 1000, 0);
    addBand(edge_, withAlpha(p.sky, 150), 740, 1000, 0);
    addChild(edge_);
}

namespace {
constexpr float kMstScale = 12;  // the monster stands 10000 deep: drawn large to be seen

std::vector<eng::Vec2> star(int points, float rOut, float rIn, float turn = 0) {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < points * 2; ++i)
        pts.push_back(eng::Shape::arcPoint(0, 0, i % 2 ? rIn : rOut,
                                           turn + float(M_PI) * float(i) / float(points)));
    return pts;
}
}  // namespace

MstArt::MstArt(int stage) : eng::Clip(40) {
    const StagePalette& p = stagePalette(stage);
    halo_.circle(withAlpha(p.accent, 30), 0, 0, 150);
    halo_.circle(withAlpha(p.accent, 45), 0, 0, 110);
    const eng::Color eye = palette::kInk;
    switch (stage) {
        case 1:  // a spiked ball
            body_.polygon(p.wall, star(9, 78, 50));
            body_.circle(p.sky, 0, 0, 44);
            eyes_.circle(p.accent, -18, -8, 13, 16);
            eyes_.circle(p.accent, 18, -8, 13, 16);
            eyes_.rect(p.accent, -20, 16, 40, 6);
            break;
        case 2:  // a bat with its wings wide
            body_.polygon(p.wall, {{-100, -30},
                                   {-40, -10},
                                   {-20, -46},
                                   {0, -26},
                                   {20, -46},
                                   {40, -10},
                                   {100, -30},
                                   {76, 30},
                                   {40, 12},
                                   {20, 40},
                                   {0, 24},
                                   {-20, 40},
                                   {-40, 12},
                                   {-76, 30}});
            body_.circle(p.sky, 0, 0, 24);
            eyes_.polygon(p.accent, {{-18, -6}, {-4, 0}, {-16, 6}});
            eyes_.polygon(p.accent, {{18, -6}, {4, 0}, {16, 6}});
            break;
        case 3: {  // a cyclops with a hexagon body
            std::vector<eng::Vec2> hex;
            for (int i = 0; i < 6; ++i)
                hex.push_back(eng::Shape::arcPoint(0, 0, 72, kTau * (float(i) + 0.5f) / 6));
            body_.polygon(p.wall, hex);
            body_.circle(p.sky, 0, -4, 38);
            eyes_.circle(p.accent, 0, -4, 26);
            eyes_.circle(p.sky, 0, -4, 10, 16);
            eyes_.rect(p.accent, -30, 40, 60, 8);
            break;
        }
        case 4:  // a horned beast
            body_.polygon(p.wall, {{-60, -40}, {-84, -96}, {-30, -58}});
            body_.polygon(p.wall, {{60, -40}, {84, -96}, {30, -58}});
            body_.circle(p.wall, 0, 0, 66);
            body_.circle(p.sky, 0, 6, 46);
            eyes_.polygon(p.accent, {{-34, -14}, {-8, -2}, {-30, 8}});
            eyes_.polygon(p.accent, {{34, -14}, {8, -2}, {30, 8}});
            for (int i = 0; i < 4; ++i)
                eyes_.polygon(eye, {{-24.0f + float(i) * 12, 22},
                                    {-12.0f + float(i) * 12, 22},
                                    {-18.0f + float(i) * 12, 36}});
            break;
        default:  // the skull of the infinite wave
            body_.polygon(palette::kInk, star(5, 84, 62, float(M_PI)));
            body_.circle(palette::kInk, 0, 0, 64);
            eyes_.circle(p.accent, -24, -10, 17, 16);
            eyes_.circle(p.accent, 24, -10, 17, 16);
            eyes_.polygon(p.sky, {{0, 6}, {-8, 22}, {8, 22}});
            for (int i = 0; i < 5; ++i) eyes_.rect(p.sky, -26.0f + float(i) * 11, 34, 7, 14);
            break;
    }
    pose_.addChild(halo_);
    pose_.addChild(body_);
    pose_.addChild(eyes_);
    addChild(pose_);
    addLabel("IN", 2);
    addFrameScript(40, [this] { gotoAndStop(1); });
    showFrame(1);
}

void MstArt::showFrame(int frame) {
    // The entrance: rises out of the dark, overshoots and settles with a spin.
    const float t = frame == 1 ? 1.0f : float(frame - 1) / 39;
    const float back = 1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f);
    pose_.scaleX = pose_.scaleY = kMstScale * std::max(0.05f, back);
    pose_.rotation = (1 - t) * 360;
    pose_.alpha = std::min(1.0f, 0.2f + 1.6f * t);
    eyes_.alpha = t < 0.6f ? 0.3f : 1.0f;
}

namespace {
template <typename T, int N>
struct Register {
    Register(const char* prefix) {
        eng::ArtRegistry::add(std::string(prefix) + std::to_string(N),
                              [] { return std::make_unique<T>(N); });
        if constexpr (N > 1) Register<T, N - 1>{prefix};
    }
};
const Register<RingArt, 5> kRings{"Ring_"};
const Register<BgFarArt, 5> kFar{"BgFar_"};
const Register<BgCloseArt, 5> kClose{"BgClose_"};
const Register<MstArt, 5> kMonsters{"Mst_"};
}  // namespace

}  // namespace art
