// The wall step of the in-game root: the wave rule, setting walls up, and the pickup,
// mission and collision tests.
#include <cmath>

#include "characters/Crt_Base.h"
#include "characters/Mc_Wall.h"
#include "run/RunEffects.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

int View_Ingame_Controller::waveSetting() {
    const int m = run.cntMeter;
    int pattern, wave;
    if (m < 4800) {
        const int s = m / 1200;
        const int count = int(std::ceil(m / 300.0)) - 4 * s;
        pattern = int(std::floor(random().next() * count + 1 + 4 * s));
        wave = s + 1;
    } else {
        pattern = int(std::floor(random().next() * 16 + 1));
        wave = 5;
    }
    scoreBox.txtWave.setText(waveTexts_[wave - 1]);
    if (run.cntWave < wave) {
        run.cntWave = wave;
        effects->waveTransition();
        run.SPMax = wave < 5 ? 16 * (wave - 1) + 60 : 124;
        effRingControl();
        infoSnd_.effect("waveClear");
    }
    return pattern;
}

void View_Ingame_Controller::wallSetting(Mc_Wall& tar) {
    const int p = waveSetting();
    const int m = run.cntMeter;
    tar.gotoAndStop("READY");
    tar.mc.gotoAndStop(p);
    tar.mcItem.gotoAndStop(tar.layoutOf(p));
    tar.mcItem.mc.gotoAndStop(1);
    if (m > 100 && m < 6000 && m % 1200 < 100) {
        // A short rest at the start of a wave: no wall can hurt.
        for (auto& wall : wallList) {
            wall->visible = false;
            wall->blnHit = true;
        }
        return;
    }
    if (run.missionMeter > 0 && !blnMissionStart_ && m >= run.missionMeter && run.missionCrt) {
        const eng::DisplayObject& item = tar.mcItem.mc;
        run.missionCrt->x = item.x;
        run.missionCrt->y = item.y;
        run.missionCrt->rotation = item.rotation;
        tar.addChild(*run.missionCrt);
        run.missionCrt->gotoAndPlay("RUN");
        tar.mcItem.visible = false;
        tar.blnMissionCrt = true;
        blnMissionStart_ = true;
    } else {
        if (tar.blnMissionCrt && run.missionCrt) {
            tar.removeChild(*run.missionCrt);
            run.missionCrt->gotoAndStop(1);
        }
        tar.blnMissionCrt = false;
        tar.mcItem.visible = true;
    }
    tar.rotation = float(std::floor(random().next() * 4) * 90);
    tar.blnHit = false;
    tar.visible = true;
}

void View_Ingame_Controller::loopWall() {
    for (int i = 0; i < 2; ++i) {
        Mc_Wall& wall = *wallList[i];
        wall.z -= float(4 * run.SP);
        wall.rotation += float(wall.cntRo);
        wall.fadePastRunner();
        if (!wall.blnHit && wall.z < 100) testWall(wall);
        if (wall.z <= -800) {
            wall.z = wallList[1 - i]->z + 10000;
            wallCase.addChildAt(wall, 0);
            wallSetting(wall);
            wall.fadePastRunner();
        }
    }
}

void View_Ingame_Controller::testWall(Mc_Wall& wall) {
    Crt_Base* runner = crtCase.Crt;
    const eng::DisplayObject* body = runner ? runner->mcHit : nullptr;
    art::BatteryItemArt& item = wall.mcItem.mc;
    if (body && wall.mcItem.visible && item.currentLabel() == "READY" &&
        item.hitTestObject(*body)) {
        pickBattery(item, *runner);
    } else if (body && blnMissionStart_ && run.missionCrt && run.missionCrt->mcHit &&
               run.missionCrt->currentLabel() == "RUN" &&
               run.missionCrt->mcHit->hitTestObject(*body)) {
        run.numMissionClear = crtCase.NumCrt + 1;
        run.missionCrt->gotoAndPlay("DEATH");
        effects->effGetBA.gotoAndPlay(2);
        effTxtMissionSuccessControl(360);
    }
    const bool safeL = wall.mc.mcSafe.hitTestPoint(crtHitL.x, crtHitL.y);
    const bool safeR = wall.mc.mcSafe.hitTestPoint(crtHitR.x, crtHitR.y);
    if (safeL && safeR) {
        wall.blnHit = true;
    } else if (wall.mc.mcHit.hitTestPoint(crtHitL.x, crtHitL.y) ||
               wall.mc.mcHit.hitTestPoint(crtHitR.x, crtHitR.y)) {
        wall.blnHit = true;
        if (runner) runner->attackedControl(wall);
        // The wall that ends the run stays in sight, whole, through the fall.
        if (run.HP == 0) wall.alpha = 1;
    }
}

void View_Ingame_Controller::pickBattery(art::BatteryItemArt& item, Crt_Base& runner) {
    infoSnd_.effect("getBA");
    item.gotoAndPlay("GET");
    Info_UserData& user = Launcher.infoUserData();
    user.Battery += runner.ticBA;
    char buf[32];
    BABox.txtBox.setText(std::string_view(buf, GameShell::formatMoneyInto(user.Battery, buf)));
    effects->effGetBA.gotoAndPlay(2);
    if (runner.blnGraph && !run.blnSkillOn) {
        run.cntSkill += runner.ticGraph;
        if (run.cntSkill >= 100) {
            run.cntSkill = 100;
            runner.skillOn();
        }
        showGauge();
    }
}
