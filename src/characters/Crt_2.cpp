/*
 * Starts with HP 2, the shield, in the looping "SKILL" stretch; a hit at any other HP kills.
 */
#include "characters/Crt_2.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_2::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 2, 5, "SKILL");
}

void Crt_2::attackedControl(Mc_Wall& tar) {
    if (!shieldTakesHit(tar)) die(tar);
}
