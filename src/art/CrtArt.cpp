#include "art/CrtArt.h"

#include <algorithm>
#include <cmath>

#include "core/Roster.h"

namespace art {

namespace {

constexpr float kPi = float(M_PI);
constexpr float kCentreY = -70;  // the body's centre above the feet
constexpr float kHipY = 8;       // in the figure's units (origin at the body's centre)
constexpr float kNeckY = -44;
constexpr float kShoulderY = -36;

eng::Color rgb(uint32_t hex, uint8_t a = 255) {
    return eng::Color::rgb(hex, a);
}

// Each slot's colours and build.
struct Kit {
    // suit colours the torso, limb the arms and legs, trim the feet, hands and accents, and fx the
    // effects and the afterimage.
    eng::Color suit, limb, trim, fx;
    // Torso width in figure units; the arms and some gear are placed from its half.
    float bodyW;
};

const Kit kKits[kRosterSize] = {
    {rgb(0x262b52), rgb(0x1a1d3a), palette::kCyan, palette::kCyan, 46},   // 0: the "?"
    {palette::kCyan, rgb(0x10306b), palette::kPink, palette::kCyan, 42},  // 1: headband
    {rgb(0x5b8cff), rgb(0x23366e), rgb(0xc9d4ff), palette::kCyan, 48},    // 2: knight
    {rgb(0xff7a2e), rgb(0x4a1d05), rgb(0xffe23d), palette::kAmber, 38},   // 3: sprinter
    {rgb(0x7a5cff), rgb(0x24124d), rgb(0xff2e4d), rgb(0xd6c8ff), 40},     // 4: ninja
    {palette::kAmber, rgb(0x6b4a00), rgb(0xb3122e), rgb(0xffe27a), 60},   // 5: gold guard
    {rgb(0xff2e4d), rgb(0x3d0812), rgb(0xc9d4ff), palette::kAmber, 44},   // 6: rocket
    {rgb(0x1de9b6), rgb(0x0b4a3f), palette::kInk, rgb(0x1de9b6), 46},     // 7: clockwork
    {palette::kPink, rgb(0x4d0b2a), rgb(0xfff1c9), rgb(0xff8fc4), 56},    // 8: bull
    {palette::kLime, rgb(0x2f5a0b), rgb(0x2f7a1b), palette::kLime, 44},   // 9: turtle
    {rgb(0xb45cff), rgb(0x2e0f4d), palette::kAmber, rgb(0xd9a6ff), 44},   // 10: wizard
    {rgb(0xfff23d), rgb(0x3b3b78), rgb(0xfff23d), rgb(0xfff23d), 42},     // 11: volt
    {palette::kInk, rgb(0xc9c9e6), rgb(0xd63dff), rgb(0xd63dff), 40},     // 12: phantom
};

// A four-pointed sparkle.
void sparkle(eng::Shape& s, eng::Color c, float x, float y, float r) {
    // Tips at distance r alternate with notches at 0.3 r on both axes: r = 10 puts the notches at
    // 3, which gives the thin points.
    const float w = r * 0.3f;
    s.polygon(c, {{x, y - r},
                  {x + w, y - w},
                  {x + r, y},
                  {x + w, y + w},
                  {x, y + r},
                  {x - w, y + w},
                  {x - r, y},
                  {x - w, y - w}});
}

}  // namespace

// Odd slots fall to the right and even ones to the left. The direction uses the slot as passed,
// while the build clamps it to the table's range. The first pose hides the effects, which build
// leaves visible.
CrtArt::CrtArt(int slot) : tumbleDir_(slot % 2 ? 1.0f : -1.0f) {
    build(std::clamp(slot, 0, 12));
    pose(CrtMove::Rest, 0, 1);
}

// Meant to run once, since every call would draw onto the same shapes again. The addChild order
// sets the layers: legs, body, arms, gear, tail, head, then effects.
void CrtArt::build(int slot) {
    const Kit& k = kKits[slot];
    const float w = k.bodyW;

    // Legs hang from the hips; shortening one lifts its foot.
    for (eng::Shape* leg : {&legL_, &legR_}) {
        // The leg is drawn downward from its own origin, so scaling and turning work from the hip.
        // The foot ends at 62; with the hip at 8 and the figure at -70 it lands on 0, the ground.
        leg->rect(k.limb, -7, 0, 14, 54);
        roundRect(*leg, k.trim, -10, 50, 20, 12, 5);
        leg->y = kHipY;
        figure_.addChild(*leg);
    }
    legL_.x = -12;
    legR_.x = 12;

    // Three units larger than the torso on every side and drawn first, so it shows as a rim round
    // the suit.
    if (slot == 0) roundRect(body_, k.trim, -w / 2 - 3, -45, w + 6, 60, 14);
    roundRect(body_, k.suit, -w / 2, -42, w, 54, 12);
    figure_.addChild(body_);

    for (eng::Shape* arm : {&armL_, &armR_}) {
        // Like the legs, an arm hangs from its own origin, which makes the shoulder its pivot.
        roundRect(*arm, k.limb, -5, 0, 10, 40, 5);
        arm->circle(k.trim, 0, 42, 6, 16);
        arm->y = kShoulderY;
        figure_.addChild(*arm);
    }
    // Just outside the torso: a width of 46 puts the arms at -26 and 26.
    armL_.x = -(w / 2 + 3);
    armR_.x = w / 2 + 3;

    // Default positions come before the switch so that a slot can move them, as 1 and 8 do with
    // the tail.
    gear_.y = 0;
    tail_.y = kNeckY + 2;
    head_.y = kNeckY;
    head_.rect(k.limb, -6, -6, 12, 10);

    switch (slot) {
        case 0:
            // A "?" on the back: the hook, the stem and the dot.
            body_.arc(palette::kAmber, 0, -24, 16, 8, -1.3f, -2 * kPi, 20);
            body_.rect(palette::kAmber, -4, -17, 8, 11);
            body_.circle(palette::kAmber, 0, 3, 5, 16);
            head_.circle(k.trim, 0, -20, 21);
            head_.circle(k.suit, 0, -20, 18);
            break;
        case 1:
            head_.circle(k.limb, 0, -20, 19);
            head_.rect(k.trim, -19, -25, 38, 7);
            tail_.polygon(k.trim, {{0, 0}, {26, 10}, {24, 16}, {0, 6}});
            tail_.polygon(k.trim, {{0, 4}, {20, 22}, {15, 26}, {0, 9}});
            tail_.x = 6;
            tail_.y = kNeckY - 22;
            break;
        case 2:
            body_.circle(k.trim, -w / 2 + 2, -36, 12, 20);
            body_.circle(k.trim, w / 2 - 2, -36, 12, 20);
            gear_.circle(k.limb, 0, -14, 22);
            gear_.ring(k.trim, 0, -14, 22, 18);
            gear_.rect(k.trim, -2, -32, 4, 36);
            gear_.rect(k.trim, -18, -16, 36, 4);
            head_.circle(k.trim, 0, -20, 20);
            head_.polygon(palette::kPink, {{-5, -46}, {5, -46}, {3, -6}, {-3, -6}});
            break;
        case 3:
            body_.rect(palette::kInk, -12, -30, 24, 22);
            body_.rect(k.suit, -12, -24, 24, 3);
            body_.rect(k.suit, -12, -16, 24, 3);
            head_.circle(k.limb, 0, -20, 18);
            head_.polygon(k.trim, {{-18, -22},
                                   {-14, -42},
                                   {-8, -30},
                                   {0, -48},
                                   {8, -30},
                                   {14, -42},
                                   {18, -22},
                                   {0, -30}});
            break;
        case 4:
            head_.circle(k.limb, 0, -20, 19);
            head_.circle(k.trim, 7, -17, 5, 12);
            tail_.polygon(k.trim, {{-4, 0}, {4, 0}, {16, 52}, {8, 56}});
            tail_.polygon(k.trim, {{0, 0}, {6, 0}, {-6, 60}, {-14, 56}});
            break;
        case 5:
            body_.rect(k.limb, -w / 2, 0, w, 8);
            roundRect(body_, k.trim, -w / 2 - 4, -44, 18, 12, 5);
            roundRect(body_, k.trim, w / 2 - 14, -44, 18, 12, 5);
            tail_.polygon(k.trim, {{-24, 0}, {24, 0}, {32, 48}, {0, 42}, {-32, 48}});
            tailSwing_ = 3;  // a heavy cape
            head_.circle(k.limb, 0, -20, 20);
            head_.polygon(
                palette::kAmber,
                {{-16, -32}, {-17, -48}, {-8, -38}, {0, -52}, {8, -38}, {17, -48}, {16, -32}});
            head_.circle(k.trim, 0, -38, 4, 12);
            break;
        case 6:
            roundRect(gear_, k.trim, -19, -38, 15, 42, 6);
            roundRect(gear_, k.trim, 4, -38, 15, 42, 6);
            gear_.rect(k.limb, -17, 4, 11, 7);
            gear_.rect(k.limb, 6, 4, 11, 7);
            head_.circle(palette::kInk, 0, -20, 20);
            head_.rect(k.suit, -20, -24, 40, 6);
            break;
        case 7:
            roundRect(head_, k.suit, -20, -40, 40, 36, 6);
            head_.circle(k.limb, 0, -22, 13, 24);
            head_.ring(k.trim, 0, -22, 13, 11, 24);
            head_.rect(k.trim, -1.5f, -32, 3, 10);
            head_.rect(k.trim, 0, -23.5f, 8, 3);
            head_.rect(k.limb, -1.5f, -52, 3, 12);
            head_.circle(palette::kPink, 0, -54, 4, 12);
            break;
        case 8:
            head_.circle(k.limb, 0, -20, 21);
            head_.polygon(k.trim, {{-14, -32}, {-32, -36}, {-40, -54}, {-28, -42}, {-10, -38}});
            head_.polygon(k.trim, {{14, -32}, {32, -36}, {40, -54}, {28, -42}, {10, -38}});
            tail_.rect(k.limb, -1.5f, 0, 3, 26);
            tail_.circle(k.trim, 0, 28, 5, 12);
            tail_.y = kHipY - 2;
            break;
        case 9:
            gear_.circle(k.trim, 0, -14, 34);
            gear_.ring(k.suit, 0, -14, 34, 30);
            // Six plates, 60 degrees apart, 22 units from the shell's centre; a larger one fills
            // the middle.
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * kPi / 3;
                const eng::Vec2 p = eng::Shape::arcPoint(0, -14, 22, a);
                gear_.circle(rgb(0x59b82a), p.x, p.y, 6, 6);
            }
            gear_.circle(rgb(0x59b82a), 0, -14, 11, 6);
            head_.circle(k.suit, 0, -16, 16);
            break;
        case 10:
            body_.polygon(k.suit, {{-22, -42}, {22, -42}, {32, 40}, {-32, 40}});
            body_.rect(k.trim, -24, -4, 48, 6);
            head_.circle(rgb(0xdedede), 0, -20, 18);
            head_.rect(k.suit, -28, -33, 56, 6);
            head_.polygon(k.suit, {{-22, -31}, {22, -31}, {8, -56}, {-2, -62}});
            sparkle(head_, k.trim, 2, -42, 7);
            break;
        case 11:
            body_.polygon(
                k.limb,
                {{-5, -42}, {6, -42}, {-1, -20}, {9, -20}, {-7, 10}, {-1, -12}, {-11, -12}});
            head_.circle(k.limb, 0, -20, 19);
            head_.polygon(
                k.suit, {{2, -34}, {-8, -46}, {-1, -46}, {-6, -58}, {9, -43}, {2, -43}, {8, -34}});
            break;
        case 12:
            gear_.polygon(k.trim, {{-22, -42}, {22, -42}, {44, 44}, {0, 34}, {-44, 44}});
            head_.circle(k.trim, 0, -22, 20);
            head_.polygon(k.trim, {{-20, -16}, {-20, -26}, {0, -56}, {20, -26}, {20, -16}});
            break;
    }
    // Added for every slot, even when nothing was drawn into them, because stride turns the head
    // and tail without asking which slot it is.
    figure_.addChild(gear_);
    figure_.addChild(tail_);
    figure_.addChild(head_);

    // Effects that ride with the figure.
    shield_.circle(withAlpha(k.fx, 60), 0, -8, 92);
    shield_.ring(withAlpha(k.fx, 230), 0, -8, 92, 85);
    shield_.arc(withAlpha(palette::kInk, 160), 0, -8, 80, 74, 2.4f, 3.3f, 12);
    // Each shard is a sliver near the bubble's rim, with corners 86, 100 and 92 units from its
    // centre. Enlarging the whole shape later flings all eight outward together.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        const eng::Vec2 p = eng::Shape::arcPoint(0, -8, 86, a);
        const eng::Vec2 q = eng::Shape::arcPoint(0, -8, 100, a + 0.12f);
        const eng::Vec2 r = eng::Shape::arcPoint(0, -8, 92, a + 0.3f);
        shards_.polygon(withAlpha(k.fx, 220), {p, q, r});
    }
    for (int i = 0; i < 3; ++i) {
        // Lines get shorter and lower the further out they are: the first is at 52 with height 70,
        // the third at 76 with height 42. The right-hand ones sit 10 lower, so the pairs are not
        // level.
        const float x = 52 + float(i) * 12, h = 70 - float(i) * 14, y = -60 + float(i) * 18;
        streaks_.rect(withAlpha(k.fx, 200), -x - 2, y, 4, h);
        streaks_.rect(withAlpha(k.fx, 200), x - 2, y + 10, 4, h);
    }
    if (slot == 6) {
        // Flames under the two rocket tubes, whose nozzles are centred on the same 11.5. Being
        // part of streaks_, they show only while that is visible, in Rush and RushEnd.
        for (float x : {-11.5f, 11.5f}) {
            streaks_.polygon(palette::kAmber, {{x - 6, 10}, {x + 6, 10}, {x, 46}});
            streaks_.polygon(palette::kInk, {{x - 3, 10}, {x + 3, 10}, {x, 28}});
        }
    }
    slowRings_.ring(withAlpha(k.fx, 220), 0, -8, 96, 89);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        const eng::Vec2 p = eng::Shape::arcPoint(0, -8, 82, a);
        slowRings_.circle(withAlpha(k.fx, 220), p.x, p.y, 3, 8);
    }
    // Drawn round the figure's origin, so scaling spreads it evenly from the body's centre.
    warp_.ring(withAlpha(k.fx, 230), 0, 0, 70, 60);
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 p = eng::Shape::arcPoint(0, 0, 84, float(i) * kPi / 2 + kPi / 4);
        sparkle(warp_, palette::kInk, p.x, p.y, 12);
    }
    for (eng::Shape* fx : {&shield_, &shards_, &streaks_, &slowRings_, &warp_})
        figure_.addChild(*fx);

    // Left behind by a dodge, and the stars over a fallen head: not part of the figure.
    roundRect(ghost_, k.fx, -w / 2, -112, w, 54, 12);
    // The ghost is measured from the feet, not the body's centre: the head's -20 plus kNeckY and
    // kCentreY gives -134. It therefore matches the standing figure it is left behind by.
    ghost_.circle(k.fx, 0, -134, 19);
    ghost_.rect(k.fx, -19, -62, 14, 62);
    ghost_.rect(k.fx, 5, -62, 14, 62);
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 p = eng::Shape::arcPoint(0, 0, 22, float(i) * 2 * kPi / 3);
        sparkle(stars_, palette::kAmber, p.x, p.y, 9);
    }
    addChild(ghost_);
    figure_.y = kCentreY;
    addChild(figure_);
    addChild(stars_);

    // Fully transparent, and a child of the runner instead of figure_, so it stays put when a pose
    // shifts or turns the figure: a dodge moves the drawing by up to 80 units but not this box.
    mcHit.rect(eng::Color::rgb(0xffffff, 0), -35, -135, 70, 130);
    addChild(mcHit);
}

// One moment of the run cycle; phase in radians, a full stride every 2 pi.
void CrtArt::stride(float phase) {
    // A positive s lifts the left foot and shortens the right arm, a negative one the reverse. At
    // s = 1 the left leg is at 0.65 of its length.
    const float s = std::sin(phase);
    // Clears the leg angles that a fall leaves behind.
    legL_.rotation = legR_.rotation = 0;
    legL_.scaleY = 1 - 0.35f * std::max(0.0f, s);
    legR_.scaleY = 1 - 0.35f * std::max(0.0f, -s);
    armL_.scaleY = 1 - 0.3f * std::max(0.0f, -s);
    armR_.scaleY = 1 - 0.3f * std::max(0.0f, s);
    armL_.rotation = 10 + 14 * s;
    armR_.rotation = -10 + 14 * s;
    head_.rotation = 3 * s;
    tail_.rotation = tailSwing_ * std::sin(phase + 1);
    // The absolute value makes the body rise twice per stride, once for each foot. This overwrites
    // figure_.y, so a move that shifts the height must do so after calling stride.
    figure_.y = kCentreY - 6 * std::fabs(s);
}

void CrtArt::pose(CrtMove move, int t, int length) {
    // Keeps the divisions by len below valid for a zero or negative length.
    const int len = std::max(length, 1);
    // Progress that reaches exactly 1 on the last frame, t = len - 1. A move of a single frame
    // goes straight to its end.
    const float q = len > 1 ? float(t) / float(len - 1) : 1.0f;
    // Whole strides per stretch, so a loop joins up without a hitch.
    auto phase = [&](float pace) {
        // About 11 frames per stride at pace 1: 22 frames give 2 strides, and 5 frames still give
        // one. Dividing by len, not len - 1, keeps the last frame from repeating the first.
        const float strides = std::max(1.0f, std::round(float(len) * pace / 11));
        return 2 * kPi * strides * float(t) / float(len);
    };

    // stride does not touch these, so values left by a dodge, warp or fall would otherwise carry
    // over into the next move.
    figure_.x = 0;
    figure_.rotation = 0;
    figure_.scaleX = figure_.scaleY = 1;
    figure_.alpha = 1;
    for (eng::Shape* fx : {&shield_, &shards_, &streaks_, &slowRings_, &warp_, &ghost_, &stars_})
        fx->visible = false;

    switch (move) {
        case CrtMove::Rest:
            stride(0);
            break;
        case CrtMove::Run:
            stride(phase(1));
            break;
        case CrtMove::Shield: {
            stride(phase(1));
            // Two full pulses per stretch, so the bubble's size also joins up when the move loops.
            const float pulse = std::sin(4 * kPi * float(t) / float(len));
            shield_.visible = true;
            shield_.scaleX = shield_.scaleY = 1 + 0.05f * pulse;
            shield_.alpha = 0.85f + 0.15f * pulse;
            break;
        }
        case CrtMove::ShieldBreak: {
            stride(phase(1));
            // The bubble is gone halfway through, and the shards at 80 percent.
            const float burst = std::min(1.0f, q / 0.5f);
            shield_.visible = burst < 1;
            shield_.scaleX = shield_.scaleY = 1 + 0.5f * burst;
            shield_.alpha = 1 - burst;
            const float fly = std::min(1.0f, q / 0.8f);
            shards_.visible = fly < 1;
            shards_.scaleX = shards_.scaleY = 1 + 1.8f * fly;
            shards_.alpha = 1 - fly;
            shards_.rotation = 40 * fly;
            // Flickers for the first 60 percent, switching every two frames: t = 0 and 1 are
            // solid, 2 and 3 faint.
            figure_.alpha = q < 0.6f && (t / 2) % 2 ? 0.35f : 1.0f;
            break;
        }
        case CrtMove::Dodge: {
            stride(phase(1.5f));
            // Rises from 0 to 1 at the middle and back, so the figure leans out 80 units and
            // returns to its place. The ghost stays where the dodge began and fades.
            const float side = std::sin(kPi * q);
            figure_.x = -80 * side;
            figure_.rotation = -18 * side;
            ghost_.visible = q < 0.9f;
            ghost_.alpha = 0.45f * (1 - q);
            break;
        }
        case CrtMove::Rush:
            stride(phase(2));
            figure_.scaleY = 0.94f;
            // Added to the height stride has just set, so it must come after that call.
            figure_.y += 4;
            streaks_.visible = true;
            // Wraps within -18 to 17: frames 0 to 3 give -18, -1, 16 and -3, jumps that make the
            // lines flash past.
            streaks_.y = float((t * 17) % 36) - 18;
            streaks_.alpha = 0.8f + 0.2f * std::sin(float(t));
            break;
        case CrtMove::RushEnd:
            stride(phase(1));
            streaks_.visible = q < 1;
            streaks_.y = float((t * 11) % 36) - 18;
            streaks_.alpha = 1 - q;
            break;
        case CrtMove::Slow: {
            stride(phase(0.5f));
            // A new ring starts every 16 frames whatever the length: it grows from 0.7 towards 1.3
            // while it fades out, which hides the jump back.
            const float wave = std::fmod(float(t) / 16, 1.0f);
            slowRings_.visible = true;
            slowRings_.scaleX = slowRings_.scaleY = 0.7f + 0.6f * wave;
            slowRings_.alpha = 1 - wave;
            slowRings_.rotation = -90 * wave;
            break;
        }
        case CrtMove::Warp: {
            stride(0);
            const float squeeze = std::fabs(std::cos(kPi * q));
            // The cosine reaches 0 at the midpoint; the floor of 0.04 keeps a thin line there
            // instead of a zero width, while the height stretches to 1.2.
            figure_.scaleX = std::max(0.04f, squeeze);
            figure_.scaleY = 1 + 0.2f * (1 - squeeze);
            warp_.visible = q < 1;
            warp_.scaleX = warp_.scaleY = 0.4f + 1.6f * q;
            warp_.alpha = 1 - q;
            break;
        }
        case CrtMove::Fall:
        case CrtMove::Down: {
            // Thrown up, over onto the side, then fading where it lies.
            const float tumble = std::min(0.45f * float(len - 1), 30.0f);
            // The tumble takes 45 percent of the stretch, at most 30 frames: a length of 41 gives
            // 18, so a reaches 1 at t = 18. Down always uses the landed pose, and a one-frame fall
            // does too, which avoids dividing by zero.
            const float a =
                move == CrtMove::Down || tumble <= 0 ? 1.0f : std::min(1.0f, float(t) / tumble);
            const float over = 1 - (1 - a) * (1 - a);
            stride(0);
            figure_.rotation = tumbleDir_ * 105 * over;
            figure_.x = tumbleDir_ * 36 * over;
            // The sine throws the body up and is back to 0 on landing, when the last term leaves
            // the centre at -28, just above the ground.
            figure_.y = kCentreY - 70 * std::sin(kPi * a) * (1 - 0.4f * a) + 42 * over;
            // These replace the angles stride(0) has just set, so they have to follow it.
            legL_.rotation = -25 * over;
            legR_.rotation = 20 * over;
            armL_.rotation = 60 * over;
            armR_.rotation = -70 * over;
            if (move == CrtMove::Down) {
                figure_.alpha = 0.3f;
                stars_.visible = true;
                // Over the fallen head: the figure has shifted by 36, and the head, 64 from the
                // centre, reaches about 62 further at 105 degrees.
                stars_.x = tumbleDir_ * 98;
                stars_.y = -52;
                // One whole turn per stretch, so a repeated Down shows no jump.
                stars_.rotation = 360 * float(t) / float(len);
            } else {
                const float rest = float(len - 1) - tumble;
                // Starts once the tumble is over and reaches 1 on the last frame, where the
                // opacity is 0.3, the same as in Down, so the two moves join.
                const float fade = rest > 0 ? std::max(0.0f, float(t) - tumble) / rest : 1.0f;
                figure_.alpha = 1 - 0.7f * fade;
            }
            break;
        }
    }
}

}  // namespace art
