#include "characters/Crt_9.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_9::init(RunContext& getIngame) {
    gaugeInit(getIngame, 10);
}

// No countdown: the gauge stays full and further pickups call this again.
void Crt_9::skillOn() {
    if (run().HP == -1) return;
    run().HP = -1;
    gotoAndPlay("SKILL");
    sound("shield");
    Ingame->effRingControl();
}

void Crt_9::attackedControl(Mc_Wall& tar) {
    if (run().HP != -1) {
        die(tar);
        return;
    }
    breakWall(tar);
    gotoAndPlay("ATTACKED");
    run().cntSkill = 0;  // the gauge shows full until the next pickup redraws it
    run().HP = 1;
}
