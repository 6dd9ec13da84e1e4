#include "minigames/MiniGame_2.h"

#include "minigames/MiniEffects.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniHost.h"
#include "shell/GameShell.h"

MiniGame_2::MiniGame_2(GameShell& launcher, MiniHost& ingame, MiniGames& games)
    : MiniGame_Run(launcher, ingame, games, 2, crtRunner, 10),
      scoreTimer(launcher.platform().stage().timers(), 10) {
    scoreTimer.onTimer = [this] { scoreT(); };
}

MiniGame_2::~MiniGame_2() = default;

void MiniGame_2::firstEntry() {
    for (auto& hurdle : wallList)
        if (!hurdle) hurdle = std::make_unique<art::WallMini2Art>();
}

void MiniGame_2::placeObjects() {
    MiniStageArt& art = Games->art;
    lineStart = art.lineStart_Mini.get();
    goal = art.lineGoal_Mini.get();
    eng::Container& layer = Ingame->objectLayer();
    // The farthest first, so that the nearer are drawn in front.
    goal->z = kFinishDepth;
    layer.addChild(*goal);
    for (int i = kHurdles - 1; i >= 0; --i) {
        art::WallMini2Art& hurdle = *wallList[size_t(i)];
        hurdle.gotoAndStop("ON");
        hurdle.z = hurdleDepth(i);
        layer.addChild(hurdle);
    }
    lineStart->z = 0;
    layer.addChild(*lineStart);
}

void MiniGame_2::removeObjects() {
    for (auto& hurdle : wallList)
        if (hurdle && hurdle->parent()) hurdle->parent()->removeChild(*hurdle);
    for (eng::DisplayObject* line : {static_cast<eng::DisplayObject*>(lineStart), goal})
        if (line && line->parent()) line->parent()->removeChild(*line);
}

bool MiniGame_2::pressAccepted() const {
    const std::string_view label = crt.currentLabel();
    return label == "READY" || label == "RUN";
}

void MiniGame_2::moveJump() {
    if (!pressAccepted()) return;
    btnJump->gotoAndPlay("ON");
    crt.gotoAndPlay("JUMP");
    touchX = 0;
    checkFoul();
}

void MiniGame_2::checkFoul() {
    EffTxtRSG& rsg = *Games->effTxtRSG;
    if (!rsg.blnUse) return;
    blnFoul = true;
    clockControl(false);
    blnGameOver = true;
    btnControl(false);
    if (rsg.parent()) rsg.parent()->removeChild(rsg);
    rsg.gotoAndStop(1);
    sound("disappoint");
    judgement("FOUL");
}

void MiniGame_2::gameStart() {
    scoreTimer.reset();
    scoreTimer.start();
}

void MiniGame_2::clockControl(bool run) {
    if (run)
        scoreTimer.start();
    else
        scoreTimer.stop();
}

void MiniGame_2::scoreT() {
    RunState& run = Ingame->runState();
    ++run.cntMeter;
    showRow(1, mini_text::twoDecimal(run.cntMeter, 100, " sec", text_));
    run.Score = double(run.cntMeter);
    if (run.cntMeter >= kClockLimit && !blnGameOver) crossFinish();
}

void MiniGame_2::crossFinish() {
    blnGameOver = true;
    clockControl(false);
    btnControl(false);
}

void MiniGame_2::loopEnter() {
    int& SP = Ingame->runState().SP;
    if (!blnGameOver) {
        friction();
    } else {
        SP -= 5;
        if (SP <= 0) {
            attachLoop(false);
            SP = 0;
            Ingame->runState().blnGameStop = true;
            crt.gotoAndPlay("READY");
            finishControl();
        }
    }
    showSpeed();
    Ingame->loopRoad();
    loopWall();
}

void MiniGame_2::loopWall() {
    const float sp = float(Ingame->runState().SP);
    lineStart->z -= sp;
    for (auto& hurdle : wallList) {
        hurdle->z -= sp;
        if (hurdle->currentLabel() == "ON" && hurdle->z > -300 && hurdle->z < 0)
            judgeHurdle(*hurdle);
    }
    goal->z -= sp;
    if (goal->z <= 0 && !blnGameOver) crossFinish();
}

void MiniGame_2::judgeHurdle(art::WallMini2Art& hurdle) {
    if (crt.currentLabel() == "SAFE") {
        sound("waveClear");
        judgement("PERFECT");
        return;
    }
    hurdle.gotoAndStop("OFF");
    touchX = 0;
    crt.gotoAndPlay("FOUL");
    sound("disappoint_s");
    judgement("OOPS");
}

bool MiniGame_2::newBest() const {
    return Ingame->runState().Score < Launcher->infoUserData().Score_2;
}

std::string_view MiniGame_2::storedBestText(char (&buf)[mini_text::kBufferSize]) const {
    return mini_text::storedBest(Launcher->infoUserData().Score_2, " sec", buf);
}

void MiniGame_2::dumpGame(eng::Json& j) const {
    j["goal"]["z"] = goal ? double(goal->z) : 0.0;
    j["goal"]["inHit"] = false;
    j["goal"]["inSafe"] = false;
    j["lineStart"]["z"] = lineStart ? double(lineStart->z) : 0.0;
    eng::Json& walls = j["wallList"] = eng::Json::array();
    for (const auto& hurdle : wallList) {
        eng::Json w = eng::Json::object();
        w["z"] = hurdle ? double(hurdle->z) : 0.0;
        w["label"] = hurdle ? hurdle->currentLabel() : "";
        walls.push(std::move(w));
    }
    j["btnL"] = buttonJsonOf(btnL);
    j["btnR"] = buttonJsonOf(btnR);
}
