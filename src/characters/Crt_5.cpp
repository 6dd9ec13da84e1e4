#include "characters/Crt_5.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_5::init(RunContext& getIngame) {
    plainInit(getIngame, 2, 10, "SKILL");
}

void Crt_5::attackedControl(Mc_Wall& tar) {
    // The double battery lasts as long as the shield.
    if (shieldTakesHit(tar))
        ticBA = 5;
    else
        die(tar);
}
