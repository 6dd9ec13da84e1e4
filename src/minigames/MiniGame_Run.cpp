#include "minigames/MiniGame_Run.h"

#include <climits>

#include "art/MiniArt.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniHost.h"
#include "shell/GameShell.h"

MiniGame_Run::MiniGame_Run(GameShell& launcher, MiniHost& ingame, MiniGames& games, int getNumGame,
                           eng::Clip& runner, int stepIncrement)
    : MiniGame_Base(launcher, ingame, games, getNumGame, runner), stepIncrement_(stepIncrement) {}

MiniGame_Run::~MiniGame_Run() {
    // The tick callback captures this, so it must not outlive the game.
    stage().onTick.remove(loopListener_);
}

void MiniGame_Run::gamePlayOn(bool blnPlayOn) {
    MiniGame_Base::gamePlayOn(blnPlayOn);
    attachLoop(blnPlayOn);
}

void MiniGame_Run::attachLoop(bool on) {
    // The test on the id keeps a repeated attach from adding a second listener, which would run
    // loopEnter twice a tick.
    if (on && loopListener_ < 0)
        loopListener_ = stage().onTick.add([this] { loopEnter(); });
    else if (!on)
        stage().onTick.remove(loopListener_);
}

void MiniGame_Run::placeButtons() {
    MiniStageArt& art = Games->art;
    btnL = art.btnL_Mini.get();
    btnR = art.btnR_Mini.get();
    btnJump = art.btnJump_Mini.get();
    btnL->x = 130;
    btnL->y = 1100;
    btnR->x = 590;
    btnR->y = 1100;
    btnR->scaleX = -1;
    btnJump->x = 360;
    btnJump->y = 1080;
    for (art::MiniButtonArt* b : {btnL, btnR, btnJump}) {
        b->gotoAndStop(1);
        b->visible = true;
        Launcher->display().addChild(*b);
    }
}

void MiniGame_Run::removeButtons() {
    for (art::MiniButtonArt* b : {btnL, btnR, btnJump})
        if (b && b->parent()) b->parent()->removeChild(*b);
}

void MiniGame_Run::hookButtons(bool on) {
    if (on) {
        btnL->onPress = [this](const eng::PointerEvent&) { moveL(); };
        btnR->onPress = [this](const eng::PointerEvent&) { moveR(); };
        btnJump->onPress = [this](const eng::PointerEvent&) { moveJump(); };
    } else {
        // Detaching tolerates null buttons, while attaching needs placeButtons to have run.
        for (art::MiniButtonArt* b : {btnL, btnR, btnJump})
            if (b) b->onPress = nullptr;
    }
}

void MiniGame_Run::keyDw(eng::Key k) {
    if (k == eng::Key::Left)
        moveL();
    else if (k == eng::Key::Right)
        moveR();
    else if (k == eng::Key::Up)
        moveJump();
}

void MiniGame_Run::step(int side) {
    if (!pressAccepted()) return;
    const bool left = side == 1;
    (left ? btnL : btnR)->gotoAndPlay("ON");
    int& SP = Ingame->runState().SP;
    if (touchX == 0 || touchX != side) {
        sound(left ? "turn" : "miniStep");
        if (SP < 10) SP = 10;
        SP = SP > INT_MAX - stepIncrement_ ? INT_MAX : SP + stepIncrement_;
        if (crt.currentLabel() == "READY") crt.gotoAndPlay("RUN");
        Ingame->smokeControl();
        touchX = side;
    } else {
        // Two steps on one side: a stumble.
        sound("death");
        SP = SP / 2 + SP % 2;
        crt.gotoAndPlay(left ? "ATTACKED_L" : "ATTACKED_R");
        touchX = 0;
    }
    afterPress();
}

void MiniGame_Run::friction() {
    if (Ingame->runState().SP > 10) --Ingame->runState().SP;
}

void MiniGame_Run::showSpeed() {
    showRow(2, mini_text::whole(Ingame->runState().SP, "", text_));
}
