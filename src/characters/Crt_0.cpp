#include "characters/Crt_0.h"

Crt_0::Crt_0() : Crt_Base(0, 22) {
    name = "Crt_0";
    segment("RUN", 1, 22, art::CrtMove::Run);
    addFrameScript(22, [this] { gotoAndPlay("RUN"); });
    gotoAndStop(1);
}

void Crt_0::init(View_Ingame_Controller& getIngame) {
    Ingame = &getIngame;
    gotoAndPlay("RUN");
}
