#include "minigames/MiniGame_1.h"

#include <climits>
#include <cmath>

#include "data/Info_Snd.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniHost.h"
#include "shell/GameShell.h"

MiniGame_1::MiniGame_1(GameShell& launcher, MiniHost& ingame, MiniGames& games)
    : MiniGame_Run(launcher, ingame, games, 1, crtRunner, 5) {
    goal = &board;
}

MiniGame_1::~MiniGame_1() = default;

void MiniGame_1::placeObjects() {
    board.z = kBoardDepth;
    board.visible = true;
    Ingame->objectLayer().addChild(board);
}

void MiniGame_1::removeObjects() {
    if (board.parent()) board.parent()->removeChild(board);
}

bool MiniGame_1::pressAccepted() const {
    const std::string_view label = crt.currentLabel();
    return label != "ATTACKED_L" && label != "ATTACKED_R";
}

void MiniGame_1::loopEnter() {
    int& SP = Ingame->runState().SP;
    if (!blnGameOver) {
        friction();
    } else {
        scoreControl();
        SP -= 2;
        if (crt.currentLabel() != "FINISH" && SP < 26) crt.gotoAndPlay("FINISH");
        if (SP <= 0) {
            SP = 0;
            Ingame->runState().blnGameStop = true;
            attachLoop(false);
            Ingame->infoSnd().bgmIngameControl(false);
        }
    }
    showSpeed();
    loopRoad();
    loopWall();
}

void MiniGame_1::loopRoad() {
    Ingame->loopRoad();
}

void MiniGame_1::scoreControl() {
    RunState& run = Ingame->runState();
    run.cntMeter += run.SP;
    showRow(1, mini_text::twoDecimal(run.cntMeter, 1000, " m", text_));
    run.Score = double(run.cntMeter / 10);
}

void MiniGame_1::loopWall() {
    if (board.z > 0) {
        board.z -= float(Ingame->runState().SP);
        if (board.z <= 0 && !blnGameOver) {
            moveJump();
            board.z = 0;
        }
    }
    // A board left behind in the flight would fill the screen in front of the runner.
    if (blnGameOver && board.z < -100) board.visible = false;
}

eng::Vec2 MiniGame_1::runnerPoint() const {
    eng::Matrix m;
    Ingame->runnerCase().screenMatrix(m);
    return m.apply(0, 0);
}

bool MiniGame_1::pointInHit() const {
    const eng::Vec2 p = runnerPoint();
    return board.parent() && board.mcHit.hitTestPoint(p.x, p.y);
}

bool MiniGame_1::pointInSafe() const {
    const eng::Vec2 p = runnerPoint();
    return board.parent() && board.mcSafe.hitTestPoint(p.x, p.y);
}

void MiniGame_1::moveJump() {
    if (blnGameOver || !pressAccepted()) return;
    btnControl(false);
    blnGameOver = true;
    RunState& run = Ingame->runState();
    run.cntMeter = kTakeOff - std::llround(board.z);
    btnJump->gotoAndPlay("ON");
    int& SP = run.SP;
    if (pointInHit()) {
        blnFoul = true;
        crt.gotoAndPlay("JUMP");
        sound("disappoint_s");
        judgement("FOUL");
    } else if (pointInSafe()) {
        blnFoul = false;
        SP = SP > INT_MAX / 3 ? INT_MAX : SP * 3;
        crt.gotoAndPlay("JUMP");
        sound("waveClear");
        judgement("PERFECT");
    } else {
        blnFoul = false;
        // 2.5 times, halves rounded upwards.
        const long long flight = (5LL * SP + 1) / 2;
        SP = flight > INT_MAX ? INT_MAX : int(flight);
        crt.gotoAndPlay("JUMP");
        judgement("OOPS");
    }
}

bool MiniGame_1::newBest() const {
    return Ingame->runState().Score > Launcher->infoUserData().Score_1;
}

std::string_view MiniGame_1::storedBestText(char (&buf)[mini_text::kBufferSize]) const {
    return mini_text::storedBest(Launcher->infoUserData().Score_1, " m", buf);
}

std::string_view MiniGame_1::plainResultSound() const {
    return Ingame->runState().Score > 0 ? "clap" : "disappoint";
}

void MiniGame_1::afterResultSound() {
    if (blnFoul || Ingame->runState().Score < kMissionScore) return;
    if (!Games->miniMissionOpen(12)) return;
    Ingame->runState().numMissionClear = 12;
    Ingame->effTxtMissionSuccessControl(600);
}

void MiniGame_1::dumpGame(eng::Json& j) const {
    j["goal"]["z"] = double(board.z);
    j["goal"]["inHit"] = pointInHit();
    j["goal"]["inSafe"] = pointInSafe();
    j["btnL"] = buttonJsonOf(btnL);
    j["btnR"] = buttonJsonOf(btnR);
}
