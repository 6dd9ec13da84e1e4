#include "art/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/StageArt.h"
#include "engine/ArtRegistry.h"

namespace art {

using namespace palette;

namespace {

constexpr float kTau = float(2 * M_PI);

// 0 at frame a, 1 at frame b, held outside.
float ramp(int frame, int a, int b) {
    // The casts come before the division, as integer division would give only whole steps. b must
    // differ from a. For example ramp(7, 2, 12) is 5 / 10 = 0.5, and frame 1 gives 0 through the
    // clamp.
    return std::clamp(float(frame - a) / float(b - a), 0.0f, 1.0f);
}
// A cubic curve for t in 0..1: halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875 of the
// way.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

// An overlay never takes a press from what lies under it.
void passPresses(eng::Clip& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
}

// At `frame` the clip leaves the display and goes back to rest.
void leaveAt(eng::Clip& c, int frame) {
    // The script keeps a reference to the clip, so the clip must stay at the same address for as
    // long as the script can run.
    c.addFrameScript(frame, [&c] {
        // A clip that has no parent at this point skips the removal but still goes back to rest.
        if (eng::Container* p = c.parent()) p->removeChild(c);
        c.gotoAndStop(1);
    });
}

// h is the full height of the bolt and x, y its middle: h = 40 gives k = 1 and points from y - 20
// to y + 20, and the battery's h = 38 gives k = 0.95 and 19 each way.
void lightning(eng::Shape& s, eng::Color c, float x, float y, float h) {
    const float k = h / 40;
    s.polygon(c, {{x + 6 * k, y - 20 * k},
                  {x - 8 * k, y + 2 * k},
                  {x - 1 * k, y + 2 * k},
                  {x - 6 * k, y + 20 * k},
                  {x + 9 * k, y - 4 * k},
                  {x + 2 * k, y - 4 * k}});
}

}  // namespace

// The blobs are drawn around the origin so that the puff grows and turns about its middle. Two of
// them sit off centre, which is what makes the turn visible. No label and no last-frame script are
// set here, so whoever plays the puff also ends it.
SmokeArt::SmokeArt() : eng::Clip(12) {
    puff_.circle(withAlpha(kCyan, 60), 0, 0, 38, 24);
    puff_.circle(withAlpha(kInk, 90), -8, 4, 24, 20);
    puff_.circle(withAlpha(kInk, 150), 6, -4, 12, 16);
    addChild(puff_);
    passPresses(*this);
    showFrame(1);
}

// The puff starts at half size and alpha 0.95. At frame 7, t is 0.5, so the scale is 0.5 + 1.3 *
// 0.875, about 1.64, and the alpha 0.475. At frame 12 it is 1.8 times its size and fully faded.
void SmokeArt::showFrame(int frame) {
    puff_.visible = frame > 1;
    const float t = ramp(frame, 2, 12);
    puff_.scaleX = puff_.scaleY = 0.5f + 1.3f * easeOut(t);
    puff_.alpha = 0.95f * (1 - t);
    puff_.rotation = 90 * t;
}

EffRing::EffRing() : eng::Clip(12) {
    flash_.circle(withAlpha(kInk, 50), 0, 0, 320, 64);
    wave_.ring(kCyan, 0, 0, 336, 312, 72);
    wave_.ring(kInk, 0, 0, 324, 316, 72);
    echo_.ring(kPink, 0, 0, 330, 318, 72);
    {
        eng::Shape::Path& p = streaks_.beginPath(withAlpha(kInk, 200));
        for (int k = 0; k < 24; ++k) {
            const float a = kTau * float(k) / 24;
            // Each streak narrows outwards: 0.012 rad each side at radius 340 is about 8 units
            // wide, 0.004 rad at radius 400 about 3.
            const eng::Vec2 q[4] = {eng::Shape::arcPoint(0, 0, 340, a - 0.012f),
                                    eng::Shape::arcPoint(0, 0, 340, a + 0.012f),
                                    eng::Shape::arcPoint(0, 0, 400, a + 0.004f),
                                    eng::Shape::arcPoint(0, 0, 400, a - 0.004f)};
            streaks_.addContour(p, q, 4);
        }
    }
    // The order of adding is the order of drawing, so the flash lies lowest and the streaks on
    // top.
    for (eng::Shape* s : {&flash_, &echo_, &wave_, &streaks_}) addChild(*s);
    addLabel("ON", 2);
    leaveAt(*this, 12);
    passPresses(*this);
    // Puts the new clip into its resting look before any frame has played. It has to follow the
    // drawing and adding of the parts, and inside a constructor the call reaches this class's own
    // showFrame.
    showFrame(1);
}

void EffRing::showFrame(int frame) {
    const bool on = frame > 1;
    const float t = ramp(frame, 2, 12), te = ramp(frame, 4, 12);
    flash_.visible = on;
    flash_.alpha = strength * std::max(0.0f, 1 - 3 * t);
    wave_.visible = streaks_.visible = on;
    wave_.scaleX = wave_.scaleY = 1 + 1.4f * easeOut(t);
    wave_.alpha = strength * (1 - t);
    streaks_.scaleX = streaks_.scaleY = 1 + 1.9f * easeOut(t);
    streaks_.alpha = strength * (1 - t);
    echo_.visible = on && frame >= 4;
    echo_.scaleX = echo_.scaleY = 1 + 0.9f * easeOut(te);
    echo_.alpha = strength * 0.9f * (1 - te);
}

EffBoom::EffBoom() : eng::Clip(18) {
    shock_.ring(kInk, 0, 0, 100, 88, 48);
    // A star of 12 tips: odd points lie at radius 72, even ones further out at 128, 156 or 142 in
    // turn (i = 0, 2, 4), which makes the flames uneven. The lambda is called on the spot to build
    // the list.
    fire_.polygon(kAmber, [] {
        std::vector<eng::Vec2> pts;
        for (int i = 0; i < 24; ++i)
            pts.push_back(eng::Shape::arcPoint(0, 0, i % 2 ? 72.0f : 128.0f + float(i % 3) * 14,
                                               kTau * float(i) / 24));
        return pts;
    }());
    // A smaller star of 8 tips, radius 88 and 44, in the same shape. Drawn second, it covers the
    // middle of the amber one and turns and fades with it.
    fire_.polygon(kPink, [] {
        std::vector<eng::Vec2> pts;
        for (int i = 0; i < 16; ++i)
            pts.push_back(eng::Shape::arcPoint(0, 0, i % 2 ? 44.0f : 88.0f, kTau * float(i) / 16));
        return pts;
    }());
    core_.circle(kInk, 0, 0, 56, 32);
    addChild(shock_);
    addChild(fire_);
    addChild(core_);
    const eng::Color shardColors[3] = {kPink, kAmber, kCyan};
    for (int i = 0; i < kShards; ++i) {
        eng::Shape& s = shards_[i];
        s.polygon(shardColors[i % 3], {{0, -18}, {9, 10}, {-9, 10}});
        addChild(s);
    }
    addLabel("ON", 2);
    leaveAt(*this, 18);
    passPresses(*this);
    showFrame(1);
}

// The position is set before the jump, so the first visible frame is already in place. Adding the
// clip to a parent is left to the caller, and since leaveAt removes it at the end, that is needed
// again for another showing.
void EffBoom::init(float getX, float getY) {
    x = getX;
    y = getY;
    gotoAndPlay("ON");
}

void EffBoom::showFrame(int frame) {
    const bool on = frame > 1;
    const float t = ramp(frame, 2, 18), e = easeOut(t);
    core_.visible = fire_.visible = shock_.visible = on;
    // The core reaches its full 1.8 scale at t = 0.25, which is frame 6, and then only fades. Its
    // alpha is 0 from frame 9 on.
    core_.scaleX = core_.scaleY = 0.4f + 1.4f * std::min(1.0f, t * 4);
    core_.alpha = std::max(0.0f, 1 - t * 2.5f);
    fire_.scaleX = fire_.scaleY = 0.5f + 1.2f * e;
    fire_.rotation = 50 * t;
    // The square keeps the fire bright for longer than the shock ring: at t = 0.5 it still has
    // alpha 0.75 against the ring's 0.5.
    fire_.alpha = 1 - t * t;
    shock_.scaleX = shock_.scaleY = 0.6f + 2.8f * e;
    shock_.alpha = 1 - t;
    for (int i = 0; i < kShards; ++i) {
        eng::Shape& s = shards_[i];
        // Odd shards are turned on by 0.3 of a step, so the gaps alternate between 39 and 21
        // degrees instead of an even 30.
        const float a = kTau * (float(i) + 0.3f * float(i % 2)) / kShards;
        // Four reaches, from 0.75 to 1 of the full distance, repeat around the circle. The shards
        // start 37.5 to 50 units out and end 217.5 to 290 out.
        const float d = (50 + 240 * e) * (0.75f + 0.25f * float(i % 4) / 3);
        const eng::Vec2 at = eng::Shape::arcPoint(0, 0, d, a);
        s.visible = on;
        s.x = at.x;
        s.y = at.y;
        // The i * 47 gives each shard its own starting angle; all of them then make one and a half
        // turns.
        s.rotation = float(i * 47) + 540 * t;
        s.alpha = 1 - t;
    }
}

EffGetBA::EffGetBA() : eng::Clip(16) {
    burst_.ring(kLime, 0, 0, 60, 50, 40);
    {
        eng::Shape::Path& p = burst_.beginPath(withAlpha(kLime, 200));
        for (int k = 0; k < 8; ++k) {
            const float a = kTau * float(k) / 8;
            // A spike with its base on radius 70, just outside the ring's 60, and its tip at 104.
            const eng::Vec2 q[3] = {eng::Shape::arcPoint(0, 0, 70, a - 0.08f),
                                    eng::Shape::arcPoint(0, 0, 70, a + 0.08f),
                                    eng::Shape::arcPoint(0, 0, 104, a)};
            burst_.addContour(p, q, 3);
        }
    }
    roundRect(icon_, kLime, -18, -28, 36, 56, 8);
    icon_.rect(kLime, -8, -36, 16, 10);
    lightning(icon_, kNight, 0, 0, 38);
    // The plus of a gain.
    icon_.rect(kInk, 26, -30, 26, 8);
    icon_.rect(kInk, 35, -39, 8, 26);
    addChild(burst_);
    addChild(icon_);
    // This clip only rewinds instead of using leaveAt, so it keeps its place on the display and
    // can be played again without being added again.
    addFrameScript(16, [this] { gotoAndStop(1); });
    passPresses(*this);
    showFrame(1);
}

void EffGetBA::showFrame(int frame) {
    const bool on = frame > 1;
    const float t = ramp(frame, 2, 16);
    burst_.visible = icon_.visible = on;
    burst_.scaleX = burst_.scaleY = 0.4f + 1.4f * easeOut(t);
    burst_.alpha = 1 - t;
    icon_.y = -80 * easeOut(t);
    // A pop: 0.6 at frame 2, about 1.03 at frame 4 and 1.16 at frame 5, then a slow return to 1 at
    // frame 16.
    icon_.scaleX = icon_.scaleY = t < 0.2f ? 0.6f + 3 * t : 1.2f - 0.2f * t;
    // Opaque up to frame 10, then down to 0 over the last 40 % of the motion. Dividing by 0.4
    // makes the fade start from 1.
    icon_.alpha = t < 0.6f ? 1 : (1 - t) / 0.4f;
}

EffTxtMissionSuccess::EffTxtMissionSuccess() : eng::Clip(80), title_(52, kLime) {
    // Narrow enough at y 360 to leave the wave's name above it in sight.
    glow_.rect(withAlpha(kLime, 40), -360, -50, 720, 100);
    band_.rect(withAlpha(kNight, 220), -360, -46, 720, 92);
    band_.rect(kLime, -360, -52, 720, 6);
    band_.rect(kLime, -360, 46, 720, 6);
    for (int i = 0; i < 3; ++i) {  // the stripes stop short of the title
        const float sx = -360.0f + float(i) * 26;
        band_.polygon(withAlpha(kLime, 120),
                      {{sx, -46}, {sx + 12, -46}, {sx + 2, 46}, {sx - 10, 46}});
        band_.polygon(withAlpha(kLime, 120),
                      {{-sx, -46}, {-sx - 12, -46}, {-sx - 2, 46}, {-sx + 10, 46}});
    }
    addChild(glow_);
    addChild(band_);
    title_.bold = true;
    addWords(*this, title_, 0, -31, "MISSION SUCCESS", 560);
    addLabel("ON", 2);
    leaveAt(*this, 80);
    passPresses(*this);
    showFrame(1);
}

void EffTxtMissionSuccess::showFrame(int frame) {
    const bool on = frame > 1;
    const float in = easeOut(ramp(frame, 2, 10)), out = ramp(frame, 66, 80);
    glow_.visible = band_.visible = title_.visible = on;
    // The band opens from its middle line by frame 10, holds, and closes to nothing between frames
    // 66 and 80.
    band_.scaleY = in * (1 - out);
    // Taking the band's scale as a factor lets the glow swell by 15 % either way and still open
    // and close with the band.
    glow_.scaleY = band_.scaleY * (1 + 0.15f * std::sin(float(frame) * 0.5f));
    glow_.alpha = 0.6f + 0.4f * std::sin(float(frame) * 0.35f);
    const float pop = 1 + 0.4f * (1 - easeOut(ramp(frame, 2, 12)));
    title_.scaleX = title_.scaleY = pop;
    // Multiplying the offset by pop keeps the title centred while it shrinks: the point 31 units
    // down in the title stays on y 0 at every scale. At pop = 1.4 the offset is -43.4.
    title_.y = -31 * pop - 8 * out;  // a short rise: the wave name is just above
    title_.alpha = ramp(frame, 2, 7) * (1 - out);
}

EffLight::EffLight() : eng::Clip(71) {
    // Every shape starts beyond the open middle and only grows outwards from there.
    constexpr float r0 = kOpenRadius + 10;
    {
        eng::Shape::Path& p = rays_.beginPath(withAlpha(kAmber, 90));
        for (int k = 0; k < 16; ++k) {
            const float a = kTau * float(k) / 16;
            const float r = k % 2 ? r0 + 130 : r0 + 230;
            const eng::Vec2 q[4] = {eng::Shape::arcPoint(0, 0, r0, a - 0.03f),
                                    eng::Shape::arcPoint(0, 0, r, a - 0.09f),
                                    eng::Shape::arcPoint(0, 0, r, a + 0.09f),
                                    eng::Shape::arcPoint(0, 0, r0, a + 0.03f)};
            rays_.addContour(p, q, 4);
        }
    }
    glow_.ring(withAlpha(kAmber, 70), 0, 0, r0 + 40, r0, 96);
    glow_.ring(withAlpha(kInk, 150), 0, 0, r0 + 14, r0 + 4, 96);
    for (int k = 0; k < 8; ++k) {
        const eng::Vec2 c = eng::Shape::arcPoint(0, 0, r0 + 70, kTau * (float(k) + 0.5f) / 8);
        sparks_.polygon(kInk, {{c.x, c.y - 18}, {c.x + 6, c.y}, {c.x, c.y + 18}, {c.x - 6, c.y}});
        sparks_.polygon(kInk, {{c.x - 18, c.y}, {c.x, c.y - 6}, {c.x + 18, c.y}, {c.x, c.y + 6}});
    }
    addChild(rays_);
    addChild(glow_);
    addChild(sparks_);
    addLabel("ON", 2);
    leaveAt(*this, 71);
    passPresses(*this);
    showFrame(1);
}

void EffLight::showFrame(int frame) {
    const bool on = frame > 1;
    const float in = easeOut(ramp(frame, 2, 12)), out = ramp(frame, 52, 71);
    rays_.visible = glow_.visible = sparks_.visible = on;
    rays_.scaleX = rays_.scaleY = 1 + 0.25f * in;
    rays_.rotation = 2.5f * float(frame);
    rays_.alpha = strength * in * (1 - out);
    glow_.scaleX = glow_.scaleY = 1 + 0.06f * in * (1 + std::sin(float(frame) * 0.6f));
    glow_.alpha = strength * in * (1 - out);
    sparks_.rotation = -1.5f * float(frame);
    sparks_.scaleX = sparks_.scaleY = 1 + 0.08f * (1 + std::sin(float(frame) * 0.9f));
    sparks_.alpha = strength * in * (1 - out);
}

Popup_Guide::Popup_Guide() : eng::Clip(82), holdL_(30, kCyan), holdR_(30, kCyan) {
    // The steering buttons stand 230 to each side of the guide's origin.
    pulseL_.ring(kInk, 0, 0, 112, 102, 48);
    pulseL_.x = -230;
    pulseR_.ring(kInk, 0, 0, 112, 102, 48);
    pulseR_.x = 230;
    for (float side : {-1.0f, 1.0f}) {
        // Chevrons pointing the way the runner swings.
        for (int i = 0; i < 3; ++i) {
            const float cx = side * (180 + float(i) * 34);
            const eng::Color c = withAlpha(kCyan, 120 + i * 60);
            arrows_.polygon(c, {{cx, -190},
                                {cx + side * 22, -166},
                                {cx, -142},
                                {cx - side * 10, -142},
                                {cx + side * 12, -166},
                                {cx - side * 10, -190}});
        }
        // A fingertip on the button.
        hands_.circle(withAlpha(kInk, 210), side * 230, 0, 26, 24);
        hands_.ring(kCyan, side * 230, 0, 34, 28, 32);
    }
    addChild(pulseL_);
    addChild(pulseR_);
    addChild(arrows_);
    addChild(hands_);
    holdL_.bold = holdR_.bold = true;
    addWords(*this, holdL_, -230, 108, "HOLD LEFT", 240);
    addWords(*this, holdR_, 230, 108, "HOLD RIGHT", 240);
    addLabel("ON", 2);
    leaveAt(*this, 82);
    passPresses(*this);
    showFrame(1);
}

// Applies the flag at once by showing the current frame again, without waiting for the next frame.
// Repeating a call with the same value changes nothing.
void Popup_Guide::setShaded(bool shaded) {
    shaded_ = shaded;
    showFrame(currentFrame());
}

void Popup_Guide::showFrame(int frame) {
    const bool on = frame > 1;
    visible = on;
    // What the pause panel's shade leaves of the art beneath it.
    const float shade = shaded_ ? 1 - float(kShade.a) / 255 : 1;
    // The shade multiplies the fades instead of replacing them, so shading in the middle of a fade
    // causes no jump to full strength. The hint fades in over frames 2 to 10 and out over 70 to
    // 82.
    alpha = shade * ramp(frame, 2, 10) * (1 - ramp(frame, 70, 82));
    // A 20-frame cycle: 0 at frame 2, 0.95 at frame 21, 0 again at frame 22. Frame 1 gives a
    // slightly negative phase, which is not seen because the clip is hidden there.
    const float phase = float((frame - 2) % 20) / 20;
    for (eng::Shape* p : {&pulseL_, &pulseR_}) {
        p->scaleX = p->scaleY = 1 + 0.25f * phase;
        p->alpha = 1 - phase;
    }
    hands_.y = -8 * std::abs(std::sin(float(frame) * 0.16f));
    arrows_.alpha = 0.5f + 0.5f * std::sin(float(frame) * 0.3f);
}

// Title i belongs to frame i + 1 and label W(i + 1), so texts, labels and stage palettes must keep
// the same order. There is no hidden frame; TransBgArt shows and hides the whole clip.
WaveTitleArt::WaveTitleArt() : eng::Clip(5) {
    static constexpr const char* kTexts[5] = {"WAVE 1", "WAVE 2", "WAVE 3", "WAVE 4", "INFINITE"};
    static constexpr const char* kLabels[5] = {"W1", "W2", "W3", "W4", "W5"};
    for (int i = 0; i < 5; ++i) {
        eng::TextField& t = titles_[i];
        t.size = 112;
        t.color = stagePalette(i + 1).ringEdge;
        t.bold = true;
        addText(*this, t, 0, -68, kTexts[i]);
        addLabel(kLabels[i], i + 1);
    }
    showFrame(1);
}

void WaveTitleArt::showFrame(int frame) {
    for (int i = 0; i < 5; ++i) titles_[i].visible = i + 1 == frame;
}

TransBgArt::TransBgArt() : eng::Clip(106), next_(34, kInk) {
    const eng::Color panel = eng::Color::rgb(0x0b0d1a, 250);
    top_.rect(panel, 0, 0, 720, 640);
    bottom_.rect(panel, 0, 640, 720, 640);
    // Diagonal stripes on the shutters, and neon edges where they meet.
    for (int i = -4; i < 12; ++i) {
        const float sx = float(i) * 80;
        top_.polygon(withAlpha(kCyan, 22),
                     {{sx, 0}, {sx + 36, 0}, {sx + 196, 610}, {sx + 160, 610}});
        bottom_.polygon(withAlpha(kPink, 22),
                        {{sx + 160, 670}, {sx + 196, 670}, {sx + 36, 1280}, {sx, 1280}});
    }
    top_.rect(kCyan, 0, 620, 720, 12);
    top_.rect(withAlpha(kCyan, 90), 0, 604, 720, 10);
    bottom_.rect(kPink, 0, 648, 720, 12);
    bottom_.rect(withAlpha(kPink, 90), 0, 666, 720, 10);

    titleBand_.rect(withAlpha(kNight, 255), -360, -120, 720, 240);
    titleBand_.rect(kInk, -360, -124, 720, 6);
    titleBand_.rect(kInk, -360, 118, 720, 6);
    titleBand_.x = 360;
    titleBand_.y = 640;
    sweep_.polygon(withAlpha(kInk, 150), {{-40, -118}, {0, -118}, {-40, 118}, {-80, 118}});
    sweep_.y = 640;
    addChild(top_);
    addChild(bottom_);
    addChild(titleBand_);
    addChild(sweep_);
    next_.bold = true;
    addWords(*this, next_, 360, 640 - 106, "GET READY", 660);
    mc.x = 360;
    mc.y = 640;
    addChild(mc);
    addLabel("ON", 2);
    passPresses(*this);
    showFrame(1);
}

void TransBgArt::showFrame(int frame) {
    const bool on = frame > 1;
    top_.visible = bottom_.visible = on;
    // Closed from frame 22 to 94: the stage changes unseen behind the shutters.
    const float shut = easeOut(ramp(frame, 2, 22)) * (1 - ramp(frame, 94, 106));
    // With shut = 0 each shutter is a full 640 units outside its half; with shut = 1 both offsets
    // are 0 and the edges meet at y 640.
    top_.y = -640 * (1 - shut);
    bottom_.y = 640 * (1 - shut);
    // The band waits until frame 18, when the shutters are nearly closed, and is folded away by
    // frame 98, while they open.
    const float band = easeOut(ramp(frame, 18, 28)) * (1 - ramp(frame, 90, 98));
    titleBand_.visible = on && band > 0;
    titleBand_.scaleY = band;
    mc.visible = on && frame >= 20 && frame < 96;
    const float pop = 1 + 0.7f * (1 - easeOut(ramp(frame, 20, 30)));
    // The title lands from 1.7 times its size by frame 30 and shrinks to nothing by frame 96, the
    // frame at which it is also switched off.
    mc.scaleX = mc.scaleY = pop * (1 - ramp(frame, 90, 96));
    mc.alpha = ramp(frame, 20, 25);
    next_.visible = on && frame >= 30 && frame < 92;
    next_.alpha = ramp(frame, 30, 38);
    const float s = ramp(frame, 32, 58);
    sweep_.visible = on && s > 0 && s < 1;
    // At -80 the slanted bar lies just left of the screen and at 800 just right of it, so it
    // enters and leaves without a jump. It is shown from frame 33 to 57 and is in the middle, x =
    // 360, at frame 45.
    sweep_.x = -80 + 880 * s;
}

namespace {
// These constants are not referred to again here; they serve through what their constructors do
// with the class and its name. SmokeArt, WaveTitleArt and TransBgArt have no entry.
const eng::ArtClass<EffRing> kRing("EffRing");
const eng::ArtClass<EffBoom> kBoom("EffBoom");
const eng::ArtClass<EffGetBA> kGetBA("EffGetBA");
const eng::ArtClass<EffTxtMissionSuccess> kMission("EffTxtMissionSuccess");
const eng::ArtClass<EffLight> kLight("EffLight");
const eng::ArtClass<Popup_Guide> kGuide("Popup_Guide");
}  // namespace

}  // namespace art
