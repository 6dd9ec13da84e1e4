#include "characters/Crt_6.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_6::Crt_6() : Crt_Plain(6, 176) {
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
