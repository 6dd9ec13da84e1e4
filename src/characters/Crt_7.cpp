#include "characters/Crt_7.h"

#include "characters/RunContext.h"

void Crt_7::init(RunContext& getIngame) {
    gaugeInit(getIngame, 10);
}

void Crt_7::skillOn() {
    slowOn(1);
    Ingame->effRingControl();
}

void Crt_7::skillOffControl() {
    slowOff();
}
