#include "characters/Crt_3.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_3::attackedControl(Mc_Wall& tar) {
    View_Ingame_Controller& root = *Ingame;
    if (root.run.HP > 0 && !root.run.blnSkillOn) {
        root.run.blnSkillOn = true;
        ticBA = 15;  // triple battery during the rush
        breakWall(tar);
        root.run.SP = 300;
        root.run.cntSkill = 100;
        root.skillTimerControl(2);
        gotoAndPlay("SKILL");
    } else {
        breakWall(tar);  // a wall never kills it directly
    }
}

void Crt_3::skillControl() {
    ++Ingame->run.cntMeter;
}

void Crt_3::skillOffControl() {
    Ingame->run.HP = 0;
    Ingame->run.blnSkillOn = false;
    Ingame->run.SP = 100;
    gotoAndPlay("DEATH");
}

void Crt_3::deathControl() {
    ticBA = 5;
    Ingame->gameOver();
}
