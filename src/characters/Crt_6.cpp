#include "characters/Crt_6.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_6::Crt_6() : Crt_Base(6, 176) {
    name = "Crt_6";
    segment("RUN", 1, 12, CrtMove::Run);
    segment("SKILL", 13, 19, CrtMove::Rush);
    segment("SKILL_LOOP", 20, 25, CrtMove::Rush);
    segment("SKILL_END", 26, 77, CrtMove::RushEnd);
    segment("DEATH", 100, 176, CrtMove::Fall);
    addFrameScript(12, [this] { runAgain(); });
    addFrameScript(13, [this] {
        sound("skillOn");
        sound("dash");
        Ingame->effRingControl();
        Ingame->bgShakeControl(24);
    });
    addFrameScript(25, [this] { loopAgain("SKILL_LOOP", 20); });
    addFrameScript(77, [this] {
        skillEndEvent();
        runAgain();
    });
    addFrameScript(100, [this] { fallStart(); });
    addFrameScript(176, [this] { fallEnd(true); });
    gotoAndStop(1);
}

// Its skill is still to come: until then it falls at the first hit, as Crt_1 does.

void Crt_6::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 1, 5, "RUN");
}

void Crt_6::attackedControl(Mc_Wall& tar) {
    die(tar);
}

void Crt_6::deathControl() {
    Ingame->gameOver();
}
