#include "minigames/Crt_Mini.h"

#include <cmath>

#include "data/Info_Snd.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "minigames/MiniHost.h"

namespace {
// A hop of the figure: 0 at both ends, `height` in the middle.
float hop(int frame, int first, int last, float height) {
    // t runs from 0 at `first` to 1 at `last`, so the two must differ. Up is negative y: hop(45,
    // 30, 60, 230) has t = 0.5 and gives -230.
    const float t = float(frame - first) / float(last - first);
    return -height * std::sin(t * float(M_PI));
}
}  // namespace

Crt_MiniBase::Crt_MiniBase(int totalFrames, int slot) : eng::Clip(totalFrames), look(slot) {
    addChild(look);
    mouseEnabled = false;
    mouseChildren = false;
}

bool Crt_MiniBase::stopped() const {
    return Ingame && Ingame->runState().blnGameStop;
}

void Crt_MiniBase::sound(std::string_view name) const {
    if (Ingame) Ingame->infoSnd().effect(name);
}

void Crt_MiniBase::takeOff() const {
    if (!Ingame) return;
    sound("skillOn");
    sound("dash");
    Ingame->effRingControl();
    Ingame->bgShakeControl(24);
}

void Crt_MiniBase::loopOrRest(std::string_view label, int restFrame) {
    if (!stopped())
        gotoAndPlay(label);
    else
        gotoAndStop(restFrame);
}

// Long jump: READY 1-41, RUN 42-62, RUN_FAST 63-75, ATTACKED_L 76-106, ATTACKED_R
// 107-137, JUMP 138-149, JUMP_LOOP 150-159, FINISH 160-203 (landing at 171).
Crt_Mini1::Crt_Mini1() : Crt_MiniBase(203, 3) {
    addLabel("READY", 1);
    addLabel("RUN", 42);
    addLabel("RUN_FAST", 63);
    addLabel("ATTACKED_L", 76);
    addLabel("ATTACKED_R", 107);
    addLabel("JUMP", 138);
    addLabel("JUMP_LOOP", 150);
    addLabel("FINISH", 160);
    addFrameScript(41, [this] { loopOrRest("READY", 1); });
    addFrameScript(62, [this] {
        if (stopped())
            gotoAndStop("RUN");
        else
            runOn();
    });
    addFrameScript(75, [this] {
        if (stopped())
            gotoAndStop("RUN_FAST");
        else
            runOn();
    });
    addFrameScript(106, [this] { runOn(); });
    addFrameScript(137, [this] { runOn(); });
    addFrameScript(138, [this] { takeOff(); });
    addFrameScript(159, [this] { loopOrRest("JUMP_LOOP", 150); });
    addFrameScript(171, [this] {
        if (!Ingame) return;
        Ingame->runState().SP = 0;
        Ingame->runState().blnGameStop = true;  // all that the root's gamePlayOn(false) does here
        Ingame->bgShakeControl(24);
        Ingame->infoSnd().bgmIngameControl(false);
        sound("crash");
    });
    addFrameScript(203, [this] {
        stop();
        if (Minigame) Minigame->finishControl();
    });
}

void Crt_Mini1::init(MiniHost& getIngame, MiniGame_1& getMinigame) {
    Ingame = &getIngame;
    Minigame = &getMinigame;
    gotoAndPlay("READY");
}

void Crt_Mini1::runOn() {
    gotoAndPlay(Ingame && Ingame->runState().SP >= 50 ? "RUN_FAST" : "RUN");
}

void Crt_Mini1::showFrame(int f) {
    // Back to the ground first: the running and falling branches set no height and would otherwise
    // keep that of an earlier jump.
    look.y = 0;
    if (f < 42) {
        look.pose(art::CrtMove::Rest, f - 1, 41);
    } else if (f < 63) {
        look.pose(art::CrtMove::Run, f - 42, 21);
    } else if (f < 76) {
        look.pose(art::CrtMove::Rush, f - 63, 13);
    } else if (f < 138) {
        // Both falls are 31 frames long and share one pose sequence; the remainder restarts it at
        // frame 107, where (107 - 76) % 31 is 0.
        look.pose(art::CrtMove::Down, (f - 76) % 31, 31);
    } else if (f < 160) {
        look.pose(art::CrtMove::Rush, f - 138, 22);
        look.y = f < 150 ? hop(f, 138, 160, 240) * 1.9f : -240;
    } else {
        look.pose(art::CrtMove::Rest, 0, 1);
        // The descent is a straight line over 11 frames: -240 at frame 160, about -131 at 165 and
        // 0 from 171 on, the frame whose script plays the crash.
        look.y = f < 171 ? -240 * (1 - float(f - 160) / 11) : 0;
    }
}

// Hurdle race: READY 1-17, RUN 18-29, JUMP 30-60 (airborne "SAFE" 34-52, "LAND" after),
// ATTACKED_L 61-91, ATTACKED_R 92-122, FOUL 123-192.
Crt_Mini2::Crt_Mini2() : Crt_MiniBase(192, 6) {
    addLabel("READY", 1);
    addLabel("RUN", 18);
    addLabel("JUMP", 30);
    addLabel("SAFE", 34);
    addLabel("LAND", 53);
    addLabel("ATTACKED_L", 61);
    addLabel("ATTACKED_R", 92);
    addLabel("FOUL", 123);
    addFrameScript(17, [this] { loopOrRest("READY", 1); });
    addFrameScript(29, [this] { loopOrRest("RUN", 18); });
    addFrameScript(30, [this] { takeOff(); });
    for (int f : {60, 91, 122, 192}) addFrameScript(f, [this] { gotoAndPlay("RUN"); });
    addFrameScript(123, [this] {
        if (!Ingame) return;
        Ingame->runState().SP = 0;
        Ingame->bgShakeControl(24);
        sound("crash");
    });
}

void Crt_Mini2::init(MiniHost& getIngame, MiniGame_2& getMinigame) {
    Ingame = &getIngame;
    Minigame = &getMinigame;
    gotoAndPlay("READY");
}

void Crt_Mini2::showFrame(int f) {
    look.y = 0;
    if (f < 18) {
        look.pose(art::CrtMove::Rest, f - 1, 17);
    } else if (f < 30) {
        look.pose(art::CrtMove::Run, f - 18, 12);
    } else if (f < 61) {
        look.pose(art::CrtMove::Run, (f - 30) % 12, 12);
        look.y = hop(f, 30, 60, 230);
    } else if (f < 123) {
        look.pose(art::CrtMove::Down, (f - 61) % 31, 31);
    } else {
        // The fall reaches its last pose, 30, at frame 153 and holds it until the foul ends at
        // 192.
        look.pose(art::CrtMove::Down, std::min(f - 123, 30), 31);
    }
}

// Jump rope: READY 1-9, JUMP 10-42 (airborne "SAFE" 16-34, "LAND" after), ATTACKED 43-115.
Crt_Mini3::Crt_Mini3() : Crt_MiniBase(115, 10) {
    addLabel("READY", 1);
    addLabel("JUMP", 10);
    addLabel("SAFE", 16);
    addLabel("LAND", 35);
    addLabel("ATTACKED", 43);
    mcRope.y = 0;
    addChild(mcRope);
    mcTxtCombo.y = -440;
    addChild(mcTxtCombo);
    addFrameScript(9, [this] { loopOrRest("READY", 1); });
    // A jump that plays through to this frame loses the combo, whether or not another jump
    // follows.
    addFrameScript(42, [this] {
        if (Minigame) Minigame->cntCombo = 0;
        if (stopped())
            gotoAndStop("JUMP");
        else
            endOfJump();
    });
    addFrameScript(43, [this] {
        if (!Ingame) return;
        Ingame->bgShakeControl(24);
        sound("crash");
    });
    addFrameScript(91, [this] { sound("death"); });
    addFrameScript(115, [this] { endOfJump(); });
}

void Crt_Mini3::init(MiniHost& getIngame, MiniGame_3& getMinigame) {
    Ingame = &getIngame;
    Minigame = &getMinigame;
    gotoAndPlay("READY");
}

// Both the jump and the stumble end here, so a game over set in mid-air takes effect only when the
// section has played out. Without a game the clip just stops.
void Crt_Mini3::endOfJump() {
    if (Minigame && !Minigame->blnGameOver) {
        gotoAndPlay("JUMP");
    } else {
        stop();
        if (Minigame) Minigame->finishControl();
    }
}

void Crt_Mini3::showFrame(int f) {
    look.y = 0;
    if (f < 10) {
        look.pose(art::CrtMove::Rest, f - 1, 9);
    } else if (f < 43) {
        look.pose(art::CrtMove::Rest, 0, 1);
        look.y = hop(f, 10, 42, 150);
    } else {
        look.pose(art::CrtMove::Down, f - 43, 73);
    }
    // The rope is a sibling of the figure, not its child, so its height has to be copied on each
    // frame.
    mcRope.y = look.y;
}

void Crt_Mini3::TxtCombo::hitTxtControl(int num) {
    static constexpr std::string_view kDigits[] = {"N0", "N1", "N2", "N3", "N4",
                                                   "N5", "N6", "N7", "N8", "N9"};
    // A number outside 0 to 999 is ignored and the previous one stays up.
    if (num >= 1000 || num < 0) return;
    const int digits = num >= 100 ? 3 : num >= 10 ? 2 : 1;
    mc.gotoAndStop(digits);
    // Fills the digits from the right: 407 puts 7 in digit[2], 0 in digit[1] and 4 in digit[0].
    // Zero still shows one digit.
    for (int i = digits - 1, n = num; i >= 0; --i, n /= 10)
        mc.digit[size_t(i)].gotoAndStop(kDigits[n % 10]);
    // A text already playing "ON" restarts from frame 7 instead of from the label.
    if (currentLabel() != "ON")
        gotoAndPlay("ON");
    else
        gotoAndPlay(7);
}
