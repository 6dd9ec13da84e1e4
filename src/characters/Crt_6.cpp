#include "characters/Crt_6.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_6::init(View_Ingame_Controller& getIngame) {
    plainInit(getIngame, 2, 5, "RUN");
}

void Crt_6::attackedControl(Mc_Wall& tar) {
    View_Ingame_Controller& root = *Ingame;
    breakWall(tar);
    if (root.run.HP > 0 && !root.run.blnSkillOn && currentLabel() != "SKILL_END") {
        root.run.blnSkillOn = true;
        root.run.SP = 300;
        root.run.cntSkill = 100;
        root.skillTimerControl(2);
        gotoAndPlay("SKILL");
    }
}

void Crt_6::skillControl() {
    ++Ingame->run.cntMeter;
}

void Crt_6::skillOffControl() {
    View_Ingame_Controller& root = *Ingame;
    if (root.run.HP == 2) {  // the first rush ends safely
        root.run.blnSkillOn = false;
        root.run.SP = root.run.SPMax;
        gotoAndPlay("SKILL_END");
    } else if (root.run.HP == 1) {  // the second ends in the fall
        root.run.HP = 0;
        root.run.SP = 100;
        gotoAndPlay("DEATH");
    }
}

void Crt_6::skillEndEvent() {
    Ingame->run.HP = 1;
}

void Crt_6::deathControl() {
    Ingame->run.blnSkillOn = false;
    Ingame->gameOver();
}
