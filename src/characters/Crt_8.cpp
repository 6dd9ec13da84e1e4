#include "characters/Crt_8.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_8::init(View_Ingame_Controller& getIngame) {
    gaugeInit(getIngame, 10);
}

void Crt_8::attackedControl(Mc_Wall& tar) {
    if (Ingame->run.HP == 2)
        breakWall(tar);
    else
        die(tar);
}

void Crt_8::skillOn() {
    rushOn(1);
}

void Crt_8::skillControl() {
    ++Ingame->run.cntMeter;
}

void Crt_8::skillOffControl() {
    Ingame->run.SP = Ingame->run.SPMax;
    gotoAndPlay("SKILL_END");
    Ingame->run.blnSkillOn = false;
}

// The rush protects through its end animation.
void Crt_8::skillEndEvent() {
    Ingame->run.HP = 1;
}
