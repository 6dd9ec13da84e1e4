/*
 * Hands setup and wall hits to inherited helpers, and the finished fall to Ingame.
 */
#include "characters/Crt_Plain.h"

#include "run/View_Ingame_Controller.h"

void Crt_Plain::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 1, 5, "RUN");
}

void Crt_Plain::attackedControl(Mc_Wall& tar) {
    die(tar);
}

void Crt_Plain::deathControl() {
    Ingame->gameOver();
}
