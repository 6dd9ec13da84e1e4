#include "characters/Crt_8.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_8::init(RunContext& getIngame) {
    gaugeInit(getIngame, 10);
}

void Crt_8::attackedControl(Mc_Wall& tar) {
    if (run().HP == 2)
        breakWall(tar);
    else
        die(tar);
}

void Crt_8::skillOn() {
    rushOn(1);
}

void Crt_8::skillControl() {
    ++run().cntMeter;
}

void Crt_8::skillOffControl() {
    run().SP = run().SPMax;
    gotoAndPlay("SKILL_END");
    run().blnSkillOn = false;
}

// The rush protects through its end animation.
void Crt_8::skillEndEvent() {
    run().HP = 1;
}
