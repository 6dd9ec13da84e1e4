// Steering of the in-game root: the runner's place on the rim, the input zones, the
// touch slots, the mouse fallback and the arrow keys.
#include <cmath>

#include "characters/Crt_Base.h"
#include "run/HitPoints.h"
#include "run/View_Ingame_Controller.h"

namespace {
// The rim is a circle of this radius about the point (360, 640).
constexpr double kRimRadius = 320;
constexpr double kSteerTarget = 1.5;
constexpr double kMaxSpin = 12;
}  // namespace

void View_Ingame_Controller::rotationCrt() {
    crtCase.x = float(360 + std::sin(run.angleCrt) * kRimRadius);
    crtCase.y = float(640 + std::cos(run.angleCrt) * kRimRadius);
    crtCase.rotation =
        float(std::atan2(640 - double(crtCase.y), 360 - double(crtCase.x)) * 180 / M_PI + 90);
    const eng::Vec2 l = HitPoints::at(run.angleCrt, -1), r = HitPoints::at(run.angleCrt, 1);
    crtHitL.x = l.x;
    crtHitL.y = l.y;
    crtHitR.x = r.x;
    crtHitR.y = r.y;
}

// The angle closes a twentieth of its gap each tick: held right from rest it goes 0.075, 0.146 and
// on towards 1.5. The spin moves in fixed steps instead, 0.4 a tick while held, so about 30 ticks
// from rest to 12.
void View_Ingame_Controller::steeringStep(int side, double& angle, double& spin) {
    if (side == 0) {
        if (angle != 0) {
            angle += 0.05 * (0 - angle);
            // Easing alone would never arrive, so the last hundredth snaps to rest.
            if (angle > -0.01 && angle < 0.01) angle = 0;
        }
        if (spin > 0) {
            spin -= 0.08;
            // This also catches a step across zero: 0.05 - 0.08 = -0.03 becomes 0, not a spin the
            // other way.
            if (spin < 0.02) spin = 0;
        } else if (spin < 0) {
            spin += 0.08;
            if (spin > -0.02) spin = 0;
        }
        return;
    }
    const bool left = side == 1;
    angle += 0.05 * ((left ? -kSteerTarget : kSteerTarget) - angle);
    if (left)
        spin = spin > -kMaxSpin ? spin - 0.4 : -kMaxSpin;
    else
        spin = spin < kMaxSpin ? spin + 0.4 : kMaxSpin;
}

void View_Ingame_Controller::steer() {
    steeringStep(steering.touchX, run.angleCrt, steering.arRoad);
    rotationCrt();
    if (steering.touchX != 0) smokeControl();
}

View_Ingame_Controller::Zone View_Ingame_Controller::zoneAt(float fx, float fy) {
    // Between the zones lie dead strips, x 230 to 260 and 460 to 490, so a press there does
    // nothing.
    const int x = int(fx), y = int(fy);
    if (y <= 950) return Zone::None;
    if (x < 230) return Zone::Left;
    if (x > 490) return Zone::Right;
    if (x > 260 && x < 460) return Zone::Skill;
    return Zone::None;
}

void View_Ingame_Controller::pressLeft() {
    steering.touchX = 1;
    steering.blnMoveDwL = true;
    btnR.gotoAndStop("OFF");
    if (btnL.currentLabel() == "OFF") btnL.gotoAndPlay("ON");
}

void View_Ingame_Controller::pressRight() {
    steering.touchX = 2;
    steering.blnMoveDwR = true;
    btnL.gotoAndStop("OFF");
    if (btnR.currentLabel() == "OFF") btnR.gotoAndPlay("ON");
}

// After a side is let go: the side still held steers, else nothing does.
void View_Ingame_Controller::steeringReleased() {
    if (steering.blnMoveDwL) {
        pressLeft();
    } else if (steering.blnMoveDwR) {
        pressRight();
    } else {
        steering.touchX = 0;
        btnL.gotoAndStop("OFF");
        btnR.gotoAndStop("OFF");
    }
}

void View_Ingame_Controller::touchBegin(const eng::TouchEvent& e) {
    TouchSlot* slot = steering.slotFor(e.id);
    if (!slot) return;
    const Zone z = zoneAt(e.x, e.y);
    if (z == Zone::Left && !steering.blnMoveDwL) {
        slot->take(e.id, "L");
        pressLeft();
    } else if (z == Zone::Right && !steering.blnMoveDwR) {
        slot->take(e.id, "R");
        pressRight();
    } else if (z == Zone::Skill) {
        slot->take(e.id, "S");
        moveSkill();
    }
}

void View_Ingame_Controller::touchEnd(const eng::TouchEvent& e) {
    TouchSlot* slot = steering.slotOf(e.id);
    if (!slot || slot->isFree()) return;
    const bool side = slot->StrValue == "L" || slot->StrValue == "R";
    if (slot->StrValue == "L") steering.blnMoveDwL = false;
    if (slot->StrValue == "R") steering.blnMoveDwR = false;
    slot->free();
    if (side) steeringReleased();
}

void View_Ingame_Controller::mouseDown(float x, float y) {
    switch (zoneAt(x, y)) {
        case Zone::Left:
            pressLeft();
            break;
        case Zone::Right:
            pressRight();
            break;
        case Zone::Skill:
            moveSkill();
            break;
        case Zone::None:
            break;
    }
}

void View_Ingame_Controller::mouseUp() {
    steering.touchX = 0;
    steering.blnMoveDwL = steering.blnMoveDwR = false;
    btnL.gotoAndStop("OFF");
    btnR.gotoAndStop("OFF");
}

void View_Ingame_Controller::keyDown(eng::Key k) {
    if (k == eng::Key::Left && !steering.keyLeft) {
        steering.keyLeft = true;
        pressLeft();
    } else if (k == eng::Key::Right && !steering.keyRight) {
        steering.keyRight = true;
        pressRight();
    } else if (k == eng::Key::Up || k == eng::Key::Enter) {
        moveSkill();
    }
}

void View_Ingame_Controller::keyUp(eng::Key k) {
    if (k == eng::Key::Left && steering.keyLeft) {
        steering.keyLeft = false;
        steering.blnMoveDwL = false;
        steeringReleased();
    } else if (k == eng::Key::Right && steering.keyRight) {
        steering.keyRight = false;
        steering.blnMoveDwR = false;
        steeringReleased();
    }
}

void View_Ingame_Controller::moveSkill() {
    if (barSkill.currentLabel() == "TRUE" && crtCase.Crt) crtCase.Crt->skillTCH();
}
