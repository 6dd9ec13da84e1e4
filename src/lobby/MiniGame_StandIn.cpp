/*
 * Puts a panel with a fixed "0" over the in-game root and passes a score on to the lobby's result
 * screen. init() shows the panel and starts a countdown on the stage's ticks; a press or the end
 * of the countdown calls finish(), which sets the score and the best flag before init_RESULT()
 * runs. removeControl() takes everything down without opening a result.
 */
#include "lobby/MiniGame_StandIn.h"

#include "art/shell/Style.h"
#include "lobby/Lobby.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"

using namespace art::palette;

MiniGame_StandIn::MiniGame_StandIn(Launcher_Controller& launcher, View_Ingame_Controller& ingame)
    : Launcher(launcher), Ingame(ingame), title_(48, kAmber), hint_(28, kInk), score_(56, kInk) {
    name = "miniGame";
    art::roundRect(panel_, kAmber, 80, 420, 560, 300, 30);
    art::roundRect(panel_, kPanel, 86, 426, 548, 288, 26);
    addChild(panel_);
    title_.bold = true;
    art::addText(*this, title_, 360, 460, "DoVo ROZUDA");
    art::addText(*this, hint_, 360, 560, "Coming soon.\rTap to see your result.");
    score_.bold = true;
    // The score line hangs in scoreBox, not in this container, so it can stay on screen after
    // finish() removes the panel.
    art::addText(scoreBox, score_, 360, 250, "0");
    onPress = [this](const eng::PointerEvent&) { finish(0); };
}

MiniGame_StandIn::~MiniGame_StandIn() {
    Launcher.platform().stage().onTick.remove(tickListener_);
}

void MiniGame_StandIn::init(int numGame) {
    numGame_ = numGame;
    ticksLeft_ = kTicks;
    Ingame.BABox.visible = Ingame.scoreBox.visible = false;
    Ingame.addChild(*this);
    // With an id already held no second listener is added; two would count ticksLeft_ down twice
    // per tick.
    if (tickListener_ < 0)
        tickListener_ = Launcher.platform().stage().onTick.add([this] { tickEnter(); });
}

void MiniGame_StandIn::tickEnter() {
    if (--ticksLeft_ <= 0) finish(0);
}

void MiniGame_StandIn::finish(double score) {
    // A press and the countdown can both end the game; once the panel has left its parent, a later
    // call does nothing.
    if (!parent()) return;
    Launcher.platform().stage().onTick.remove(tickListener_);
    Info_UserData& user = Launcher.infoUserData;
    const double best[] = {double(user.Score_0), user.Score_1, user.Score_2, user.Score_3};
    Ingame.Score = score;
    // The hurdle race counts time: there the lower result is the better. A result of 0
    // is no result (the panel's own end), never a best.
    const bool valid = numGame_ >= 1 && numGame_ <= 3 && score > 0;
    // valid is tested first, so best[] is only indexed with 1 to 3.
    Ingame.blnBestScore =
        valid && (numGame_ == 2 ? score < best[numGame_] : score > best[numGame_]);
    Lobby& result = *Ingame.popupLobby;
    result.gotoAndStop("READY_RESULT");
    Ingame.addChild(result);
    // The game's score line shows over the result screen, not under it.
    Ingame.addChild(scoreBox);
    parent()->removeChild(*this);
    result.init_RESULT();
}

void MiniGame_StandIn::removeControl() {
    if (scoreBox.parent()) scoreBox.parent()->removeChild(scoreBox);
    if (parent()) parent()->removeChild(*this);
    Launcher.platform().stage().onTick.remove(tickListener_);
}
