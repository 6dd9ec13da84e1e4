/*
 * Halves the run's speed for one second; the "skillOn" sound comes from frame 18 of the timeline.
 */
#include "characters/Crt_7.h"

#include "run/View_Ingame_Controller.h"

void Crt_7::init(View_Ingame_Controller& getIngame) {
    gaugeInit(getIngame, 10);
}

void Crt_7::skillOn() {
    slowOn(1);
    Ingame->effRingControl();
}

void Crt_7::skillOffControl() {
    slowOff();
}
