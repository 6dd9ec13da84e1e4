#include "characters/Crt_11.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_11::init(RunContext& getIngame) {
    gaugeInit(getIngame, 20);
}

void Crt_11::attackedControl(Mc_Wall& tar) {
    if (run().HP == 2)
        breakWall(tar);
    else
        die(tar);
}

void Crt_11::skillOn() {
    rushOn(2);
}

void Crt_11::skillControl() {
    ++run().cntMeter;
}

void Crt_11::skillOffControl() {
    run().SP = run().SPMax;
    gotoAndPlay("SKILL_END");
    run().blnSkillOn = false;
}

// The rush protects through its end animation.
void Crt_11::skillEndEvent() {
    run().HP = 1;
}
