#include "characters/Crt_2.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_2::init(RunContext& getIngame) {
    plainInit(getIngame, 2, 5, "SKILL");
}

void Crt_2::attackedControl(Mc_Wall& tar) {
    if (!shieldTakesHit(tar)) die(tar);
}
