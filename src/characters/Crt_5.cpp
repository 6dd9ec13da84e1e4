#include "characters/Crt_5.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_5::Crt_5() : Crt_Plain(5, 138) {
    name = "Crt_5";
    segment("RUN", 1, 33, CrtMove::Run);
    segment("SKILL", 34, 66, CrtMove::Shield);
    segment("ATTACKED", 67, 102, CrtMove::ShieldBreak);
    segment("DEATH", 103, 138, CrtMove::Fall);
    addFrameScript(33, [this] { runAgain(); });
    addFrameScript(66, [this] { loopAgain("SKILL", 34); });
    addFrameScript(67, [this] {
        Ingame->effRingControl();
        Ingame->bgShakeControl(24);
    });
    addFrameScript(102, [this] { runAgain(); });
    addFrameScript(103, [this] { fallStart(); });
    addFrameScript(130, [this] { fallSound(); });
    addFrameScript(138, [this] { fallEnd(); });
    gotoAndStop(1);
}

void Crt_5::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 2, 10, "SKILL");
}

void Crt_5::attackedControl(Mc_Wall& tar) {
    // The double battery lasts as long as the shield.
    if (shieldTakesHit(tar))
        ticBA = 5;
    else
        die(tar);
}
