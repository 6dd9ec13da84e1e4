#include "characters/Crt_12.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_12::init(View_Ingame_Controller& getIngame) {
    Ingame = &getIngame;
    getIngame.run.HP = 2;
    ticBA = 5;
    blnGraph = true;
    ticGraph = 0;
    dashOn();
}

void Crt_12::dashOn() {
    View_Ingame_Controller& root = *Ingame;
    root.run.SP = 400;
    root.run.cntSkill = 100;
    root.skillTimerControl(5);
    gotoAndPlay("DASH");
    root.run.blnSkillOn = true;
}

void Crt_12::skillControl() {
    Ingame->run.cntMeter += 4;
}

void Crt_12::skillOffControl() {
    blnGraph = false;
    Ingame->run.SP = Ingame->run.SPMax;
    gotoAndPlay("DASH_END");
    Ingame->run.blnSkillOn = false;
}

// The dash protects until its end animation is over; then the warp is armed.
void Crt_12::skillEndEvent() {
    Ingame->run.HP = 1;
    Ingame->barSkill.gotoAndStop("TRUE");
}

// The tunnel carries the walls: half a turn puts the runner on their other side.
void Crt_12::skillTCH() {
    gotoAndPlay("SKILL");
    Ingame->effRingControl();
    Ingame->roadCase.rotation += 180;
}

void Crt_12::attackedControl(Mc_Wall& tar) {
    if (Ingame->run.HP == 2)
        breakWall(tar);
    else
        die(tar);
}
