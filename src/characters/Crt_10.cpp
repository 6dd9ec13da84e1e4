#include "characters/Crt_10.h"

#include "characters/RunContext.h"

void Crt_10::init(RunContext& getIngame) {
    gaugeInit(getIngame, 20);
}

void Crt_10::skillOn() {
    slowOn(2);
    // Played here because slot 10's timeline sounds only "slow".
    sound("skillOn");
    Ingame->effRingControl();
}

void Crt_10::skillOffControl() {
    slowOff();
}
