#include "look/CoverArt.h"

#include <algorithm>
#include <cmath>

namespace art {

using namespace palette;

namespace {

// 0 before a, 1 after b, eased in between.
float ease(int frame, int a, int b) {
    const float t = std::clamp(float(frame - a) / float(b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

VersionBoxArt::VersionBoxArt() : txtBox(22, kCyan) {
    roundRect(frame_, kCyan, -92, -22, 184, 44, 22);
    roundRect(frame_, kNight, -89, -19, 178, 38, 19);
    addChild(frame_);
    addText(*this, txtBox, 0, -13);
}

CoverArt::CoverArt()
    : eng::Clip(kFrames),
      txtLoad(28, kMuted),
      btnLogin(420, 96, kCyan, "SIGN IN"),
      btnGuest(420, 96, kPink, "PLAY AS GUEST"),
      logo_(88, kInk),
      tagline_(30, kCyan) {
    sky_.rect(kNight, 0, 0, 720, 1280);
    addChild(sky_);
    // A fixed field of small stars, laid out by a simple hash so every start looks alike.
    for (int i = 0; i < 60; ++i) {
        const float sx = float((i * 97 + 31) % 720);
        const float sy = float((i * 211 + 57) % 1280);
        stars_.circle(eng::Color::rgb(0x8c93c0, uint8_t(60 + (i * 37) % 120)), sx, sy,
                      1.5f + float(i % 3), 8);
    }
    addChild(stars_);
    // The tunnel: rings in alternating neon colours around the centre of play.
    for (int i = 0; i < 7; ++i) {
        const float r = 90.0f + float(i) * 78;
        rings_.ring(i % 2 ? kPink : kCyan, 0, 0, r, r - 9, 72);
        rings_.arc(kLime, 0, 0, r + 4, r - 13, float(i) * 0.9f, float(i) * 0.9f + 0.35f, 16);
    }
    rings_.x = 360;
    rings_.y = 560;
    addChild(rings_);
    glow_.circle(eng::Color::rgb(0x29e7ff, 40), 0, 0, 300, 64);
    glow_.circle(eng::Color::rgb(0x29e7ff, 40), 0, 0, 200, 64);
    glow_.x = 360;
    glow_.y = 560;
    addChild(glow_);
    roundRect(logoBack_, kPink, -256, -86, 512, 172, 36);
    roundRect(logoBack_, eng::Color::rgb(0x0b0d1a, 235), -250, -80, 500, 160, 32);
    logoBack_.rect(kCyan, -200, 52, 400, 4);
    logoBack_.x = 360;
    logoBack_.y = 560;
    addChild(logoBack_);
    logo_.bold = true;
    addText(*this, logo_, 360, 500, "ZORVANE");
    addWords(*this, tagline_, 360, 650, "RUN THE RIM", 480);
    // The load line sits on a thin bar at the foot of the screen.
    roundRect(loadBar_, eng::Color::rgb(0x161a33, 220), 60, 1100, 600, 72, 36);
    loadBar_.rect(eng::Color::rgb(0x29e7ff, 90), 100, 1166, 520, 2);
    addChild(loadBar_);
    addText(*this, txtLoad, 360, 1118);
    verBox.x = 600;
    verBox.y = 1232;
    addChild(verBox);
    roundRect(buttonPlate_, eng::Color::rgb(0x161a33, 200), 120, 800, 480, 270, 40);
    addChild(buttonPlate_);
    btnLogin.x = 360;
    btnLogin.y = 880;
    btnGuest.x = 360;
    btnGuest.y = 1000;
    addChild(btnLogin);
    addChild(btnGuest);
    addLabel("LOGIN", 141);
    addLabel("STANDBY", 142);
    addLabel("READY", 143);
    showFrame(1);
}

void CoverArt::showFrame(int frame) {
    const float t = float(frame);
    // Intro: the tunnel rushes in from the distance and spins down; the title lands at 60.
    const float rush = ease(frame, 2, 70);
    const float outro = frame >= 143 ? ease(frame, 143, kFrames) : 0;
    rings_.rotation = t * 0.8f;
    rings_.scaleX = rings_.scaleY =
        0.15f + 0.85f * rush + 0.04f * std::sin(t / 9) * rush + outro * 3.0f;
    rings_.alpha = frame == 1 ? 0 : std::min(1.0f, rush * 1.4f) * (1 - outro);
    glow_.alpha = rush * (0.6f + 0.4f * std::sin(t / 7)) * (1 - outro);
    stars_.alpha = frame == 1 ? 0 : ease(frame, 2, 30);
    const float title = ease(frame, 40, 72);
    logo_.alpha = logoBack_.alpha = title * (1 - outro);
    logo_.scaleX = logo_.scaleY = logoBack_.scaleX = logoBack_.scaleY = 1.6f - 0.6f * title;
    tagline_.alpha = ease(frame, 70, 100) * (1 - outro);
    const float foot = ease(frame, 20, 50) * (1 - outro);
    loadBar_.alpha = txtLoad.alpha = foot;
    verBox.visible = frame >= kVersionFrame;
    verBox.alpha = ease(frame, kVersionFrame, kVersionFrame + 12) * (1 - outro);
    // Only the "LOGIN" frame shows the buttons and their plate.
    const bool login = frame == 141;
    buttonPlate_.visible = login;
    btnLogin.visible = login && loginButton_;
    btnGuest.visible = login;
}

}  // namespace art
