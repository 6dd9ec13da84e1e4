/*
 * Starts the picture running and leaves the run's HP, speed and gauge untouched.
 */
#include "characters/Crt_0.h"

void Crt_0::init(View_Ingame_Controller& getIngame) {
    Ingame = &getIngame;
    gotoAndPlay("RUN");
}
