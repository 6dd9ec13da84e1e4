#include "characters/Crt_10.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_10::Crt_10() : Crt_Plain(10, 155) {
    name = "Crt_10";
    segment("RUN", 1, 17, CrtMove::Run);
    segment("SKILL", 18, 82, CrtMove::Slow);
    segment("DEATH", 83, 155, CrtMove::Fall);
    addFrameScript(17, [this] { runAgain(); });
    addFrameScript(18, [this] { sound("slow"); });
    addFrameScript(82, [this] { loopAgain("SKILL", 18); });
    addFrameScript(83, [this] { fallStart(); });
    addFrameScript(131, [this] { fallSound(); });
    addFrameScript(155, [this] { fallEnd(); });
    gotoAndStop(1);
}
