#include "characters/Crt_12.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_12::Crt_12() : Crt_Plain(12, 214) {
    name = "Crt_12";
    segment("RUN", 1, 23, CrtMove::Run);
    segment("DASH", 24, 29, CrtMove::Rush);
    segment("DASH_LOOP", 30, 41, CrtMove::Rush);
    segment("DASH_END", 42, 92, CrtMove::RushEnd);
    segment("SKILL", 93, 120, CrtMove::Warp);
    segment("DEATH", 121, 214, CrtMove::Fall);
    addFrameScript(23, [this] { runAgain(); });
    addFrameScript(24, [this] {
        sound("skillOn");
        sound("dash");
        Ingame->effRingControl();
    });
    addFrameScript(41, [this] { loopAgain("DASH_LOOP", 30); });
    addFrameScript(92, [this] {
        skillEndEvent();
        runAgain();
    });
    addFrameScript(93, [this] {
        sound("skillOn");
        sound("warp");
    });
    addFrameScript(120, [this] { runAgain(); });
    addFrameScript(121, [this] { fallStart(); });
    addFrameScript(143, [this] { fallSound(); });
    addFrameScript(192, [this] { fallSound(); });
    addFrameScript(214, [this] { fallEnd(); });
    gotoAndStop(1);
}
