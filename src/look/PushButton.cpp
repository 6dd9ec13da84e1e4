#include "look/PushButton.h"

#include "look/Style.h"

namespace art {

PushButton::PushButton(float w, float h, eng::Color face, std::string_view caption, Finish finish)
    : eng::Clip(6), txtBox(h * 0.42f, palette::kNight) {
    roundRect(face_, eng::Color::rgb(0x000000, 90), -w / 2 + 4, -h / 2 + 8, w, h, h / 2);
    roundRect(face_, face, -w / 2, -h / 2, w, h, h / 2);
    if (finish == Finish::Glossy)
        roundRect(face_, eng::Color::rgb(0xffffff, 60), -w / 2 + 8, -h / 2 + 6, w - 16, h * 0.35f,
                  h * 0.18f);
    addChild(face_);
    txtBox.bold = true;
    addWords(*this, txtBox, 0, -h * 0.27f, caption, w - h * 0.6f);
    addLabel("READY", 1);
    addLabel("TOUCH", 2);
    addFrameScript(6, [this] { gotoAndStop("READY"); });
}

void PushButton::showFrame(int frame) {
    // Squash on the press, spring back.
    static constexpr float kScale[7] = {1, 1, 0.9f, 0.92f, 0.96f, 1.03f, 1};
    face_.scaleX = face_.scaleY = txtBox.scaleX = txtBox.scaleY = kScale[frame];
}

}  // namespace art
