/*
 * Turns the first wall into a two-second rush, after which the runner falls by itself.
 */
#include "characters/Crt_3.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_3::attackedControl(Mc_Wall& tar) {
    View_Ingame_Controller& run = *Ingame;
    // Later walls only break: blnSkillOn blocks a second rush while one runs, and HP 0 blocks it
    // during the fall.
    if (run.HP > 0 && !run.blnSkillOn) {
        run.blnSkillOn = true;
        ticBA = 15;  // triple battery during the rush
        breakWall(tar);
        run.SP = 300;
        run.cntSkill = 100;
        run.skillTimerControl(2);
        gotoAndPlay("SKILL");
    } else {
        breakWall(tar);  // a wall never kills it directly
    }
}

void Crt_3::skillControl() {
    ++Ingame->cntMeter;
}

void Crt_3::skillOffControl() {
    Ingame->HP = 0;
    Ingame->blnSkillOn = false;
    Ingame->SP = 100;
    gotoAndPlay("DEATH");
}

// Ends the tripled battery before the game-over call.
void Crt_3::deathControl() {
    ticBA = 5;
    Ingame->gameOver();
}
