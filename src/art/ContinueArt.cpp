#include "art/ContinueArt.h"

#include <algorithm>

#include "core/Economy.h"
#include "core/Money.h"

namespace art {

using namespace palette;

PopupContinueArt::PopupContinueArt()
    : eng::Clip(kOutEnd),
      btnContinue(440, 100, kLime, "CONTINUE"),
      btnAd(440, 100, kAmber, "WATCH A VIDEO"),
      btnHome(240, 80, kPink, "NO THANKS"),
      txtCnt(170, kInk),
      title_(52, kCyan),
      price_(30, kNight) {
    shade_.rect(kShade, 0, 0, 720, 1280);
    addChild(shade_);
    // The panel is drawn round its centre, so that it can grow in.
    panel_.x = 360;
    panel_.y = 655;
    roundRect(back_, kCyan, -286, -361, 572, 722, 40);
    roundRect(back_, kPanel, -280, -355, 560, 710, 36);
    clock_.ring(kPink, 0, -160, 120, 108, 48);
    panel_.addChild(back_);
    panel_.addChild(clock_);
    title_.bold = true;
    addWords(panel_, title_, 0, -330, "CONTINUE?", 520);
    txtCnt.bold = true;
    addText(panel_, txtCnt, 0, -265, "9");
    btnContinue.x = 0;
    btnContinue.y = 45;
    btnAd.x = 0;
    btnAd.y = 165;
    btnHome.x = 0;
    btnHome.y = 280;
    btnContinue.txtBox.y -= 14;
    roundRect(battery_, kNight, -52, 12, 20, 30, 4);
    battery_.x = btnContinue.x;
    battery_.y = btnContinue.y;
    panel_.addChild(btnContinue);
    panel_.addChild(battery_);
    addText(panel_, price_, 10, btnContinue.y + 10, formatMoney(economy::kContinuePrice));
    panel_.addChild(btnAd);
    panel_.addChild(btnHome);
    addChild(panel_);
    addLabel("IN", 2);
    addLabel("OUT", kInEnd + 1);
}

void PopupContinueArt::showFrame(int frame) {
    // Frame 1 meets neither condition below and keeps t at 1, the full-size panel.
    float t = 1;
    if (frame >= 2 && frame <= kInEnd) t = float(frame - 1) / float(kInEnd - 1);
    if (frame > kInEnd) t = 1 - float(frame - kInEnd) / float(kOutEnd - kInEnd);
    // Fast at first, then settling: frame 6 has t 0.5, ease 0.75 and scale 0.9. Frame 38 has ease
    // 0, so the panel is clear at scale 0.6.
    const float ease = 1 - (1 - t) * (1 - t);
    panel_.scaleX = panel_.scaleY = 0.6f + 0.4f * ease;
    panel_.alpha = std::clamp(ease, 0.0f, 1.0f);
    shade_.alpha = panel_.alpha;
}

}  // namespace art
