#include "characters/Crt_8.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_8::Crt_8() : Crt_Plain(8, 93) {
    name = "Crt_8";
    segment("RUN", 1, 13, CrtMove::Run);
    segment("SKILL", 14, 21, CrtMove::Rush);
    segment("SKILL_LOOP", 22, 34, CrtMove::Rush);
    segment("SKILL_END", 35, 80, CrtMove::RushEnd);
    segment("DEATH", 81, 93, CrtMove::Fall);
    addFrameScript(13, [this] { runAgain(); });
    addFrameScript(14, [this] {
        sound("skillOn");
        sound("dash");
        Ingame->effRingControl();
    });
    addFrameScript(34, [this] { loopAgain("SKILL_LOOP", 22); });
    addFrameScript(80, [this] {
        skillEndEvent();
        runAgain();
    });
    addFrameScript(81, [this] { fallStart(true); });
    addFrameScript(93, [this] { fallEnd(true); });
    gotoAndStop(1);
}
