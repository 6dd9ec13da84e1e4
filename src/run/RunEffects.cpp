#include "run/RunEffects.h"

#include <algorithm>
#include <string_view>

#include "characters/Crt_Base.h"
#include "run/Info_Stage.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

WrTransBg::WrTransBg(View_Ingame_Controller& getIngame) : Ingame(getIngame) {
    static constexpr std::string_view kTitles[5] = {"W1", "W2", "W3", "W4", "W5"};
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        Ingame.run.blnGameStop = true;
        mc.gotoAndStop(kTitles[std::clamp(Ingame.run.cntWave, 1, 5) - 1]);
    });
    addFrameScript(25, [this] {
        Ingame.attachLoop(false);
        if (Ingame.crtCase.Crt) Ingame.crtCase.Crt->stop();
        Ingame.infoStage->stageSetting(Ingame.run.cntWave);
    });
    addFrameScript(90, [this] { Ingame.waveChangeReleased(); });
    addFrameScript(106, [this] {
        stop();
        if (eng::Clip* monster = Ingame.infoStage->monster()) monster->gotoAndPlay("IN");
        if (eng::Container* p = parent()) p->removeChild(*this);
        gotoAndStop(1);
    });
}

RunEffects::RunEffects(GameShell& getLauncher, View_Ingame_Controller& getIngame)
    : wrTransBg(getIngame), Launcher(getLauncher), Ingame(getIngame) {
    popupGuide.x = 360;
    popupGuide.y = 1100;
}

void RunEffects::effRingControl() {
    effRing.x = 360;
    effRing.y = 640;
    Ingame.addChild(effRing);
    effRing.gotoAndPlay("ON");
}

void RunEffects::effTxtMissionSuccessControl(float getY) {
    Ingame.infoSnd().effect("missionClear");
    effTxtMissionSuccess.x = 360;
    effTxtMissionSuccess.y = getY;
    Ingame.addChild(effTxtMissionSuccess);
    effTxtMissionSuccess.gotoAndPlay("ON");
}

void RunEffects::guideOn() {
    popupGuide.x = 360;
    popupGuide.y = 1100;
    Launcher.display().addChild(popupGuide);
    popupGuide.setShaded(false);
    popupGuide.gotoAndPlay("ON");
}

void RunEffects::waveTransition() {
    Launcher.display().addChild(wrTransBg);
    wrTransBg.gotoAndPlay("ON");
}
