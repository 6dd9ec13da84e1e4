#include "run/Info_Resource.h"

#include <cmath>

#include "run/View_Ingame_Controller.h"

EffSmoke::EffSmoke() {
    for (int f = 2; f <= 11; ++f) addFrameScript(f, [this] { z -= float(SP); });
    addFrameScript(12, [this] {
        stop();
        blnUse = false;
        if (eng::Container* p = parent()) p->removeChild(*this);
        gotoAndStop(1);
    });
}

Info_Resource::Info_Resource(View_Ingame_Controller& getIngame) : Ingame(getIngame) {
    for (auto& puff : SmokeList) puff = std::make_unique<EffSmoke>();
    // The root's own layers and every puff at once: a steady run does not allocate.
    getIngame.reserveChildren(kSmokes + 8);
}

Info_Resource::~Info_Resource() = default;

void Info_Resource::smokeControl() {
    if (++cntCall_ < 2) return;
    cntCall_ = 0;
    Ingame.infoSnd().effect("turn");
    EffSmoke& puff = *SmokeList[cntSmoke];
    if (!puff.blnUse) {
        const int spread = int(std::floor(Ingame.random().next() * 50)) - 25;  // -25..24
        puff.x = Ingame.crtCase.x;
        puff.y = Ingame.crtCase.y + float(spread);
        puff.z = 0;
        puff.SP = int(std::floor(Ingame.run.SP / 5.0));
        Ingame.addChild(puff);
        puff.blnUse = true;
        puff.gotoAndPlay(2);
    }
    cntSmoke = cntSmoke == kSmokes - 1 ? 0 : cntSmoke + 1;
}
