/*
 * Halves the run's speed for two seconds when the skill starts.
 */
#include "characters/Crt_10.h"

#include "run/View_Ingame_Controller.h"

void Crt_10::init(View_Ingame_Controller& getIngame) {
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
