#include "characters/Crt_4.h"

#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"
#include "engine/Random.h"

void Crt_4::attackedControl(Mc_Wall& tar) {
    // Every hit draws anew.
    if (Ingame->random().next() < 0.5) {
        tar.gotoAndPlay("BREAK");
        gotoAndPlay("SKILL");
        Ingame->effRingControl();
    } else {
        die(tar);
    }
}
