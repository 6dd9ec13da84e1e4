#include "art/ComfortArt.h"

#include <cmath>
#include <vector>

#include "art/SettingArt.h"

namespace art {

using namespace palette;

namespace {

constexpr float kTau = float(2 * M_PI);
constexpr eng::Color kPlate = eng::Color::rgb(0x20264a);
constexpr float kPreviewY = 1090, kPreviewR = 70;

// An eye: its outline, the iris and a glint; what the comfort view looks after.
void eye(eng::Shape& s, eng::Color c, eng::Color back, float cx, float cy, float w) {
    std::vector<eng::Vec2> outer, inner;
    for (int i = 0; i < 40; ++i) {
        const float a = kTau * float(i) / 40;
        const float y = std::sin(a), x = std::cos(a);
        outer.push_back({cx + x * w, cy + y * w * 0.55f});
        inner.push_back({cx + x * (w - 6), cy + y * (w * 0.55f - 6)});
    }
    eng::Shape::Path& lid = s.beginPath(c);
    s.addContour(lid, outer.data(), int(outer.size()));
    s.addContour(lid, inner.data(), int(inner.size()));
    s.circle(c, cx, cy, w * 0.34f, 28);
    s.circle(back, cx + w * 0.1f, cy - w * 0.1f, w * 0.1f, 12);
}

// A wall across a circle: the solid with three gaps of its palette's width.
std::vector<eng::Vec2> wedge(float cx, float cy, float r, float a0, float a1) {
    std::vector<eng::Vec2> pts{{cx, cy}};
    for (int i = 0; i <= 12; ++i)
        pts.push_back(eng::Shape::arcPoint(cx, cy, r, a0 + (a1 - a0) * float(i) / 12));
    return pts;
}

}  // namespace

ComfortButtonArt::ComfortButtonArt(std::string_view caption, bool choice, float h)
    : PushButton(kWidth, h, kPlate, caption, Finish::Flat),
      txtValue(h * 0.36f, kLime, eng::Align::Right) {
    txtBox.color = kInk;
    txtBox.align = eng::Align::Left;
    txtBox.x = -kWidth / 2 + (choice ? 80 : 34);
    txtBox.maxWidth = kWidth - (choice ? 120 : 220);
    if (choice) {
        mark_.ring(kCyan, -kWidth / 2 + 44, 0, 18, 12, 32);
        dot_.circle(kCyan, -kWidth / 2 + 44, 0, 8, 24);
        addChild(mark_);
        addChild(dot_);
    } else {
        txtValue.bold = true;
        addText(*this, txtValue, kWidth / 2 - 34, -txtValue.size * 0.62f);
        txtValue.maxWidth = 160;
    }
    setChosen(false);
}

void ComfortButtonArt::setChosen(bool chosen) {
    chosen_ = chosen;
    dot_.visible = chosen;
}

void ComfortButtonArt::showFrame(int frame) {
    PushButton::showFrame(frame);
    txtValue.scaleX = txtValue.scaleY = txtBox.scaleX;
}

SignButtonArt::SignButtonArt(Sign sign, eng::Color face) : PushButton(80, 80, face) {
    if (sign == Sign::Close) {
        for (float k : {1.0f, -1.0f})
            sign_.polygon(kNight, {{-17, -11 * k}, {-11, -17 * k}, {17, 11 * k}, {11, 17 * k}});
    } else {
        eye(sign_, kNight, face, 0, 0, 28);
    }
    addChild(sign_);
}

void SignButtonArt::showFrame(int frame) {
    PushButton::showFrame(frame);
    sign_.scaleX = sign_.scaleY = txtBox.scaleX;
}

PopupComfortArt::PopupComfortArt()
    : btnShake("SCREEN SHAKE", false),
      btnFlash("FLASHES", false),
      btnWalls{ComfortButtonArt("STAGE COLOURS", true, 72),
               ComfortButtonArt("PROTANOPIA", true, 72), ComfortButtonArt("DEUTERANOPIA", true, 72),
               ComfortButtonArt("TRITANOPIA", true, 72),
               ComfortButtonArt("HIGH CONTRAST", true, 72)},
      btnClose(SignButtonArt::Sign::Close, kPink),
      title_(44, kCyan),
      wallsTitle_(28, kMuted) {
    addTallPanel(*this, shade_, panel_, back_);
    eye(eye_, kCyan, kPanel, 0, 176, 44);
    panel_.addChild(eye_);
    title_.bold = true;
    addWords(panel_, title_, 0, 222, "COMFORT", 400);

    btnShake.y = 340;
    btnFlash.y = 436;
    panel_.addChild(btnShake);
    panel_.addChild(btnFlash);
    divider_.rect(eng::Color::rgb(0x29e7ff, 50), -280, 500, 560, 3);
    panel_.addChild(divider_);
    wallsTitle_.bold = true;
    addWords(panel_, wallsTitle_, 0, 516, "WALL COLOURS", 540);
    float y = 600;
    for (ComfortButtonArt& b : btnWalls) {
        b.y = y;
        panel_.addChild(b);
        y += 82;
    }
    panel_.addChild(previewBack_);
    panel_.addChild(previewWall_);
    btnClose.x = 258;
    btnClose.y = 170;
    panel_.addChild(btnClose);
}

void PopupComfortArt::showPreview(eng::Color wall, eng::Color edge, eng::Color tunnel,
                                  eng::Color tunnelEdge) {
    previewBack_.clear();
    previewWall_.clear();
    previewBack_.circle(tunnelEdge, 0, kPreviewY, kPreviewR + 8, 48);
    previewBack_.circle(tunnel, 0, kPreviewY, kPreviewR, 48);
    for (int g = 0; g < 3; ++g) {
        const float a = kTau * float(g) / 3 + 0.5f, b = a + kTau / 3 - 1.1f;
        previewWall_.polygon(edge, wedge(0, kPreviewY, kPreviewR, a, b));
        previewWall_.polygon(wall, wedge(0, kPreviewY, kPreviewR - 10, a + 0.08f, b - 0.08f));
    }
}

}  // namespace art
