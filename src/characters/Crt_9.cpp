#include "characters/Crt_9.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_9::Crt_9() : Crt_Plain(9, 90) {
    name = "Crt_9";
    segment("RUN", 1, 41, CrtMove::Run);
    segment("SKILL", 42, 54, CrtMove::Shield);
    segment("ATTACKED", 55, 78, CrtMove::ShieldBreak);
    segment("DEATH", 79, 84, CrtMove::Fall);
    segment("DEATH_LOOP", 85, 90, CrtMove::Down);
    addFrameScript(41, [this] { runAgain(); });
    addFrameScript(54, [this] { loopAgain("SKILL", 42); });
    addFrameScript(55, [this] {
        if (isCurrent()) sound("skillOn");
        Ingame->effRingControl();
        Ingame->bgShakeControl(24);
    });
    addFrameScript(78, [this] { runAgain(); });
    addFrameScript(79, [this] { fallStart(true); });
    addFrameScript(84, [this] { fallEndPlayingOn(true); });
    addFrameScript(90, [this] {
        if (isCurrent())
            gotoAndPlay("DEATH_LOOP");
        else
            gotoAndStop(1);
    });
    gotoAndStop(1);
}
