#include "look/ShellArt.h"

#include <cmath>

namespace art {

using namespace palette;

MascotArt::MascotArt() : eng::Clip(31) {
    // A small round battery creature.
    roundRect(body_, kLime, -34, -70, 68, 90, 22);
    body_.rect(kNight, -18, -84, 36, 14);
    body_.circle(kNight, -12, -40, 7);
    body_.circle(kNight, 12, -40, 7);
    body_.rect(kNight, -14, -18, 28, 6);
    legs_.rect(kLime, -26, 20, 14, 26);
    legs_.rect(kLime, 12, 20, 14, 26);
    spark_.ring(kAmber, 0, -30, 80, 64, 24);
    spark_.visible = false;
    addChild(legs_);
    addChild(body_);
    addChild(spark_);
    addLabel("RUNNING", 2);
    addLabel("HIT", 17);
}

void MascotArt::showFrame(int frame) {
    const bool running = frame >= 2 && frame <= 16;
    const float phase = float(frame) * float(M_PI) / 3.5f;
    legs_.rotation = running ? std::sin(phase) * 18 : 0;
    body_.y = running ? -std::abs(std::sin(phase)) * 10 : 0;
    spark_.visible = frame >= 17;
    body_.rotation = frame >= 17 ? std::sin(float(frame - 17) * 0.9f) * 20 : 0;
    spark_.scaleX = spark_.scaleY = frame >= 17 ? 0.6f + float(frame - 17) / 14 : 1;
    spark_.alpha = frame >= 17 ? 1 - float(frame - 17) / 15 : 1;
}

LoadingArt::LoadingArt() : eng::Clip(31), caption_(30, kInk) {
    shade_.rect(kShade, 0, 0, 720, 1280);
    addChild(shade_);
    for (int i = 0; i < 3; ++i) dots_.circle(kCyan, float(-30 + 30 * i), 0, 8, 16);
    dots_.x = 360;
    dots_.y = 760;
    addChild(dots_);
    mascot.x = 360;
    mascot.y = 660;
    addChild(mascot);
    addWords(*this, caption_, 360, 790, "LOADING", 600);
    caption_.bold = true;
    addLabel("ON", 2);
    addLabel("OFF", 1);
}

void LoadingArt::showFrame(int frame) {
    dots_.alpha = frame == 1 ? 0 : 0.4f + 0.6f * float((frame / 5) % 2);
}

ConfirmArt::ConfirmArt()
    : eng::Clip(3),
      txtTitle(44, kCyan),
      txtDesc(30, kInk),
      btnOk(220, 84, kCyan, "OK"),
      btnCancel(220, 84, kPink, "CANCEL") {
    shade_.rect(kShade, 0, 0, 720, 1280);
    roundRect(panel_, kCyan, 56, 396, 608, 488, 36);
    roundRect(panel_, kPanel, 62, 402, 596, 476, 32);
    panel_.rect(eng::Color::rgb(0x29e7ff, 60), 96, 500, 528, 3);
    addChild(shade_);
    addChild(panel_);
    txtTitle.bold = true;
    addText(*this, txtTitle, 360, 428);
    addText(*this, txtDesc, 360, 530);
    // A title or a notice line from outside that is too long is drawn smaller, inside.
    txtTitle.maxWidth = txtDesc.maxWidth = 560;
    btnOk.x = 360;
    btnOk.y = 800;
    btnCancel.x = 480;
    btnCancel.y = 800;
    addChild(btnOk);
    addChild(btnCancel);
    addLabel("ALERT", 1);
    addLabel("CONFIRM", 2);
    addLabel("AD", 3);
    // Reaching a kind's frame sets the captions and lays out the buttons.
    addFrameScript(1, [this] {
        btnOk.txtBox.setText("OK");
        btnOk.x = 360;
        btnCancel.visible = false;
    });
    auto twoButtons = [this](std::string_view ok) {
        btnOk.txtBox.setText(ok);
        btnCancel.txtBox.setText("CANCEL");
        btnOk.x = 240;
        btnCancel.visible = true;
    };
    addFrameScript(2, [twoButtons] { twoButtons("OK"); });
    addFrameScript(3, [twoButtons] { twoButtons("GO!"); });
}

}  // namespace art
