#include "characters/Crt_4.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_4::Crt_4() : Crt_Plain(4, 58) {
    name = "Crt_4";
    segment("RUN", 1, 26, CrtMove::Run);
    segment("SKILL", 27, 42, CrtMove::Dodge);
    segment("DEATH", 43, 50, CrtMove::Fall);
    segment("DEATH_LOOP", 51, 58, CrtMove::Down);
    addFrameScript(26, [this] { runAgain(); });
    addFrameScript(27, [this] {
        if (isCurrent()) sound("skillOn");
    });
    addFrameScript(42, [this] { runAgain(); });
    addFrameScript(43, [this] { fallStart(true); });
    addFrameScript(50, [this] { fallEndPlayingOn(); });
    addFrameScript(58, [this] { gotoAndPlay("DEATH_LOOP"); });
    gotoAndStop(1);
}

void Crt_4::attackedControl(Mc_Wall& tar) {
    // Every hit draws anew.
    if (Ingame->random().next() < 0.5) {
        tar.gotoAndPlay("BREAK");
        gotoAndPlay("SKILL");
        Ingame->effRingControl();
    } else {
        die(tar);
    }
}
