#include "characters/Crt_1.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_1::Crt_1() : Crt_Base(1, 76) {
    name = "Crt_1";
    segment("RUN", 1, 22, CrtMove::Run);
    segment("DEATH", 35, 76, CrtMove::Fall);
    addFrameScript(22, [this] { runAgain(); });
    addFrameScript(35, [this] { fallStart(); });
    addFrameScript(67, [this] { fallSound(); });
    addFrameScript(76, [this] { fallEnd(); });
    gotoAndStop(1);
}

void Crt_1::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 1, 5, "RUN");
}

void Crt_1::attackedControl(Mc_Wall& tar) {
    die(tar);
}

void Crt_1::deathControl() {
    Ingame->gameOver();
}
