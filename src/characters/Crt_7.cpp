#include "characters/Crt_7.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_7::Crt_7() : Crt_Plain(7, 179) {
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
