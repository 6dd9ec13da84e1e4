#include "characters/Crt_5.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_5::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 2, 10, "SKILL");
}

void Crt_5::attackedControl(Mc_Wall& tar) {
    // The double battery lasts as long as the shield.
    if (shieldTakesHit(tar))
        ticBA = 5;
    else
        die(tar);
}
