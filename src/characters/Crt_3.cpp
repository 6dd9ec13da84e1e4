#include "characters/Crt_3.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_3::Crt_3() : Crt_Plain(3, 110) {
    name = "Crt_3";
    segment("RUN", 1, 41, CrtMove::Run);
    segment("SKILL", 42, 50, CrtMove::Rush);
    segment("SKILL_LOOP", 51, 66, CrtMove::Rush);
    segment("DEATH", 78, 110, CrtMove::Fall);
    addFrameScript(41, [this] { runAgain(); });
    addFrameScript(42, [this] {
        if (isCurrent()) sound("skillOn");
        Ingame->effRingControl();
        Ingame->bgShakeControl(24);
    });
    addFrameScript(66, [this] { loopAgain("SKILL_LOOP", 51); });
    addFrameScript(78, [this] { fallStart(); });
    addFrameScript(110, [this] { fallEnd(true); });
    gotoAndStop(1);
}
