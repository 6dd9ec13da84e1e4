#include "characters/Crt_0.h"

void Crt_0::init(RunContext& getIngame) {
    Ingame = &getIngame;
    gotoAndPlay("RUN");
}
