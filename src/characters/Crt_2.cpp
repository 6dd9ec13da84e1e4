#include "characters/Crt_2.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_2::Crt_2() : Crt_Plain(2, 105) {
    name = "Crt_2";
    segment("RUN", 1, 22, CrtMove::Run);
    segment("SKILL", 23, 44, CrtMove::Shield);
    segment("ATTACKED", 45, 63, CrtMove::ShieldBreak);
    segment("DEATH", 64, 105, CrtMove::Fall);
    addFrameScript(22, [this] { runAgain(); });
    addFrameScript(44, [this] { loopAgain("SKILL", 23); });
    addFrameScript(45, [this] {
        Ingame->effRingControl();
        Ingame->bgShakeControl(24);
    });
    addFrameScript(63, [this] { runAgain(); });
    addFrameScript(64, [this] { fallStart(); });
    addFrameScript(96, [this] { fallSound(); });
    addFrameScript(105, [this] { fallEnd(); });
    gotoAndStop(1);
}

void Crt_2::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 2, 5, "SKILL");
}

void Crt_2::attackedControl(Mc_Wall& tar) {
    if (!shieldTakesHit(tar)) die(tar);
}
