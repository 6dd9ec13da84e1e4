#include "characters/Crt_7.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_7::Crt_7() : Crt_Base(7, 179) {
    name = "Crt_7";
    segment("RUN", 1, 17, CrtMove::Run);
    segment("SKILL", 18, 82, CrtMove::Slow);
    segment("DEATH", 83, 179, CrtMove::Fall);
    addFrameScript(17, [this] { runAgain(); });
    addFrameScript(18, [this] {
        sound("skillOn");
        sound("slow");
    });
    addFrameScript(82, [this] { loopAgain("SKILL", 18); });
    addFrameScript(83, [this] { fallStart(); });
    addFrameScript(179, [this] { fallEnd(true); });
    gotoAndStop(1);
}

// Its skill is still to come: until then it falls at the first hit, as Crt_1 does.

void Crt_7::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 1, 5, "RUN");
}

void Crt_7::attackedControl(Mc_Wall& tar) {
    die(tar);
}

void Crt_7::deathControl() {
    Ingame->gameOver();
}
