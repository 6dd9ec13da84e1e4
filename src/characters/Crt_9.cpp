#include "characters/Crt_9.h"

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

void Crt_9::init(View_Ingame_Controller& getIngame) {
    gaugeInit(getIngame, 10);
}

// No countdown: the gauge stays full and further pickups call this again.
void Crt_9::skillOn() {
    if (Ingame->run.HP == -1) return;
    Ingame->run.HP = -1;
    gotoAndPlay("SKILL");
    sound("shield");
    Ingame->effRingControl();
}

void Crt_9::attackedControl(Mc_Wall& tar) {
    if (Ingame->run.HP != -1) {
        die(tar);
        return;
    }
    breakWall(tar);
    gotoAndPlay("ATTACKED");
    Ingame->run.cntSkill = 0;  // the gauge shows full until the next pickup redraws it
    Ingame->run.HP = 1;
}
