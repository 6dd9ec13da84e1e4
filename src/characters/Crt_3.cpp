#include "characters/Crt_3.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_3::attackedControl(Mc_Wall& tar) {
    if (run().HP > 0 && !run().blnSkillOn) {
        run().blnSkillOn = true;
        ticBA = 15;  // triple battery during the rush
        breakWall(tar);
        run().SP = 300;
        run().cntSkill = 100;
        Ingame->skillTimerControl(2);
        gotoAndPlay("SKILL");
    } else {
        breakWall(tar);  // a wall never kills it directly
    }
}

void Crt_3::skillControl() {
    ++run().cntMeter;
}

void Crt_3::skillOffControl() {
    run().HP = 0;
    run().blnSkillOn = false;
    run().SP = 100;
    gotoAndPlay("DEATH");
}

// Ends the tripled battery before the game-over call.
void Crt_3::deathControl() {
    ticBA = 5;
    Ingame->gameOver();
}
