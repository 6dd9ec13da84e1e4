#include "characters/Crt_Plain.h"

#include "characters/RunContext.h"

void Crt_Plain::init(RunContext& getIngame) {
    plainInit(getIngame, 1, 5, "RUN");
}

void Crt_Plain::attackedControl(Mc_Wall& tar) {
    die(tar);
}

void Crt_Plain::deathControl() {
    Ingame->gameOver();
}
