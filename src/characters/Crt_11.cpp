#include "characters/Crt_11.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_11::init(View_Ingame_Controller& getIngame) {
    gaugeInit(getIngame, 20);
}

void Crt_11::attackedControl(Mc_Wall& tar) {
    if (Ingame->run.HP == 2)
        breakWall(tar);
    else
        die(tar);
}

void Crt_11::skillOn() {
    rushOn(2);
}

void Crt_11::skillControl() {
    ++Ingame->run.cntMeter;
}

void Crt_11::skillOffControl() {
    Ingame->run.SP = Ingame->run.SPMax;
    gotoAndPlay("SKILL_END");
    Ingame->run.blnSkillOn = false;
}

// The rush protects through its end animation.
void Crt_11::skillEndEvent() {
    Ingame->run.HP = 1;
}
