#include "art/LobbyArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Economy.h"
#include "core/Roster.h"

namespace art {

using namespace palette;

namespace {

eng::Color rgb(uint32_t hex, uint8_t a = 255) {
    return eng::Color::rgb(hex, a);
}

constexpr int kTouchFrames = 7;
constexpr float kPhotoScale = 0.44f;  // a runner stands up to 172 tall
constexpr float kPhotoFeetY = 36;

// Every shape of a figure in one colour: a runner's silhouette.
void paintOver(eng::DisplayObject& o, eng::Color c) {
    if (auto* shape = dynamic_cast<eng::Shape*>(&o))
        for (eng::Shape::Path& p : shape->paths())
            if (p.color.a > 0) p.color = c;
    if (eng::Container* box = o.asContainer())
        for (int i = 0; i < box->numChildren(); ++i) paintOver(box->childAt(i), c);
}

// 0 at `from`, 1 at `to`, eased out.
float ease(int frame, int from, int to) {
    // A quadratic curve, gentler than a cubic one: halfway through the span it gives 0.75. from
    // and to must differ.
    const float t = std::clamp(float(frame - from) / float(to - from), 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

LobbyBtnArt::LobbyBtnArt(float radius, eng::Color color, std::string_view caption)
    : eng::Clip(kTouchFrames), txtBox(radius * 0.42f, kInk) {
    face.circle(rgb(0x000000, 110), 4, 8, radius);
    face.circle(kPanel, 0, 0, radius);
    face.ring(color, 0, 0, radius, radius - 6);
    face.ring(rgb(0xffffff, 40), 0, 0, radius - 10, radius - 13);
    addChild(face);
    txtBox.bold = true;
    // Below the face, no wider than the gap to a neighbour.
    addWords(*this, txtBox, 0, radius + 6, caption, radius > 0 ? 2 * radius + 20 : 0);
    addLabel("READY", 1);
    addLabel("TOUCH", 2);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kTouchFrames, [this] { gotoAndStop(1); });
}

void LobbyBtnArt::showFrame(int frame) {
    // A quick squash and spring back.
    const float s = frame == 1 ? 1 : 1 - 0.12f * std::sin(float(frame - 1) / 6 * float(M_PI));
    // Half a sine wave: full size at frame 1, 0.88 at frame 4, and full size again at frame 7, so
    // the jump back to frame 1 is not seen.
    face.scaleX = face.scaleY = s;
}

// One frame for each state, labelled in the order given. The copy does not check the size of
// states_, so the list must fit into it.
StateMcArt::StateMcArt(std::initializer_list<State> states, float size)
    : eng::Clip(int(states.size())), txtBox(size, kInk) {
    std::copy(states.begin(), states.end(), states_.begin());
    txtBox.bold = true;
    addText(*this, txtBox, 0, -size * 0.62f);
    int frame = 1;
    for (const State& s : states) addLabel(std::string(s.label), frame++);
    addFrameScript(1, [this] { stop(); });
    // Sets the first state's caption and colour, since the field was added without a text.
    showFrame(1);
}

void StateMcArt::showFrame(int frame) {
    // The frame is held within 1..2, so the first two states are the ones that can be shown.
    const State& s = states_[size_t(std::clamp(frame, 1, 2) - 1)];
    txtBox.setText(s.caption);
    txtBox.color = s.color;
}

StartBtnArt::StartBtnArt()
    : LobbyBtnArt(0, kCyan, ""),
      mc({{"START", "START", kNight}, {"RANDOM", "RANDOM", kNight}}, 50),
      badgeText_(20, kNight) {
    // A wide pill rather than the round face of the small buttons.
    face.clear();
    roundRect(face, rgb(0x000000, 110), -166, -50, 340, 112, 56);
    roundRect(face, kCyan, -170, -56, 340, 112, 56);
    roundRect(face, rgb(0xffffff, 70), -154, -48, 308, 38, 19);
    addChild(mc);
    badge_.circle(kNight, 0, 0, 34);
    badge_.circle(kAmber, 0, 0, 30);
    iconMini.addChild(badge_);
    badgeText_.bold = true;
    addWords(iconMini, badgeText_, 0, -13, "MINI", 60);
    iconMini.x = 150;
    iconMini.y = -50;
    addChild(iconMini);
}

MiniBtnArt::MiniBtnArt() : LobbyBtnArt(62, kAmber, "DOVO"), txtPrice(26, kAmber) {
    coin_.circle(kAmber, -34, 6, 11);
    coin_.circle(kNight, -34, 6, 6);
    mc.addChild(coin_);
    txtPrice.bold = true;
    addText(mc, txtPrice, 8, -10, std::to_string(economy::kSportsGamePrice));
    addChild(mc);
    // The caption sits inside the face, above the price.
    txtBox.y = -42;
    txtBox.color = kAmber;
}

// Both states of mc have an empty caption. The icon put inside it is the same in either state, so
// "G" and "I" make no visible difference here.
ServiceBtnArt::ServiceBtnArt(std::string_view caption, bool trophy)
    : LobbyBtnArt(46, kLime, caption), mc({{"G", "", kLime}, {"I", "", kCyan}}, 10) {
    if (trophy) {
        icon_.polygon(kLime, {{-20, -22}, {20, -22}, {14, 2}, {-14, 2}});
        icon_.rect(kLime, -4, 2, 8, 12);
        icon_.rect(kLime, -14, 14, 28, 6);
    } else {
        icon_.rect(kLime, -22, -4, 12, 22);
        icon_.rect(kLime, -6, -20, 12, 38);
        icon_.rect(kLime, 10, -10, 12, 28);
    }
    mc.addChild(icon_);
    addChild(mc);
    // Replaces the 19.3 that the radius of 46 would give.
    txtBox.size = 20;
}

PhotoArt::PhotoArt(int slot) : eng::Clip(2), picture_(slot), shadow_(slot), number_(20, kMuted) {
    roundRect(frame_, rgb(0x000000, 120), -38, -36, 80, 80, 16);
    roundRect(frame_, kPanel, -40, -40, 80, 80, 16);
    addChild(frame_);
    // The whole figure, feet near the frame's foot, small enough for the tallest headgear.
    for (CrtArt* figure : {&picture_, &shadow_}) {
        figure->y = kPhotoFeetY;
        figure->scaleX = figure->scaleY = kPhotoScale;
        addChild(*figure);
    }
    paintOver(shadow_, rgb(0x000000, 200));
    addText(*this, number_, 0, 44, slot == 0 ? "?" : std::to_string(slot));
    addLabel("FALSE", 1);
    addLabel("TRUE", 2);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
}

void PhotoArt::showFrame(int frame) {
    shadow_.visible = frame == 1;
    // In the "FALSE" state the picture stays at a quarter strength beneath the shadow.
    picture_.alpha = frame == 1 ? 0.25f : 1;
}

ListCaseArt::ListCaseArt() : btnL(40, kCyan, ""), btnR(40, kCyan, "") {
    roundRect(back_, rgb(0x161a33, 200), -360, -64, 720, 150, 0);
    addChild(back_);
    for (int i = 0; i < kRosterSize; ++i) {
        photos[size_t(i)] = std::make_unique<PhotoArt>(i);
        PhotoArt& p = *photos[size_t(i)];
        p.name = "photo" + std::to_string(i);
        p.x = float(96 * (i - 1));
        photoCase.addChild(p);
    }
    photoCase.mouseChildren = false;
    addChild(photoCase);
    // The ring opens at its foot, where the selected slot's number stands.
    constexpr float kGap = 0.5f;  // radians to each side of straight down
    constexpr float kEnd = 2 * float(M_PI) - kGap;
    focus_.arc(kCyan, 0, 0, 56, 50, kGap, kEnd, 40);
    focus_.arc(rgb(0x29e7ff, 60), 0, 0, 64, 58, kGap, kEnd, 40);
    addChild(focus_);
    btnL.face.polygon(kCyan, {{-14, 0}, {8, -16}, {8, 16}});
    btnR.face.polygon(kCyan, {{14, 0}, {-8, -16}, {-8, 16}});
    btnL.x = -308;
    btnR.x = 308;
    addChild(btnL);
    addChild(btnR);
}

// Fades the photos by their distance from the middle: full up to 150, gone at 280. With slot 4
// centred, slots 3 and 5 at 96 are full, 2 and 6 at 192 have about 0.68, and 1 and 7 at 288 are
// hidden. It reads the row's position just once, so it has to run again after each move of
// photoCase.
void ListCaseArt::fadePhotos() {
    for (auto& photo : photos) {
        const float d = std::abs(photoCase.x + photo->x);
        photo->alpha = std::clamp(1 - (d - 150) / 130, 0.0f, 1.0f);
        photo->visible = photo->alpha > 0;
    }
}

InfoBoxArt::InfoBoxArt() : txtTitle(36, kCyan), txtDesc(26, kInk) {
    roundRect(panel_, rgb(0x29e7ff, 150), -304, 0, 608, 176, 24);
    roundRect(panel_, rgb(0x0b0d1a, 235), -300, 4, 600, 168, 22);
    panel_.rect(rgb(0x29e7ff, 60), -260, 66, 520, 2);
    addChild(panel_);
    txtTitle.bold = true;
    addText(*this, txtTitle, 0, 16);
    addText(*this, txtDesc, 0, 82);
    txtTitle.maxWidth = txtDesc.maxWidth = 570;
}

LogoArt::LogoArt() : txtBox(22, kMuted), name_(58, kInk) {
    roundRect(panel_, rgb(0x0b0d1a, 200), -190, -6, 380, 112, 24);
    panel_.rect(kPink, -150, 70, 300, 3);
    addChild(panel_);
    name_.bold = true;
    addText(*this, name_, 0, 0, "ZORVANE");
    addText(*this, txtBox, 0, 76);
    txtBox.maxWidth = 360;
}

StampArt::StampArt() : eng::Clip(24), text_(34, kPink) {
    ink_.ring(kPink, 0, 0, 96, 84, 48);
    ink_.ring(kPink, 0, 0, 76, 72, 48);
    ink_.rect(kPink, -96, -4, 24, 8);
    ink_.rect(kPink, 72, -4, 24, 8);
    addChild(ink_);
    text_.bold = true;
    addWords(*this, text_, 0, -40, "NEW\rBEST", 150);
    rotation = -14;
    addLabel("ON", 2);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(24, [this] { stop(); });
}

void StampArt::showFrame(int frame) {
    visible = frame > 1;
    // It drops from large and faint onto the paper at frame 15.
    const float t = ease(frame, 2, 15);
    // From 2.6 times its size and alpha 0.2 at frame 2 to its own size and full strength at frame
    // 15, held for the remaining frames.
    scaleX = scaleY = 2.6f - 1.6f * t;
    alpha = 0.2f + 0.8f * t;
}

namespace {

// The top half of a disc: a person's shoulders.
void shoulders(eng::Shape& s, eng::Color c, float cx, float cy, float r) {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i <= 16; ++i) {
        const float a = float(M_PI) * (1 + float(i) / 16);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    s.polygon(c, pts);
}

// Marks of our own for the networks, inside the button's ring: friends side by side for
// the network of friends, a small bird for the one of short calls, a note for the
// microblog.
void drawFriendsMark(eng::Shape& s, eng::Color c) {
    const eng::Color faint = eng::withAlpha(c, 150);
    s.circle(faint, 13, -13, 10);
    shoulders(s, faint, 13, 20, 19);
    s.circle(kPanel, -7, -7, 15);
    shoulders(s, kPanel, -7, 30, 26);
    s.circle(c, -7, -7, 12);
    shoulders(s, c, -7, 28, 23);
}

void drawBirdMark(eng::Shape& s, eng::Color c) {
    s.polygon(c, {{-10, 6}, {-31, -4}, {-22, 16}});  // tail
    s.circle(c, -2, 8, 16);                          // body
    s.circle(c, 12, -8, 10);                         // head
    s.polygon(c, {{19, -12}, {31, -7}, {20, -3}});   // beak
    // The wing raised over the back, set off from the body by a dark edge.
    s.polygon(kPanel, {{-16, 8}, {-8, -26}, {8, 6}});
    s.polygon(c, {{-12, 5}, {-8, -19}, {4, 4}});
    s.circle(kPanel, 14, -10, 2.5f);  // the eye
}

void drawNoteMark(eng::Shape& s, eng::Color c) {
    roundRect(s, c, -27, -24, 54, 38, 12);
    s.polygon(c, {{-14, 10}, {0, 10}, {-18, 27}});
    s.rect(kPanel, -17, -14, 34, 5);
    s.rect(kPanel, -17, -3, 22, 5);
}

}  // namespace

SharePanelArt::SharePanelArt()
    : eng::Clip(2),
      btnFb(56, rgb(0x4a7dff), "Facebook"),
      btnTw(56, kCyan, "Twitter"),
      btnWb(56, kPink, "Weibo") {
    drawFriendsMark(btnFb.face, rgb(0x4a7dff));
    drawBirdMark(btnTw.face, kCyan);
    drawNoteMark(btnWb.face, kPink);
    for (LobbyBtnArt* b : {&btnFb, &btnTw, &btnWb}) {
        b->txtBox.size = 20;
        addChild(*b);
    }
    addLabel("G", 1);
    addLabel("I", 2);
    addFrameScript(1, [this] { stop(); });
    showFrame(1);
}

void SharePanelArt::showFrame(int frame) {
    // Android offers two choices, iOS three.
    const bool three = frame == 2;
    // Two buttons stand at -100 and 100, three at -170, 0 and 170, so either row is centred. The
    // third keeps its place while hidden.
    btnWb.visible = three;
    btnFb.x = three ? -170 : -100;
    btnTw.x = three ? 0 : 100;
    btnWb.x = 170;
}

BubbleSNSArt::BubbleSNSArt()
    : eng::Clip(17),
      txtDesc(26, kInk, eng::Align::Left),
      btnPost(52, kLime, ""),
      btnClose(30, kPink, "") {
    roundRect(bubble_, rgb(0x29e7ff), -290, -120, 580, 220, 30);
    roundRect(bubble_, kPanel, -286, -116, 572, 212, 28);
    // The tail points down at the share button.
    bubble_.polygon(rgb(0x29e7ff), {{60, 98}, {110, 98}, {100, 140}});
    bubble_.polygon(kPanel, {{66, 94}, {104, 94}, {97, 128}});
    addChild(bubble_);
    mc.y = -34;
    addChild(mc);
    // The post editor sits over the whole bubble area.
    // It ends above the four buttons of the result, which stay in sight.
    roundRect(editorPanel_, kCyan, -320, -620, 640, 760, 34);
    roundRect(editorPanel_, kPanel, -314, -614, 628, 748, 30);
    editor.addChild(editorPanel_);
    // The shared picture is 720 x 800, shown at half size.
    photoFrame_.rect(kNight, -184, -596, 368, 408);
    editor.addChild(photoFrame_);
    photoCase.x = -180;
    photoCase.y = -592;
    photoCase.scaleX = photoCase.scaleY = 0.5f;
    editor.addChild(photoCase);
    roundRect(txtDescBack, kNight, -280, -170, 560, 140, 16);
    editor.addChild(txtDescBack);
    addText(editor, txtDesc, -262, -158);
    txtDesc.box = eng::Rect{-18, -12, 542, 128};  // the whole of txtDescBack
    btnPost.x = 80;
    btnPost.y = 60;
    btnPost.face.polygon(kLime, {{-18, -18}, {22, 0}, {-18, 18}, {-10, 0}});
    btnPost.txtBox.size = 24;
    btnPost.txtBox.x = 70;
    btnPost.txtBox.y = -14;
    btnPost.txtBox.align = eng::Align::Left;
    editor.addChild(btnPost);
    btnClose.x = 280;
    btnClose.y = -580;
    btnClose.face.rect(kPink, -14, -3, 28, 6);
    btnClose.face.rect(kPink, -3, -14, 6, 28);
    btnClose.face.rotation = 45;
    editor.addChild(btnClose);
    addChild(editor);
    addLabel("ON", 2);
    addLabel("READY", 16);
    addLabel("POPUP_FB", 17);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(16, [this] { stop(); });
    showFrame(1);
}

void BubbleSNSArt::showFrame(int frame) {
    visible = frame > 1;
    const bool editing = frame == 17;
    bubble_.visible = mc.visible = !editing;
    editor.visible = editing;
    const float t = editing ? 1 : ease(frame, 2, 16);
    // The bubble grows from half size and clear at frame 2 to full size and opaque at frame 16.
    // The editor appears at full size at once.
    scaleX = scaleY = 0.5f + 0.5f * t;
    alpha = t;
}

LobbyArt::LobbyArt()
    : eng::Clip(60),
      btnLB("RANK", false),
      btnACH("MISSION", true),
      btnAD(46, kPink, "GAMES"),
      btnSetting(46, kMuted, "SETTING"),
      btnHome(58, kCyan, "HOME"),
      btnRestart(58, kLime, "RETRY"),
      btnShare(58, kPink, "SHARE"),
      btnReview(58, kAmber, "REVIEW") {
    // Lobby half: logo and small buttons on top, carousel and info in the middle (the
    // runner stands below them on the rim), the entries at the bottom.
    mcLogo.x = 360;
    mcLogo.y = 24;
    lobbyHalf_.addChild(mcLogo);
    btnSetting.x = 64;
    btnSetting.y = 70;
    btnLB.x = 64;
    btnLB.y = 200;
    btnAD.x = 656;
    btnAD.y = 70;
    btnACH.x = 656;
    btnACH.y = 200;
    btnSetting.face.ring(kMuted, 0, 0, 18, 9, 8);
    btnAD.face.polygon(kPink, {{0, -20},
                               {6, -6},
                               {20, -6},
                               {9, 3},
                               {13, 18},
                               {0, 9},
                               {-13, 18},
                               {-9, 3},
                               {-20, -6},
                               {-6, -6}});
    for (LobbyBtnArt* b : {&btnSetting, &btnAD}) b->txtBox.size = 20;
    for (eng::DisplayObject* b :
         std::initializer_list<eng::DisplayObject*>{&btnSetting, &btnLB, &btnAD, &btnACH})
        lobbyHalf_.addChild(*b);
    listCase.x = 360;
    listCase.y = 470;
    lobbyHalf_.addChild(listCase);
    infoBox.x = 360;
    infoBox.y = 570;
    lobbyHalf_.addChild(infoBox);
    btnStart.x = 360;
    btnStart.y = 1150;
    lobbyHalf_.addChild(btnStart);
    btnMini.x = 618;
    btnMini.y = 1150;
    lobbyHalf_.addChild(btnMini);
    addChild(lobbyHalf_);

    // Result half: a panel behind the head-up display's score, tapes, the stamp, the four
    // buttons and the share bubble over them.
    // The stopped tunnel is dimmed behind the result.
    resultPanel_.rect(rgb(0x0b0d1a, 150), 0, 0, 720, 1280);
    resultHalf_.addChild(resultPanel_);
    roundRect(resultFrame, rgb(0xff3d9a, 160), 56, 130, 608, 290, 34);
    roundRect(resultFrame, rgb(0x0b0d1a, 230), 62, 136, 596, 278, 30);
    resultHalf_.addChild(resultFrame);
    const eng::Color tapeColors[3] = {kCyan, kLime, kAmber};
    const float tapeX[3] = {110, 610, 360}, tapeY[3] = {140, 140, 420}, tapeRot[3] = {-30, 30, 0};
    for (size_t i = 0; i < 3; ++i) {
        eng::Shape& t = mcTapes[i];
        t.rect(eng::Color{tapeColors[i].r, tapeColors[i].g, tapeColors[i].b, 200}, -90, -16, 180,
               32);
        t.x = tapeX[i];
        t.y = tapeY[i];
        t.rotation = tapeRot[i];
        t.name = "mcTape" + std::to_string(i + 1);
        resultHalf_.addChild(t);
    }
    mcStamp.x = 566;
    mcStamp.y = 480;
    mcStamp.gotoAndStop(1);
    resultHalf_.addChild(mcStamp);
    const float rowX[4] = {108, 276, 444, 612};
    LobbyBtnArt* row[4] = {&btnHome, &btnRestart, &btnShare, &btnReview};
    btnHome.face.polygon(kCyan,
                         {{0, -24}, {24, 0}, {16, 0}, {16, 22}, {-16, 22}, {-16, 0}, {-24, 0}});
    btnRestart.face.ring(kLime, 0, 0, 22, 14, 24);
    btnRestart.face.polygon(kLime, {{14, -30}, {30, -14}, {10, -10}});
    btnShare.face.circle(kPink, -14, 0, 8);
    btnShare.face.circle(kPink, 14, -14, 8);
    btnShare.face.circle(kPink, 14, 14, 8);
    btnShare.face.polygon(kPink, {{-14, -3}, {14, -17}, {14, -11}, {-14, 3}});
    btnShare.face.polygon(kPink, {{-14, -3}, {14, 11}, {14, 17}, {-14, 3}});
    btnReview.face.polygon(kAmber, {{0, -24},
                                    {7, -8},
                                    {24, -8},
                                    {10, 4},
                                    {15, 22},
                                    {0, 12},
                                    {-15, 22},
                                    {-10, 4},
                                    {-24, -8},
                                    {-7, -8}});
    for (int i = 0; i < 4; ++i) {
        row[i]->x = rowX[i];
        row[i]->y = 1120;
        resultHalf_.addChild(*row[i]);
    }
    mcBubbleSNS.x = 360;
    mcBubbleSNS.y = 900;
    mcBubbleSNS.gotoAndStop(1);
    resultHalf_.addChild(mcBubbleSNS);
    addChild(resultHalf_);

    addLabel("ON_LOBBY", 2);
    addLabel("OFF_LOBBY", 15);
    addLabel("READY_RESULT", 26);
    addLabel("ON_RESULT", 27);
    addLabel("OFF_RESULT", 39);
    showFrame(1);
}

void LobbyArt::showFrame(int frame) {
    // The ranges do not overlap: frame 1 shows neither half, 2 to 25 the lobby, and from 26 on the
    // result.
    lobbyHalf_.visible = frame >= 2 && frame <= 25;
    resultHalf_.visible = frame >= 26;
    if (lobbyHalf_.visible) {
        // The halves slide in from below and fade out.
        const float in = ease(frame, 1, 14);
        // The curve counts from frame 14, one before the label, so frame 15 already moves: 1/11 of
        // the span gives about 0.17.
        const float out = frame >= 15 ? ease(frame, 14, 25) : 0;
        // The half comes up from 160 below, rests at 0 at frame 14 and sinks to 120 by frame 25.
        // The alpha is a product, so it reaches 0 there as well.
        lobbyHalf_.y = (1 - in) * 160 + out * 120;
        lobbyHalf_.alpha = in * (1 - out);
    }
    if (resultHalf_.visible) {
        // Frame 26 gives 0, so the result half is in place but fully clear and 200 units low,
        // ready for "ON_RESULT" to bring it in by frame 38.
        const float in = frame <= 26 ? 0 : ease(frame, 26, 38);
        // The way out takes until frame 60, about twice as long as the way in.
        const float out = frame >= 39 ? ease(frame, 38, 60) : 0;
        resultHalf_.y = (1 - in) * 200 + out * 160;
        resultHalf_.alpha = in * (1 - out);
    }
}

}  // namespace art
