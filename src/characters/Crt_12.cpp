#include "characters/Crt_12.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"

void Crt_12::init(RunContext& getIngame) {
    Ingame = &getIngame;
    run().HP = 2;
    ticBA = 5;
    blnGraph = true;
    ticGraph = 0;
    dashOn();
}

void Crt_12::dashOn() {
    run().SP = 400;
    run().cntSkill = 100;
    Ingame->skillTimerControl(5);
    gotoAndPlay("DASH");
    run().blnSkillOn = true;
}

void Crt_12::skillControl() {
    run().cntMeter += 4;
}

void Crt_12::skillOffControl() {
    blnGraph = false;
    run().SP = run().SPMax;
    gotoAndPlay("DASH_END");
    run().blnSkillOn = false;
}

// The dash protects until its end animation is over; then the warp is armed.
void Crt_12::skillEndEvent() {
    run().HP = 1;
    Ingame->showSkillBar("TRUE");
}

// The tunnel carries the walls: half a turn puts the runner on their other side.
void Crt_12::skillTCH() {
    gotoAndPlay("SKILL");
    Ingame->effRingControl();
    Ingame->turnRoad(180);
}

void Crt_12::attackedControl(Mc_Wall& tar) {
    if (run().HP == 2)
        breakWall(tar);
    else
        die(tar);
}
