/*
 * Lays out a 76-frame runner by hand: a looping run, then a fall with its sound on 67 and its end
 * on 76.
 */
#include "characters/Crt_1.h"

#include "run/View_Ingame_Controller.h"

using art::CrtMove;

Crt_1::Crt_1() : Crt_Plain(1, 76) {
    name = "Crt_1";
    segment("RUN", 1, 22, CrtMove::Run);
    segment("DEATH", 35, 76, CrtMove::Fall);
    addFrameScript(22, [this] { runAgain(); });
    addFrameScript(35, [this] { fallStart(); });
    addFrameScript(67, [this] { fallSound(); });
    addFrameScript(76, [this] { fallEnd(); });
    gotoAndStop(1);
}
