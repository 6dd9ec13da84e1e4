#include "characters/Crt_11.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_11::Crt_11() : Crt_Plain(11, 294) {
    name = "Crt_11";
    segment("RUN", 1, 16, CrtMove::Run);
    segment("SKILL", 17, 23, CrtMove::Rush);
    segment("SKILL_LOOP", 24, 48, CrtMove::Rush);
    segment("SKILL_END", 49, 99, CrtMove::RushEnd);
    segment("DEATH", 100, 294, CrtMove::Fall);
    addFrameScript(16, [this] { runAgain(); });
    addFrameScript(17, [this] {
        sound("skillOn");
        sound("dash");
        Ingame->effRingControl();
    });
    addFrameScript(48, [this] { loopAgain("SKILL_LOOP", 24); });
    addFrameScript(99, [this] {
        skillEndEvent();
        runAgain();
    });
    addFrameScript(100, [this] { fallStart(); });
    addFrameScript(131, [this] { fallSound(); });
    addFrameScript(174, [this] {
        // The run ends here while the fall plays on.
        if (isCurrent()) deathControl();
    });
    addFrameScript(294, [this] {
        if (isCurrent())
            stop();
        else
            gotoAndStop(1);
    });
    gotoAndStop(1);
}
