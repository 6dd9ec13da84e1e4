#include "art/SettingArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ArtRegistry.h"

namespace art {

using namespace palette;

namespace {

constexpr eng::Color kPlate = eng::Color::rgb(0x20264a);
constexpr eng::Color kTrackOff = eng::Color::rgb(0x3a4170);

// A cog of eight teeth round (cx, cy), with a hole drawn in the given back colour.
void gear(eng::Shape& s, eng::Color c, eng::Color back, float cx, float cy, float r) {
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * float(M_PI) / 4;
        const float ca = std::cos(a), sa = std::sin(a);
        // Teeth start inside the body circle, which covers their roots. With r = 40 they reach
        // from 28 to 47.2 and are 19.2 wide.
        const float w = r * 0.24f, l0 = r * 0.7f, l1 = r * 1.18f;
        s.polygon(c, {{cx + ca * l0 - sa * w, cy + sa * l0 + ca * w},
                      {cx + ca * l1 - sa * w, cy + sa * l1 + ca * w},
                      {cx + ca * l1 + sa * w, cy + sa * l1 - ca * w},
                      {cx + ca * l0 + sa * w, cy + sa * l0 - ca * w}});
    }
    s.circle(c, cx, cy, r, 40);
    // The hole is painted, not cut, so `back` has to match whatever lies behind the cog.
    s.circle(back, cx, cy, r * 0.42f, 28);
}

// A globe: its rim, the equator, a meridian and two parallels.
void globe(eng::Shape& s, eng::Color c, float cx, float cy, float r) {
    s.ring(c, cx, cy, r, r - 7, 48);
    // The bars stop 3 units short of the outer radius, so their square ends stay hidden in the
    // 7-unit rim.
    s.rect(c, cx - r + 3, cy - 3, 2 * r - 6, 6);
    s.rect(c, cx - 3, cy - r + 3, 6, 2 * r - 6);
    // The meridian's curves: an ellipse band, one path of two contours.
    std::vector<eng::Vec2> outer, inner;
    for (int i = 0; i < 32; ++i) {
        const float a = float(i) / 32 * 2 * float(M_PI);
        // The two ellipses lie 5 units apart. For r = 48 they are 44 and 39 high from the centre,
        // and the outer one runs into the rim, whose inner radius is 41.
        outer.push_back({cx + std::sin(a) * (r * 0.5f + 2.5f), cy - std::cos(a) * (r - 4)});
        inner.push_back({cx + std::sin(a) * (r * 0.5f - 2.5f), cy - std::cos(a) * (r - 9)});
    }
    eng::Shape::Path& band = s.beginPath(c);
    s.addContour(band, outer.data(), int(outer.size()));
    s.addContour(band, inner.data(), int(inner.size()));
    for (float k : {-0.5f, 0.5f}) {
        // Half the chord at that height, less 4 to end within the rim: for r = 48 and k = 0.5 it
        // is 41.6 - 4 = 37.6.
        const float y = cy + k * r, half = std::sqrt(1 - k * k) * r - 4;
        s.rect(c, cx - half, y - 2.5f, 2 * half, 5);
    }
}

}  // namespace

SettingRowArt::SettingRowArt(Kind kind, eng::Color accent, float h)
    : eng::Clip(kind == Kind::Link ? 6 : 2),
      txtBox(h * 0.36f, kInk, eng::Align::Left),
      kind_(kind) {
    const float w = kWidth;
    roundRect(plate_, eng::Color::rgb(0x000000, 90), -w / 2 + 4, -h / 2 + 6, w, h, 22);
    roundRect(plate_, kPlate, -w / 2, -h / 2, w, h, 22);
    plate_.rect(accent, -w / 2 + 10, -h / 2 + 18, 6, h - 36);
    roundRect(lit_, eng::Color::rgb(0xffffff, 22), -w / 2, -h / 2, w, h, 22);
    body_.addChild(plate_);
    body_.addChild(lit_);
    float textX = -w / 2 + 34;
    switch (kind) {
        case Kind::Switch: {
            const float tx = w / 2 - 128, tw = 100, th = 48;
            roundRect(track_, kTrackOff, tx, -th / 2, tw, th, th / 2);
            knob_.circle(eng::Color::rgb(0x000000, 80), 2, 4, 19, 32);
            knob_.circle(kInk, 0, 0, 19, 32);
            body_.addChild(track_);
            body_.addChild(knob_);
            onColor_ = accent;
            knobOff_ = tx + th / 2;
            knobOn_ = tx + tw - th / 2;
            break;
        }
        case Kind::Link:
            stroke(mark_, accent, {w / 2 - 52, -14}, {w / 2 - 38, 0}, 7);
            stroke(mark_, accent, {w / 2 - 38, 0}, {w / 2 - 52, 14}, 7);
            body_.addChild(mark_);
            break;
        case Kind::Choice:
            mark_.ring(accent, -w / 2 + 52, 0, 18, 12, 32);
            knob_.circle(accent, -w / 2 + 52, 0, 8, 24);
            body_.addChild(mark_);
            body_.addChild(knob_);
            textX = -w / 2 + 88;
            break;
    }
    addChild(body_);
    addText(body_, txtBox, textX, -txtBox.size * 0.62f);
    // Up to the switch or the mark at the row's end.
    txtBox.maxWidth = (kind == Kind::Switch ? w / 2 - 140 : w / 2 - 66) - textX;
    addLabel("OFF", 1);
    if (kind == Kind::Link) {
        addLabel("TOUCH", 2);
        addFrameScript(6, [this] { gotoAndStop("OFF"); });
    } else {
        addLabel("ON", 2);
    }
    showFrame(1);
}

void SettingRowArt::showFrame(int frame) {
    if (kind_ == Kind::Link) {
        // Indexed by frame, 1 to 6; entry 0 only fills the place. The row dips to 0.95, overshoots
        // to 1.01 on frame 5 and ends at 1.
        static constexpr float kScale[7] = {1, 1, 0.95f, 0.96f, 0.98f, 1.01f, 1};
        body_.scaleX = body_.scaleY = kScale[frame];
        lit_.visible = frame > 1;
        return;
    }
    const bool on = frame == 2;
    lit_.visible = on;
    if (kind_ == Kind::Switch) {
        // Recolours the path already drawn. track_ has a path only in a switch, so this must stay
        // inside the branch.
        track_.paths()[0].color = on ? onColor_ : kTrackOff;
        knob_.x = on ? knobOn_ : knobOff_;
    } else {
        // A row knows nothing of its neighbours: lighting one choice does not clear another.
        knob_.visible = on;
    }
}

CloseButtonArt::CloseButtonArt() : eng::Clip(6) {
    face_.circle(eng::Color::rgb(0x000000, 90), 3, 6, 40);
    face_.circle(kPink, 0, 0, 40);
    face_.circle(eng::Color::rgb(0xffffff, 50), 0, -10, 28);
    stroke(face_, kNight, {-14, -14}, {14, 14}, 9);
    stroke(face_, kNight, {14, -14}, {-14, 14}, 9);
    addChild(face_);
    addLabel("READY", 1);
    addLabel("TOUCH", 2);
    addFrameScript(6, [this] { gotoAndStop("READY"); });
}

void CloseButtonArt::showFrame(int frame) {
    // Entry 0 is unused, as frames count from 1. The dip to 0.86 is deeper than a row's, and the
    // last entry matches rest, so the return to "READY" is smooth.
    static constexpr float kScale[7] = {1, 1, 0.86f, 0.9f, 0.96f, 1.05f, 1};
    face_.scaleX = face_.scaleY = kScale[frame];
}

SettingLogoArt::SettingLogoArt() : txtBox(26, kAmber) {
    roundRect(plate_, eng::Color::rgb(0xffc23d, 40), -280, -34, 560, 68, 34);
    roundRect(plate_, kNight, -276, -30, 552, 60, 30);
    addChild(plate_);
    txtBox.bold = true;
    addText(*this, txtBox, 0, -16);
    txtBox.maxWidth = 520;
}

void addTallPanel(eng::Container& view, eng::Shape& shade, eng::Container& panel,
                  eng::Shape& back) {
    // The shade takes the presses that miss the panel, so nothing beneath reacts.
    shade.rect(kShade, 0, 0, 720, 1280);
    view.addChild(shade);
    panel.x = 360;
    view.addChild(panel);
    roundRect(back, kCyan, -322, 96, 644, 1088, 40);
    roundRect(back, kPanel, -316, 102, 632, 1076, 36);
    panel.addChild(back);
}

PopupSettingArt::PopupSettingArt()
    : eng::Clip(kOutEnd),
      btnBgm(SettingRowArt::Kind::Switch, kLime),
      btnSnd(SettingRowArt::Kind::Switch, kLime),
      btnLanguage(SettingRowArt::Kind::Link, kCyan),
      btnHelp(SettingRowArt::Kind::Link, kCyan),
      btnCommunity(SettingRowArt::Kind::Link, kCyan),
      btnSign(SettingRowArt::Kind::Switch, kAmber),
      txtUserName(32, kInk),
      txtUserID(24, kMuted),
      btnENGLISH(SettingRowArt::Kind::Choice, kLime, 76),
      btnFRENCH(SettingRowArt::Kind::Choice, kLime, 76),
      btnGERMAN(SettingRowArt::Kind::Choice, kLime, 76),
      btnSPANISH(SettingRowArt::Kind::Choice, kLime, 76),
      btnKOREAN(SettingRowArt::Kind::Choice, kLime, 76),
      btnJAPANESE(SettingRowArt::Kind::Choice, kLime, 76),
      btnCHINESE(SettingRowArt::Kind::Choice, kLime, 76),
      btnComfort(SignButtonArt::Sign::Eye, kCyan),
      languageButtons_{&btnENGLISH, &btnFRENCH,   &btnGERMAN, &btnSPANISH,
                       &btnKOREAN,  &btnJAPANESE, &btnCHINESE} {
    addTallPanel(*this, shade_, panel_, back_);
    gear(gear_, kCyan, kPanel, 0, 196, 40);
    globe(globe_, kCyan, 0, 196, 48);
    panel_.addChild(gear_);
    panel_.addChild(globe_);
    mcLogo.y = 306;
    panel_.addChild(mcLogo);

    float y = 418;
    for (SettingRowArt* row : {&btnBgm, &btnSnd, &btnLanguage, &btnHelp, &btnCommunity, &btnSign}) {
        row->y = y;
        settingCase_.addChild(*row);
        y += 100;
    }
    divider_.rect(eng::Color::rgb(0x29e7ff, 50), -280, 978, 560, 3);
    settingCase_.addChild(divider_);
    txtUserName.bold = true;
    addText(settingCase_, txtUserName, 0, 1010);
    addText(settingCase_, txtUserID, 0, 1062);
    btnComfort.x = -258;
    btnComfort.y = 170;
    settingCase_.addChild(btnComfort);
    panel_.addChild(settingCase_);

    y = 408;
    for (SettingRowArt* row : languageButtons_) {
        row->y = y;
        languageCase_.addChild(*row);
        y += 92;
    }
    panel_.addChild(languageCase_);

    btnClose.x = 258;
    btnClose.y = 170;
    panel_.addChild(btnClose);
    addLabel("SETTING", 2);
    addLabel("LANGUAGE", 3);
    addLabel("OUT_LANGUAGE", 4);
    showFrame(1);
}

void PopupSettingArt::showFrame(int frame) {
    // Counts the closing frames as language view too, so the list stays visible while it fades.
    const bool language = frame >= 3;
    languageCase_.visible = language;
    gear_.visible = !language;
    globe_.visible = language;
    // The closing animation lets the list sink away and fade.
    const float t = frame >= 4 ? float(frame - 3) / float(kOutEnd - 3) : 0;
    languageCase_.alpha = 1 - t;
    languageCase_.y = 60 * t;
    globe_.alpha = 1 - t;
}

namespace {
const eng::ArtClass<PopupSettingArt> kSetting{"PopupSetting"};
}  // namespace

}  // namespace art
