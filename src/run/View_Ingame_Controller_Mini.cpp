// Where the in-game root meets the sports games: it builds them, lends them its tunnel,
// its runner's holder and its head-up display, and routes the background pause to them.
#include "characters/Crt_Base.h"
#include "characters/Mc_Wall.h"
#include "lobby/Lobby.h"
#include "look/ButtonJson.h"
#include "minigames/MiniGame_Base.h"
#include "minigames/MiniGames.h"
#include "run/RunEffects.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

void View_Ingame_Controller::buildMinigames() {
    miniGames = std::make_unique<MiniGames>(Launcher, *this, roadList.size());
}

art::EffLight& View_Ingame_Controller::effLight() {
    return effects->effLight;
}

void View_Ingame_Controller::dressTunnel(eng::DisplayObject& bg, const MiniHost::RingList& rings) {
    bgFar.removeChildren();
    bgFar.addChild(bg);
    bgClose.removeChildren();
    mstCase.removeChildren();
    for (size_t i = 0; i < roadList.size(); ++i) {
        Sp_Road& road = *roadList[i];
        road.removeChildren();
        road.sp = rings[i].get();
        road.addChild(*road.sp);
    }
}

void View_Ingame_Controller::hideWalls() {
    for (auto& wall : wallList) wall->visible = false;
}

void View_Ingame_Controller::placeRunner(eng::Clip& runner) {
    if (crtCase.Crt) crtCase.Crt->gotoAndStop(1);
    crtCase.removeChildren();
    crtCase.Crt = nullptr;  // the game's runner is no runner of the run
    crtCase.addChild(runner);
    // The judgements are made at the runner's rest point, whatever a run left behind.
    run.angleCrt = 0;
    roadCase.rotation = 0;
    rotationCrt();
}

void View_Ingame_Controller::miniHud() {
    btnPause.visible = true;
    BABox.visible = scoreBox.visible = false;
    barSkill.visible = btnL.visible = btnR.visible = false;
}

void View_Ingame_Controller::minigamePause(std::string_view nmView) {
    miniGames->minigamePause(nmView);
}

bool View_Ingame_Controller::takesArrowKeys() const {
    const MiniGame_Base* game = miniGames->currentMinigame();
    return keyDownListener_ >= 0 || (game && game->controlsOn());
}

void View_Ingame_Controller::pauseKey() {
    const eng::DisplayObject& zone =
        btnPause.pressZone.visible ? btnPause.pressZone : btnPause.resumeZone;
    const eng::Rect box = zone.screenBounds();
    if (!shownOnTree(btnPause) || !pressReaches(btnPause, box)) return;
    Launcher.platform().stage().pressAt((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
}

std::string_view View_Ingame_Controller::defaultButton() const {
    const std::string& view = Launcher.nmView();
    return view == "Result"  ? "popupLobby.btnRestart"
           : view == "Lobby" ? "popupLobby.btnStart"
                             : "";
}

void View_Ingame_Controller::retryKey() {
    popupLobby->retryKey();
}

void View_Ingame_Controller::devMini(int numGame) {
    if (!miniGames->minigame(numGame)) return;
    devMini_ = numGame;
    init(Launcher);
    popupLobby->numSelectGame = numGame;
    if (infoSnd_.blnBgmOn) infoSnd_.bgmIngameControl(true);
    miniGames->miniGameEnter(numGame);
}

void View_Ingame_Controller::setMiniAutopilot(bool on) {
    miniGames->setMiniAutopilot(on);
    Launcher.botPlays(on);
}

void View_Ingame_Controller::dumpMini(eng::Json& j) const {
    miniGames->dump(j);
}
