#include "art/HudArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Canvas.h"

namespace art {

using namespace palette;

// Draws the text five times: four dark copies and the real one on top. Empty text returns before
// any of this.
void OutlinedText::drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const {
    if (text().empty()) return;
    // The same glyphs in the night colour a little off each side, then the text itself.
    OutlinedText& self = const_cast<OutlinedText&>(*this);
    // The canvas is handed the field itself, so the outline colour has to be put into it for a
    // moment. The own colour must be back before the last draw, or the text would come out dark
    // and stay dark.
    const eng::Color own = color;
    self.color = withAlpha(kNight, 200);
    // The outline grows with the text but stays visible on small sizes: size 64 gives about 2.7,
    // while size 26 would give 1.08 and is raised to 1.5.
    const float d = std::max(1.5f, size / 24);
    for (const eng::Vec2 off :
         {eng::Vec2{-d, 0}, eng::Vec2{d, 0}, eng::Vec2{0, -d}, eng::Vec2{0, d}})
        canvas.drawText(*this, m * eng::Matrix::fromParts(off.x, off.y, 0, 1, 1), alpha);
    self.color = own;
    canvas.drawText(*this, m, alpha);
}

namespace {
constexpr int kCornerPoints = 5;  // on each rounded corner of a plate
constexpr float kCornerRadius = 14;
constexpr float kEdgeWidth = 2.5f;  // the plate's lighter rim
}  // namespace

TextPlate::TextPlate(const eng::TextField& text, float padX, float padY, float reachLeft)
    : text_(text),
      padX_(padX),
      padY_(padY),
      reachLeft_(reachLeft),
      fill_{kNight, std::vector<eng::Vec2>(4 * kCornerPoints), {4 * kCornerPoints}},
      edge_{
          withAlpha(kMuted, 120), std::vector<eng::Vec2>(4 * kCornerPoints), {4 * kCornerPoints}} {}

bool TextPlate::fit() const {
    if (text_.text().empty()) return false;
    eng::Rect b = eng::Rect::empty();
    text_.contentBounds(
        eng::Matrix::fromParts(text_.x, text_.y, text_.rotation, text_.scaleX, text_.scaleY), b);
    for (Path* p : {&fill_, &edge_}) {
        const float grow = p == &edge_ ? kEdgeWidth : 0, r = kCornerRadius + grow;
        const float x0 = std::min(b.x0 - padX_, reachLeft_) - grow, x1 = b.x1 + padX_ + grow;
        const float y0 = b.y0 - padY_ - grow, y1 = b.y1 + padY_ + grow;
        const float cx[4] = {x1 - r, x1 - r, x0 + r, x0 + r},
                    cy[4] = {y0 + r, y1 - r, y1 - r, y0 + r};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i < kCornerPoints; ++i) {
                const float a =
                    float(M_PI) / 2 * (float(corner) - 1 + float(i) / float(kCornerPoints - 1));
                p->points[size_t(corner * kCornerPoints + i)] = {cx[corner] + r * std::cos(a),
                                                                 cy[corner] + r * std::sin(a)};
            }
    }
    return true;
}

void TextPlate::drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const {
    if (!fit()) return;
    canvas.fillPath(edge_, m, alpha);
    canvas.fillPath(fill_, m, alpha);
}

void TextPlate::contentBounds(const eng::Matrix& m, eng::Rect& r) const {
    if (!fit()) return;
    for (const eng::Vec2 p : edge_.points) r.include(m.apply(p.x, p.y));
}

BABoxArt::BABoxArt() : txtBox(40, kInk, eng::Align::Left), plate_(txtBox, 14, 5, -104) {
    addChild(plate_);
    roundRect(icon_, kLime, -92, -4, 30, 48, 6);
    icon_.rect(kLime, -84, -12, 14, 8);
    icon_.polygon(kNight, {{-74, 4}, {-84, 22}, {-77, 22}, {-80, 38}, {-68, 16}, {-75, 16}});
    addChild(icon_);
    txtBox.bold = true;
    addText(*this, txtBox, -50, -2, "0");
}

ScoreBoxArt::ScoreBoxArt() : txtScore(64, kInk), txtWave(28, kCyan), scorePlate_(txtScore, 22, 5) {
    addChild(scorePlate_);
    txtScore.bold = true;
    addText(*this, txtScore, 0, 0, "0 m");
    // A dark plate keeps the cyan wave name readable on every stage's colours.
    roundRect(plate_, withAlpha(kNight, 150), -120, 72, 240, 42, 21);
    addChild(plate_);
    txtWave.bold = true;
    addText(*this, txtWave, 0, 78, "BEST SCORE");
}

GaugeFill::GaugeFill() : path_{kLime, {{0, 0}, {0, 0}, {0, 24}, {0, 24}}, {4}} {}

void GaugeFill::drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const {
    // Nothing is drawn at 0 or below; a negative x would put the fill on the wrong side of the
    // gauge's start.
    if (x <= 0) return;
    // The object itself sits at x, so its left edge in its own space is -x: at x = 40 the fill
    // runs from -40 to 0, which is 0 to 40 in the parent. Points 0 and 3 are the two left corners.
    // The path is mutable because drawing is const.
    path_.points[0].x = path_.points[3].x = -x;
    canvas.fillPath(path_, m, alpha);
}

BarSkillArt::BarSkillArt() : eng::Clip(2), txtBox(26, kInk), plate_(txtBox, 10, 5) {
    roundRect(frame_, kMuted, -6, -6, 172, 36, 10);
    roundRect(frame_, kNight, -2, -2, 164, 28, 8);
    addChild(frame_);
    mcGraph.y = 0;
    addChild(mcGraph);
    roundRect(ready_, kAmber, -6, -6, 172, 36, 10);
    ready_.visible = false;
    addChild(ready_);
    addChild(plate_);
    txtBox.bold = true;
    // Over the gauge's middle: beside it, "100%" ran under the right steering button.
    addText(*this, txtBox, 80, -42, "0%");
    addLabel("FALSE", 1);
    addLabel("TRUE", 2);
}

void BarSkillArt::showFrame(int frame) {
    ready_.visible = frame == 2;
}

BtnLRArt::BtnLRArt() : eng::Clip(8) {
    // Drawn as the left button; the right one is mirrored.
    base_.circle(eng::Color::rgb(0xffffff, 40), 0, 0, 92);
    base_.ring(kCyan, 0, 0, 92, 84);
    base_.polygon(kCyan, {{-34, 0}, {14, -36}, {14, 36}});
    glow_.circle(eng::Color::rgb(0x29e7ff, 110), 0, 0, 92);
    glow_.ring(kInk, 0, 0, 100, 92);
    addChild(glow_);
    addChild(base_);
    addLabel("OFF", 1);
    addLabel("ON", 2);
    // Stopping at the last frame keeps the glow lit until something else moves the clip.
    addFrameScript(8, [this] { stop(); });
}

void BtnLRArt::showFrame(int frame) {
    glow_.visible = frame >= 2;
    // The glow grows from 0.88 at frame 2 to 1 at frame 6. The min holds it there for frames 7 and
    // 8.
    glow_.scaleX = glow_.scaleY =
        frame >= 2 ? 0.85f + 0.15f * float(std::min(frame, 6) - 1) / 5 : 1;
}

// Takes in all four corners, since under a rotated matrix two opposite ones would not give the
// full extent.
void PressZone::contentBounds(const eng::Matrix& m, eng::Rect& r) const {
    for (eng::Vec2 p :
         {eng::Vec2{x0_, y0_}, eng::Vec2{x1_, y0_}, eng::Vec2{x1_, y1_}, eng::Vec2{x0_, y1_}})
        r.include(m.apply(p.x, p.y));
}

BtnPauseArt::BtnPauseArt() : eng::Clip(2), title_(56, kInk), hint_(34, kInk) {
    icon_.circle(eng::Color::rgb(0x000000, 120), 0, 0, 40);
    icon_.ring(kInk, 0, 0, 40, 34);
    icon_.rect(kInk, -13, -16, 9, 32);
    icon_.rect(kInk, 4, -16, 9, 32);
    addChild(icon_);
    addChild(pressZone);
    // The panel covers the screen from the button's corner.
    panel_.rect(kShade, -660, -80, 720, 1280);
    roundRect(panel_, kCyan, -450, 430, 300, 300, 40);
    roundRect(panel_, kPanel, -444, 436, 288, 288, 36);
    panel_.polygon(kCyan, {{-340, 520}, {-340, 640}, {-240, 580}});
    addChild(panel_);
    addChild(resumeZone);
    title_.bold = true;
    addWords(*this, title_, -300, 320, "PAUSE", 640);
    hint_.bold = true;
    addWords(*this, hint_, -300, 760, "TAP TO RESUME", 640);
    addLabel("OFF", 1);
    addLabel("ON", 2);
    addFrameScript(1, [this] {
        panel_.visible = title_.visible = hint_.visible = false;
        icon_.visible = pressZone.visible = true;
        resumeZone.visible = false;
    });
    addFrameScript(2, [this] {
        panel_.visible = title_.visible = hint_.visible = true;
        icon_.visible = pressZone.visible = false;
        resumeZone.visible = true;
    });
}

CrtBasicArt::CrtBasicArt() {
    // The figure stands on its origin: the legs end at y 0 and the head reaches up to -166.
    roundRect(body_, kCyan, -30, -120, 60, 100, 24);
    body_.circle(kInk, 0, -140, 26);
    body_.rect(kCyan, -26, -24, 18, 24);
    body_.rect(kCyan, 8, -24, 18, 24);
    addChild(body_);
}

}  // namespace art
