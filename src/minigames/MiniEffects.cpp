#include "minigames/MiniEffects.h"

#include "data/Info_Snd.h"
#include "engine/ArtRegistry.h"
#include "minigames/MiniGame_Base.h"
#include "minigames/MiniHost.h"

namespace {
void leave(eng::Clip& c) {
    if (eng::Container* p = c.parent()) p->removeChild(c);
    c.gotoAndStop(1);
}
}  // namespace

ScoreBox_Mini::ScoreBox_Mini() {
    addFrameScript(15, [this] {
        stop();
        if (tar) tar->resultControl();
    });
}

WrTransMini::WrTransMini() {
    addFrameScript(25, [this] {
        stop();
        if (tar) tar->viewSetting();
    });
    // The game is called last, when the transition is already off the screen and rewound by
    // leave().
    addFrameScript(42, [this] {
        stop();
        MiniGame_Base* game = tar;
        leave(*this);
        if (game) game->openGuide();
    });
}

EffTxtRSG::EffTxtRSG() {
    addFrameScript(1, [this] { blnUse = false; });
    addFrameScript(2, [this] { blnUse = true; });
    addFrameScript(6, [this] {
        if (Ingame) Ingame->infoSnd().effect("cntReady");
    });
    addFrameScript(64, [this] {
        if (Ingame) Ingame->infoSnd().effect("cntSet");
    });
    addFrameScript(kGoFrame, [this] {
        blnUse = false;
        if (Ingame) Ingame->infoSnd().effect("cntGo");
        if (Minigame) Minigame->gameStart();
    });
    addFrameScript(196, [this] { leave(*this); });
}

EffTxtCongra::EffTxtCongra() {
    x = 360;
    y = 580;
    addFrameScript(80, [this] { leave(*this); });
}

void EffTxtCongra::show(eng::Container& root, std::string_view label) {
    mc1.gotoAndStop(label);
    mc2.gotoAndStop(label);
    x = 360;
    y = 580;
    root.addChild(*this);
    gotoAndPlay("ON");
}

namespace {
const eng::ArtClass<ScoreBox_Mini> kScoreBox("ScoreBox_Mini");
}  // namespace
