#include "art/MiniArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ArtRegistry.h"

namespace art {

using namespace palette;

namespace {

constexpr float kTau = float(2 * M_PI);
constexpr eng::Color kTrack = eng::Color::rgb(0x3a1430);
constexpr eng::Color kTrackAlt = eng::Color::rgb(0x4c1c3c);
constexpr eng::Color kFoul = eng::Color::rgb(0xff3c5b);
constexpr eng::Color kPerfect = eng::Color::rgb(0x6fff4f);
constexpr int kRopePoints = 17;
constexpr float kDiscY = 60;  // the countdown disc's centre below the clip's origin

// Progress from 0 at frame a to 1 at frame b, held at both ends, so callers need no range checks.
// a and b must differ, since b - a is the divisor: ramp(6, 2, 10) gives 4 / 8 = 0.5.
float ramp(int frame, int a, int b) {
    return std::clamp(float(frame - a) / float(b - a), 0.0f, 1.0f);
}

void passPresses(eng::Container& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
}

// Sine goes to x and cosine to y, so the first point is at the bottom, (0, r). Each call winds the
// same way, so two circles in one path leave a hole only under an even-odd fill.
void addCircleContour(eng::Shape& s, eng::Shape::Path& p, float r, int n) {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = kTau * float(i) / float(n);
        pts.push_back({r * std::sin(a), r * std::cos(a)});
    }
    s.addContour(p, pts.data(), int(pts.size()));
}

// The part of a band between two angles (0 at the bottom), one contour.
void addPanel(eng::Shape& s, eng::Shape::Path& p, float r0, float r1, float a0, float a1) {
    std::vector<eng::Vec2> pts;
    // About one segment per 0.05 radians. A stand panel of kTau / 16 = 0.393 gets 7 segments, so
    // 16 points; a lane line of 0.024 would come to 0, and the minimum of 2 keeps the divisions by
    // n valid.
    const int n = std::max(2, int((a1 - a0) / 0.05f));
    for (int i = 0; i <= n; ++i)
        pts.push_back(eng::Shape::arcPoint(0, 0, r1, a0 + (a1 - a0) * float(i) / float(n)));
    // The inner arc runs backwards, so the outline goes round the panel instead of crossing
    // itself.
    for (int i = n; i >= 0; --i)
        pts.push_back(eng::Shape::arcPoint(0, 0, r0, a0 + (a1 - a0) * float(i) / float(n)));
    s.addContour(p, pts.data(), int(pts.size()));
}

}  // namespace

BgFarMiniArt::BgFarMiniArt() {
    sky_.rect(eng::Color::rgb(0x0a0620), -900, -1100, 1800, 2200);
    sky_.circle(eng::Color::rgb(0x2a1a5a, 160), 0, 0, 420);
    sky_.circle(eng::Color::rgb(0xffc23d, 60), 0, 0, 220);
    sky_.circle(eng::Color::rgb(0xfff2c0, 90), 0, 0, 90);
    addChild(sky_);
    passPresses(*this);
}

RingMiniArt::RingMiniArt() {
    constexpr float kRim = 320, kOuter = 1700;
    {
        eng::Shape::Path& p = band_.beginPath(kTrack);
        addCircleContour(band_, p, kOuter, 64);
        addCircleContour(band_, p, kRim, 64);
    }
    // The track at the bottom in lanes, the stands in every other panel around it.
    eng::Shape::Path& stands = band_.beginPath(kTrackAlt);
    // Stepping by two sixteenths leaves a gap as wide as a panel after each of the eight; the
    // first spans 0.9 to about 1.29 radians.
    for (int k = 0; k < 16; k += 2) {
        const float a = kTau * float(k) / 16 + 0.9f;
        addPanel(band_, stands, kRim + 20, kOuter, a, a + kTau / 16);
    }
    eng::Shape::Path& lanes = band_.beginPath(withAlpha(kInk, 150));
    // The width is an angle, so a line spreads outwards: 0.024 radians is about 8 units at the rim
    // and 22 at radius 900.
    for (float a : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f})
        addPanel(band_, lanes, kRim, 900, a - 0.012f, a + 0.012f);
    eng::Shape::Path& edge = band_.beginPath(withAlpha(kAmber, 120));
    addPanel(band_, edge, kRim, kRim + 14, -0.9f, 0.9f);
    addChild(band_);
    passPresses(*this);
}

float PassingShape::fade() const {
    return std::clamp(1 - float(worldDepth()) / kGoneDepth, 0.0f, 1.0f);
}

void PassingShape::drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const {
    const float k = fade();
    if (k > 0) eng::Shape::drawContent(canvas, m, alpha * k);
}

void PassingShape::contentBounds(const eng::Matrix& m, eng::Rect& r) const {
    if (fade() > 0) eng::Shape::contentBounds(m, r);
}

GoalMiniArt::GoalMiniArt() {
    // Adding the row number shifts the colours by one cell, which makes the chequer. The cells
    // span x -240 to 240 and y 290 to 334.
    for (int i = 0; i < 12; ++i)
        for (int row = 0; row < 2; ++row)
            line_.rect((i + row) % 2 ? kNight : kInk, -240 + 40 * float(i), 290 + 22 * float(row),
                       40, 22);
    addChild(line_);
    passPresses(*this);
}

MiniButtonArt::MiniButtonArt(Icon icon) : eng::Clip(8), caption_(30, kInk) {
    const eng::Color face = icon == Icon::Arrow ? kCyan : icon == Icon::Jump ? kAmber : kPink;
    const float r = icon == Icon::Arrow ? 92 : 100;
    glow_.circle(withAlpha(face, 120), 0, 0, r + 10);
    base_.circle(eng::Color::rgb(0xffffff, 40), 0, 0, r);
    base_.ring(face, 0, 0, r, r - 8);
    if (icon == Icon::Arrow) {
        base_.polygon(face, {{-34, 0}, {14, -36}, {14, 36}});
    } else {
        base_.polygon(face, {{-30, 10}, {0, -30}, {30, 10}});
        base_.rect(face, -12, 10, 24, 18);
    }
    addChild(glow_);
    addChild(base_);
    caption_.bold = true;
    if (icon != Icon::Arrow)
        addWords(*this, caption_, 0, 38, icon == Icon::Jump ? "JUMP" : "ROPE", 2 * r - 70);
    addLabel("READY", 1);
    addLabel("ON", 2);
    addFrameScript(8, [this] { gotoAndStop(1); });
}

void MiniButtonArt::showFrame(int frame) {
    glow_.visible = frame >= 2;
    // Drops to 0.9 on frame 2 and regains 0.02 a frame, reaching 1.02 on frame 8, a slight
    // overshoot before frame 1 restores 1.
    const float s = frame >= 2 ? 0.9f + 0.02f * float(frame - 2) : 1;
    base_.scaleX = base_.scaleY = s;
}

ScoreBoxMiniArt::Rows::Rows()
    : txtTitle0(24, kMuted),
      txtDesc0(40, kInk),
      txtTitle1(24, kMuted),
      txtDesc1(40, kInk),
      txtTitle2(24, kMuted),
      txtDesc2(40, kInk) {
    eng::TextField* titles[] = {&txtTitle0, &txtTitle1, &txtTitle2};
    eng::TextField* descs[] = {&txtDesc0, &txtDesc1, &txtDesc2};
    for (int i = 0; i < 3; ++i) {
        titles[i]->bold = descs[i]->bold = true;
        titles[i]->align = eng::Align::Left;
        descs[i]->align = eng::Align::Right;
        // The titles sit 12 units lower than the texts beside them, to make up for their smaller
        // type (24 against 40).
        addText(*this, *titles[i], -230, -80 + 70 * float(i) + 12);
        addText(*this, *descs[i], 230, -80 + 70 * float(i));
    }
}

ScoreBoxMiniArt::ScoreBoxMiniArt() : eng::Clip(15) {
    roundRect(panel_, withAlpha(kCyan, 200), -256, -100, 512, 220, 24);
    // Opaque, so that the track's lanes never run through the record's digits.
    roundRect(panel_, kPanel, -250, -94, 500, 208, 20);
    roundRect(resultBand_, withAlpha(kAmber, 70), -250, -94, 500, 66, 20);
    addChild(panel_);
    addChild(resultBand_);
    addChild(mc);
    addLabel("ACTION", 2);
    passPresses(*this);
}

void ScoreBoxMiniArt::showFrame(int frame) {
    // The lift is over by frame 10 and the remaining frames hold it. On frame 6, t is 0.5: the
    // band is half faded in and the result text is at scale 1.2.
    const float t = frame >= 2 ? ramp(frame, 2, 10) : 0;
    resultBand_.visible = frame >= 2;
    resultBand_.alpha = t;
    mc.txtTitle0.visible = mc.txtDesc0.visible = frame >= 2;
    mc.txtDesc0.scaleX = mc.txtDesc0.scaleY = frame >= 2 ? 1.4f - 0.4f * t : 1;
}

TransMiniArt::TransMiniArt() : eng::Clip(42), title_(64, kAmber) {
    // Each shutter is drawn outwards from y = 0, the edge where the two meet. The clip stands at
    // (360, 640), so a shutter at y 0 is shut and one moved by 640 is just off a 720 by 1280
    // screen.
    top_.rect(kNight, -360, -1280, 720, 1280);
    top_.rect(kAmber, -360, -14, 720, 14);
    bottom_.rect(kNight, -360, 0, 720, 1280);
    bottom_.rect(kAmber, -360, 0, 720, 14);
    band_.rect(withAlpha(kPink, 200), -360, -70, 720, 140);
    x = 360;
    y = 640;
    addChild(top_);
    addChild(bottom_);
    addChild(band_);
    title_.bold = true;
    addText(*this, title_, 0, -40, "DoVo ROZUDA");
    addLabel("ON", 2);
    // The base constructor cannot reach this override, so frame 1 is applied here, once the
    // children exist, to hide them.
    showFrame(1);
}

void TransMiniArt::showFrame(int frame) {
    const bool on = frame >= 2;
    top_.visible = bottom_.visible = band_.visible = title_.visible = on;
    // Closed from 25 to 30, open again by 42.
    const float shut = frame <= 25 ? ramp(frame, 2, 25) : 1 - ramp(frame, 30, 42);
    // On frame 36 shut is 0.5, so the shutters stand at -320 and 320 with half the screen's height
    // open between them.
    top_.y = -640 * (1 - shut);
    bottom_.y = 640 * (1 - shut);
    band_.alpha = title_.alpha = shut;
}

TxtRSGArt::TxtRSGArt() : eng::Clip(196), word_(120, kInk) {
    disc_.circle(withAlpha(kPanel, 200), 0, kDiscY, 170);
    disc_.ring(kAmber, 0, kDiscY, 170, 160);
    addChild(disc_);
    word_.bold = true;
    addText(*this, word_, 0, 0, "");
    word_.maxWidth = 280;  // inside the ring
    addLabel("ON", 2);
    passPresses(*this);
    showFrame(1);
}

void TxtRSGArt::showFrame(int frame) {
    visible = frame >= 2;
    const int start = frame >= 122 ? 122 : frame >= 64 ? 64 : 6;
    word_.setText(frame >= 122 ? "GO!" : frame >= 64 ? "SET" : "READY");
    word_.color = frame >= 122 ? kLime : frame >= 64 ? kAmber : kPink;
    // Each word sized to stay inside the disc's rim at the top of its pop.
    word_.size = frame >= 64 ? 112 : 68;
    const float pop = 1.3f - 0.3f * ramp(frame, start, start + 8);
    word_.scaleX = word_.scaleY = pop;
    word_.y = kDiscY - word_.size * word_.lineHeight / 2 * pop;
    alpha = frame >= 170 ? 1 - ramp(frame, 170, 196) : 1;
}

CongraLineArt::CongraLineArt(float size, eng::Color shade)
    : eng::Clip(3), text_(size, kInk), shade_(shade) {
    text_.bold = true;
    addText(*this, text_, 0, 0, "PERFECT");
    addLabel("PERFECT", 1);
    addLabel("OOPS", 2);
    addLabel("FOUL", 3);
    showFrame(1);
}

void CongraLineArt::showFrame(int frame) {
    static constexpr const char* kWords[] = {"PERFECT", "OOPS", "FOUL"};
    static constexpr eng::Color kColours[] = {kPerfect, kAmber, kFoul};
    // Frames 1 to 3 index the tables as 0 to 2, so the words, colours, labels and the frame count
    // given to Clip must change together.
    text_.setText(kWords[frame - 1]);
    // A shade with alpha 0 stands for "no fixed colour": mc2 is made so and takes the word's own
    // colour, while mc1 stays translucent black.
    text_.color = shade_.a ? shade_ : kColours[frame - 1];
}

TxtCongraArt::TxtCongraArt()
    : eng::Clip(80), mc1(96, eng::Color::rgb(0x000000, 160)), mc2(96, eng::Color{0, 0, 0, 0}) {
    mc1.x = 5;
    mc1.y = 6;
    // Added first, the shadow lies beneath the face. Nothing here picks a word for either line, so
    // the clip's user must send both to the same label.
    addChild(mc1);
    addChild(mc2);
    addLabel("ON", 2);
    passPresses(*this);
}

void TxtCongraArt::showFrame(int frame) {
    // Lands from 1.5 to full size by frame 10; frame 6 gives 1.25.
    const float s = frame < 2 ? 1 : 1.5f - 0.5f * ramp(frame, 2, 10);
    scaleX = scaleY = s;
    alpha = frame >= 60 ? 1 - ramp(frame, 60, 80) : 1;
}

GoalMini1Art::GoalMini1Art() {
    // The runner's point meets the board at y = 320 (1 + depth / 691.4): the foul zone
    // covers the last 40 units of depth before the board, the perfect zone the 360 before.
    plank_.rect(eng::Color::rgb(0xf4f6ff, 200), -170, 280, 340, 240);
    mcHit.rect(kFoul, -160, 280, 320, 58.5f);
    // Past the board's near edge (an overrun) is a foul too; that part is not painted.
    mcHit.rect(eng::Color::rgb(0, 0), -160, 0, 320, 280);
    // A depth of 40 gives 320 * (1 + 40 / 691.4) = 338.5, where the foul strip ends, and a depth
    // of 400 gives about 505, hence the height of 166.5.
    mcSafe.rect(kPerfect, -160, 338.5f, 320, 166.5f);
    addChild(plank_);
    addChild(mcHit);
    addChild(mcSafe);
    passPresses(*this);
}

WallMini2Art::WallMini2Art() : eng::Clip(2) {
    standing_.rect(kInk, -150, 200, 16, 120);
    standing_.rect(kInk, 134, 200, 16, 120);
    // Six stripes of 53.3 units fill x -160 to 160, beginning with the foul colour.
    for (int i = 0; i < 6; ++i)
        standing_.rect(i % 2 ? kInk : kFoul, -160 + 320 / 6.0f * float(i), 196, 320 / 6.0f, 34);
    fallen_.polygon(withAlpha(kInk, 160), {{-170, 306}, {170, 290}, {172, 314}, {-168, 330}});
    addChild(standing_);
    addChild(fallen_);
    addLabel("ON", 1);
    addLabel("OFF", 2);
    passPresses(*this);
    showFrame(1);
}

void WallMini2Art::showFrame(int frame) {
    standing_.visible = frame == 1;
    fallen_.visible = frame == 2;
}

GoalMini3Art::GoalMini3Art() {
    mat_.polygon(withAlpha(kCyan, 90), {{-150, -18}, {150, -18}, {170, 18}, {-170, 18}});
    mat_.rect(withAlpha(kInk, 160), -150, -20, 300, 4);
    addChild(mat_);
    passPresses(*this);
}

RopeArt::RopeArt() : eng::Clip(14) {
    addChild(rope_);
    addLabel("ON", 2);
    // Frame 14 completes the turn and draws the same arc as frame 1, so the jump back does not
    // show.
    addFrameScript(14, [this] { gotoAndStop(1); });
    showFrame(1);
}

void RopeArt::showFrame(int frame) {
    // The rope is an arc from hand to hand; one turn sweeps it over the head and back down.
    // Its one path is moved in place, so a turn does not allocate.
    if (rope_.paths().empty()) rope_.polygon(kAmber, std::vector<eng::Vec2>(2 * kRopePoints));
    std::vector<eng::Vec2>& pts = rope_.paths()[0].points;
    const float phase = frame < 2 ? 0 : float(frame - 2) / 12;
    // Mid-rope is at y -90 + 95 = 5 at rest, and at -90 - 179 = -269 on frame 8, where phase is
    // 0.5.
    const float sag =
        -42 + 137 * std::cos(phase * kTau);  // under the feet at rest, over the head at half a turn
    for (int i = 0; i < kRopePoints; ++i) {
        const float t = float(i) / float(kRopePoints - 1);
        const eng::Vec2 p{-70 + 140 * t, -90 + sag * std::sin(t * float(M_PI))};
        pts[size_t(i)] = p;
        // The second edge is stored backwards (index 33 for i = 0), which closes the outline into
        // a ribbon 6 units thick.
        pts[size_t(2 * kRopePoints - 1 - i)] = {p.x, p.y + 6};
    }
}

ComboDigitArt::ComboDigitArt() : eng::Clip(10), digit_(72, kAmber) {
    digit_.bold = true;
    addText(*this, digit_, 0, 0, "0");
    for (int d = 0; d < 10; ++d) addLabel("N" + std::to_string(d), d + 1);
}

void ComboDigitArt::showFrame(int frame) {
    // The frame is the digit plus one: "N7" is frame 8, and '0' + 8 - 1 is '7'.
    const char c = char('0' + frame - 1);
    digit_.setText(std::string_view(&c, 1));
}

ComboNumberArt::Digits::Digits() : eng::Clip(3) {
    for (int i = 0; i < 3; ++i) {
        digit[size_t(i)].name = "mc" + std::to_string(i);
        addChild(digit[size_t(i)]);
    }
    showFrame(1);
}

void ComboNumberArt::Digits::showFrame(int frame) {
    for (int i = 0; i < 3; ++i) {
        digit[size_t(i)].visible = i < frame;
        // The frame number is the count of digits shown, and the row stays centred: two stand at
        // -23 and 23, three at -46, 0 and 46.
        digit[size_t(i)].x = (float(i) - float(frame - 1) / 2) * 46;
    }
}

ComboNumberArt::ComboNumberArt() : eng::Clip(30), caption_(28, kInk) {
    addChild(mc);
    caption_.bold = true;
    addWords(*this, caption_, 0, 80, "COMBO", 200);
    addLabel("ON", 2);
    addFrameScript(30, [this] { gotoAndStop(1); });
    passPresses(*this);
    showFrame(1);
}

void ComboNumberArt::showFrame(int frame) {
    visible = frame >= 2;
    const float s = frame < 2 ? 1 : 1.4f - 0.4f * ramp(frame, 2, 7);
    scaleX = scaleY = s;
    alpha = frame >= 22 ? 1 - ramp(frame, 22, 30) : 1;
}

namespace {
// These objects matter only for being constructed, which ties each class to a name. The strings
// differ from the class names and must stay as the art's users spell them.
const eng::ArtClass<BgFarMiniArt> kBgFar("BgFar_Mini");
const eng::ArtClass<RingMiniArt> kRing("Ring_Mini");
const eng::ArtClass<GoalMiniArt> kGoal("Goal_Mini");
const eng::ArtClass<GoalMini1Art> kGoal1("Goal_Mini1");
const eng::ArtClass<WallMini2Art> kWall2("Wall_Mini2");
const eng::ArtClass<BtnLRMiniArt> kBtnLR("BtnLR_Mini");
const eng::ArtClass<BtnJumpArt> kBtnJump("BtnJump");
const eng::ArtClass<GoalMini3Art> kGoal3("Goal_Mini3");
}  // namespace

}  // namespace art
