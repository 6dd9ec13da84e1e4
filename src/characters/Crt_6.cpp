#include "characters/Crt_6.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_6::init(RunContext& getIngame) {
    plainInit(getIngame, 2, 5, "RUN");
}

void Crt_6::attackedControl(Mc_Wall& tar) {
    breakWall(tar);
    if (run().HP > 0 && !run().blnSkillOn && currentLabel() != "SKILL_END") {
        run().blnSkillOn = true;
        run().SP = 300;
        run().cntSkill = 100;
        Ingame->skillTimerControl(2);
        gotoAndPlay("SKILL");
    }
}

void Crt_6::skillControl() {
    ++run().cntMeter;
}

void Crt_6::skillOffControl() {
    if (run().HP == 2) {  // the first rush ends safely
        run().blnSkillOn = false;
        run().SP = run().SPMax;
        gotoAndPlay("SKILL_END");
    } else if (run().HP == 1) {  // the second ends in the fall
        run().HP = 0;
        run().SP = 100;
        gotoAndPlay("DEATH");
    }
}

void Crt_6::skillEndEvent() {
    run().HP = 1;
}

void Crt_6::deathControl() {
    run().blnSkillOn = false;
    Ingame->gameOver();
}
