#include "minigames/MiniGame_3.h"

#include <cmath>

#include "minigames/MiniHost.h"
#include "shell/GameShell.h"

MiniGame_3::MiniGame_3(GameShell& launcher, MiniHost& ingame, MiniGames& games)
    : MiniGame_Base(launcher, ingame, games, 3, crtRunner),
      scoreTimer(launcher.platform().stage().timers(), 10) {
    btnJump = &btnRope;
    goal = &target;
    scoreTimer.onTimer = [this] { scoreT(); };
}

MiniGame_3::~MiniGame_3() = default;

void MiniGame_3::placeObjects() {
    target.x = 0;
    target.y = 330;
    target.z = 0;
    Ingame->objectLayer().addChild(target);
}

void MiniGame_3::removeObjects() {
    if (target.parent()) target.parent()->removeChild(target);
}

void MiniGame_3::placeButtons() {
    btnRope.x = 360;
    btnRope.y = 1080;
    btnRope.gotoAndStop(1);
    Launcher->display().addChild(btnRope);
}

void MiniGame_3::removeButtons() {
    if (btnRope.parent()) btnRope.parent()->removeChild(btnRope);
}

void MiniGame_3::resetGame() {
    Ingame->runState().cntMeter = kTime;
    cntCombo = 0;
    cntTrip = 0;
    crtRunner.mcTxtCombo.gotoAndStop(1);
    crtRunner.mcRope.gotoAndStop(1);
}

void MiniGame_3::hookButtons(bool on) {
    if (on)
        btnRope.onPress = [this](const eng::PointerEvent&) { moveJump(); };
    else
        btnRope.onPress = nullptr;
}

void MiniGame_3::keyDw(eng::Key k) {
    if (k == eng::Key::Up) moveJump();
}

void MiniGame_3::gameStart() {
    crt.gotoAndPlay("JUMP");
    scoreTimer.reset();
    scoreTimer.start();
}

void MiniGame_3::clockControl(bool run) {
    if (run)
        scoreTimer.start();
    else
        scoreTimer.stop();
}

void MiniGame_3::scoreT() {
    RunState& run = Ingame->runState();
    --run.cntMeter;
    showRow(2, mini_text::twoDecimal(run.cntMeter, 100, " sec", text_));
    if (run.cntMeter > 0) return;
    clockControl(false);
    blnGameOver = true;
    btnControl(false);
    cntCombo = 0;
    showRow(2, "TIMES UP");
}

void MiniGame_3::moveJump() {
    if (countdownRuns()) return;
    btnRope.gotoAndPlay("ON");
    const std::string_view label = crt.currentLabel();
    if (label == "SAFE") {
        sound("smash");
        crtRunner.mcRope.gotoAndPlay("ON");
        Ingame->runState().Score += 1;
        showRow(1, mini_text::whole(std::llround(Ingame->runState().Score), "", text_));
        ++cntCombo;
        crtRunner.mcTxtCombo.hitTxtControl(cntCombo);
        Ingame->smokeControl();
    } else if (label != "ATTACKED") {
        cntCombo = 0;
        ++cntTrip;
        crt.gotoAndPlay("ATTACKED");
        sound("disappoint_s");
        judgement("OOPS");
    }
}

bool MiniGame_3::newBest() const {
    return Ingame->runState().Score > Launcher->infoUserData().Score_3;
}

std::string_view MiniGame_3::storedBestText(char (&buf)[mini_text::kBufferSize]) const {
    return mini_text::whole(std::llround(Launcher->infoUserData().Score_3), "", buf);
}

void MiniGame_3::dumpGame(eng::Json& j) const {
    j["goal"]["z"] = double(target.z);
    j["goal"]["inHit"] = false;
    j["goal"]["inSafe"] = false;
    j["cntCombo"] = cntCombo;
    j["cntTrip"] = cntTrip;
    j["mcTxtCombo"]["label"] = crtRunner.mcTxtCombo.currentLabel();
    j["mcTxtCombo"]["digits"] = crtRunner.mcTxtCombo.mc.currentFrame();
}
