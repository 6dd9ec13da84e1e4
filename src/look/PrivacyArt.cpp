#include "look/PrivacyArt.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

constexpr float kBox = 60;  // side of a check box

}  // namespace

CheckBoxArt::CheckBoxArt() : eng::Clip(2), txtBox(26, kInk, eng::Align::Left) {
    // The whole line, caption included (520 wide at most), takes the press.
    hit_.rect(eng::Color::rgb(0x000000, 0), -kBox / 2 - 10, -kBox / 2 - 10, 600, kBox + 20);
    addChild(hit_);
    roundRect(glow_, eng::Color::rgb(0xb6ff3b, 60), -kBox / 2 - 7, -kBox / 2 - 7, kBox + 14,
              kBox + 14, 18);
    roundRect(frame_, kCyan, -kBox / 2, -kBox / 2, kBox, kBox, 14);
    roundRect(frame_, kNight, -kBox / 2 + 5, -kBox / 2 + 5, kBox - 10, kBox - 10, 10);
    stroke(tick_, kLime, {-16, 2}, {-4, 15}, 10);
    stroke(tick_, kLime, {-4, 15}, {19, -14}, 10);
    addChild(glow_);
    addChild(frame_);
    addChild(tick_);
    addText(*this, txtBox, kBox / 2 + 18, -16);
    addLabel("OFF", 1);
    addLabel("ON", 2);
    showFrame(1);
}

void CheckBoxArt::showFrame(int frame) {
    const bool on = frame == 2;
    glow_.visible = tick_.visible = on;
}

LinkButtonArt::LinkButtonArt() : eng::Clip(6) {
    face_.circle(eng::Color::rgb(0x000000, 90), 3, 6, 38);
    face_.circle(kPink, 0, 0, 38);
    face_.circle(eng::Color::rgb(0xffffff, 50), 0, -10, 26);
    // A page with a folded corner and an arrow out of it.
    icon_.polygon(kNight, {{-18, -22}, {6, -22}, {16, -12}, {16, 24}, {-18, 24}});
    icon_.polygon(kPink, {{-13, -17}, {4, -17}, {11, -10}, {11, 19}, {-13, 19}});
    stroke(icon_, kNight, {-6, 12}, {12, -6}, 6);
    icon_.polygon(kNight, {{2, -10}, {18, -10}, {18, 6}});
    addChild(face_);
    addChild(icon_);
    addLabel("READY", 1);
    addLabel("TOUCH", 2);
    addFrameScript(6, [this] { gotoAndStop("READY"); });
}

void LinkButtonArt::showFrame(int frame) {
    static constexpr float kScale[7] = {1, 1, 0.88f, 0.9f, 0.96f, 1.04f, 1};
    face_.scaleX = face_.scaleY = icon_.scaleX = icon_.scaleY = kScale[frame];
}

PrivacyArt::PrivacyArt() : eng::Clip(10) {
    shade_.rect(kShade, 0, 0, 720, 1280);
    addChild(shade_);
    panel_.x = 360;
    panel_.y = 640;
    addChild(panel_);
    roundRect(back_, kCyan, -320, -270, 640, 540, 36);
    roundRect(back_, kPanel, -314, -264, 628, 528, 32);
    back_.rect(eng::Color::rgb(0x29e7ff, 60), -280, -118, 560, 3);
    back_.rect(eng::Color::rgb(0x29e7ff, 60), -280, 62, 560, 3);
    panel_.addChild(back_);
    // A shield with a tick: the dialog's emblem.
    shield_.polygon(kCyan, {{0, -60}, {46, -42}, {42, 4}, {0, 44}, {-42, 4}, {-46, -42}});
    shield_.polygon(kNight, {{0, -50}, {36, -35}, {33, 0}, {0, 32}, {-33, 0}, {-36, -35}});
    stroke(shield_, kLime, {-16, -8}, {-4, 6}, 9);
    stroke(shield_, kLime, {-4, 6}, {20, -20}, 9);
    shield_.y = -188;
    panel_.addChild(shield_);
    // Each row: the box and its caption, and beneath the caption's end the link.
    btnTerms.x = btnPrivacy.x = -262;
    btnTerms.y = -60;
    btnPrivacy.y = 120;
    btnGoTerms.x = btnGoPrivacy.x = 248;
    btnGoTerms.y = btnTerms.y + 66;
    btnGoPrivacy.y = btnPrivacy.y + 66;
    for (eng::DisplayObject* o : std::initializer_list<eng::DisplayObject*>{
             &btnTerms, &btnGoTerms, &btnPrivacy, &btnGoPrivacy})
        panel_.addChild(*o);
    addLabel("OUT", 2);
}

void PrivacyArt::showFrame(int frame) {
    const float out = frame >= 2 ? float(frame - 1) / 9 : 0;
    panel_.scaleX = panel_.scaleY = 1 - 0.35f * out;
    panel_.alpha = 1 - out;
    shade_.alpha = 1 - out;
}

}  // namespace art
