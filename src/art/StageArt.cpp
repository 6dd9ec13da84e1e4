#include "art/StageArt.h"

#include <cmath>
#include <vector>

#include "engine/ArtRegistry.h"

namespace art {

namespace {

const StagePalette kStages[5] = {
    {eng::Color::rgb(0x070a1f), eng::Color::rgb(0x1b2a6b), eng::Color::rgb(0x29e7ff),
     eng::Color::rgb(0xff3d9a), eng::Color::rgb(0x29e7ff), 0},
    {eng::Color::rgb(0x12051f), eng::Color::rgb(0x47146b), eng::Color::rgb(0xff3d9a),
     eng::Color::rgb(0x29e7ff), eng::Color::rgb(0xff3d9a), 8},
    {eng::Color::rgb(0x03140f), eng::Color::rgb(0x0d4a3a), eng::Color::rgb(0xb6ff3b),
     eng::Color::rgb(0xff7a2e), eng::Color::rgb(0xb6ff3b), 6},
    {eng::Color::rgb(0x1a0c02), eng::Color::rgb(0x5a2a08), eng::Color::rgb(0xffc23d),
     eng::Color::rgb(0x7a5cff), eng::Color::rgb(0xffc23d), 12},
    {eng::Color::rgb(0x000000), eng::Color::rgb(0x2a2a2a), eng::Color::rgb(0xffffff),
     eng::Color::rgb(0xff2e4d), eng::Color::rgb(0xff2e4d), 5},
};

std::vector<eng::Vec2> outline(float r, int sides, int roundSegments = 64) {
    const int n = sides ? sides : roundSegments;
    std::vector<eng::Vec2> pts(n);
    for (int i = 0; i < n; ++i)
        pts[i] = eng::Shape::arcPoint(0, 0, r, float(2 * M_PI * (i + 0.5) / n));
    return pts;
}

void band(eng::Shape& s, eng::Color c, float rOuter, float rInner, int sides) {
    auto& p = s.beginPath(c);
    const auto o = outline(rOuter, sides), i = outline(rInner, sides);
    s.addContour(p, o.data(), int(o.size()));
    s.addContour(p, i.data(), int(i.size()));
}

}  // namespace

const StagePalette& stagePalette(int stage) {
    return kStages[(stage - 1 + 5) % 5];
}

RingArt::RingArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    const float grow = p.sides ? 1.0f / std::cos(float(M_PI) / float(p.sides)) : 1.0f;
    band(band_, p.ring, 520 * grow, 334 * grow, p.sides);
    band(band_, p.ringEdge, 340 * grow, 320 * grow, p.sides);
    band(band_, eng::Color{p.ringEdge.r, p.ringEdge.g, p.ringEdge.b, 120}, 524 * grow, 516 * grow,
         p.sides);
    addChild(band_);
}

BgFarArt::BgFarArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    sky_.circle(p.sky, 0, 0, 760, 64);
    for (int i = 0; i < 4; ++i) {
        const float r = 60.0f + float(i) * 45;
        eng::Color glow = p.accent;
        glow.a = uint8_t(70 - i * 15);
        sky_.circle(glow, 0, 0, r);
    }
    addChild(sky_);
}

BgCloseArt::BgCloseArt(int stage) {
    const StagePalette& p = stagePalette(stage);
    eng::Color c = p.sky;
    c.a = 200;
    // A dark frame that leaves the middle open.
    auto& path = edge_.beginPath(c);
    const eng::Vec2 outer[4] = {{-420, -700}, {420, -700}, {420, 700}, {-420, 700}};
    edge_.addContour(path, outer, 4);
    const auto inner = outline(560, 0, 48);
    edge_.addContour(path, inner.data(), int(inner.size()));
    addChild(edge_);
}

MstArt::MstArt(int stage) : eng::Clip(40) {
    const StagePalette& p = stagePalette(stage);
    const int spikes = 5 + stage;
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        const float r = i % 2 ? 70.0f : 110.0f;
        pts.push_back(eng::Shape::arcPoint(0, 0, r, float(M_PI * i / spikes)));
    }
    body_.polygon(p.wall, pts);
    body_.circle(p.sky, 0, 0, 60);
    eyes_.circle(p.accent, -24, -10, 14, 16);
    eyes_.circle(p.accent, 24, -10, 14, 16);
    eyes_.rect(p.accent, -30, 24, 60, 8);
    addChild(body_);
    addChild(eyes_);
    addLabel("IN", 2);
    addFrameScript(40, [this] { gotoAndStop(1); });
}

void MstArt::showFrame(int frame) {
    // The entrance: rises out of the dark and settles with a spin.
    const float t = frame == 1 ? 1.0f : float(frame - 1) / 39;
    scaleX = scaleY = 0.2f + 0.8f * t;
    rotation = (1 - t) * 180;
    alpha = 0.3f + 0.7f * t;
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
