// Where the in-game root meets the sports games: it owns them, enters them, routes the
// background pause to them and hands their results on.
#include "characters/Info_Crt.h"
#include "lobby/Lobby.h"
#include "minigames/MiniBot.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "run/RunEffects.h"
#include "run/View_Ingame_Controller.h"
#include "services/Info_GoogleGame.h"
#include "shell/Launcher_Controller.h"

void View_Ingame_Controller::buildMinigames() {
    effTxtRSG = std::make_unique<EffTxtRSG>();
    effTxtCongra = std::make_unique<EffTxtCongra>();
    wrTransMini = std::make_unique<WrTransMini>();
    Minigame1 = std::make_unique<MiniGame_1>(Launcher, *this);
    Minigame2 = std::make_unique<MiniGame_2>(Launcher, *this);
    Minigame3 = std::make_unique<MiniGame_3>(Launcher, *this);
}

MiniGame_Base* View_Ingame_Controller::minigame(int numGame) const {
    switch (numGame) {
        case 1:
            return Minigame1.get();
        case 2:
            return Minigame2.get();
        case 3:
            return Minigame3.get();
        default:
            return nullptr;
    }
}

MiniGame_Base* View_Ingame_Controller::currentMinigame() const {
    for (int n = 1; n <= 3; ++n)
        if (MiniGame_Base* game = minigame(n); game && game->phase() != MiniGame_Base::Phase::None)
            return game;
    return nullptr;
}

void View_Ingame_Controller::miniGameEnter(int numGame) {
    MiniGame_Base* game = minigame(numGame);
    if (!game) return;
    game->init(Launcher, *this);
    Launcher.setNmView("Minigame" + std::to_string(numGame));
}

void View_Ingame_Controller::miniGameResult(int) {
    showResult();
    // The result screen frames the game's score box in its panel: the box and the best's
    // light show over it.
    ScoreBox_Mini& box = *infoStage->scoreBox_Mini;
    box.x = 360;
    box.y = 262;
    addChild(box);
    if (effects->effLight.parent() == this) addChild(effects->effLight);
}

void View_Ingame_Controller::miniGameRemove(int numGame) {
    if (MiniGame_Base* game = minigame(numGame)) game->removeControl();
}

bool View_Ingame_Controller::miniMissionOpen(int slot) const {
    // The game service's record as it stands, signed in or not: a guest sees the
    // mission's text too.
    const auto& records = Launcher.infoGame->ACHData;
    const auto it = records.find(Launcher.infoGame->missionAchievementId(slot));
    return it != records.end() && it->second.StepCurrent < it->second.StepTotal;
}

void View_Ingame_Controller::minigamePause(std::string_view nmView) {
    if (nmView.size() != 9) return;
    if (MiniGame_Base* game = minigame(nmView[8] - '0')) game->pauseControl("OFF");
}

void View_Ingame_Controller::devMini(int numGame) {
    if (!minigame(numGame)) return;
    devMini_ = numGame;
    init(Launcher);
    popupLobby->numSelectGame = numGame;
    if (infoSnd_.blnBgmOn) infoSnd_.bgmIngameControl(true);
    miniGameEnter(numGame);
}

void View_Ingame_Controller::setMiniAutopilot(bool on) {
    if (!miniBot_) miniBot_ = std::make_unique<MiniBot>(Launcher, *this);
    miniBot_->attach(on);
}

void View_Ingame_Controller::dumpMini(eng::Json& j) const {
    eng::Json& mini = j["mini"];
    MiniGame_Base* game = currentMinigame();
    if (!game) {
        mini["game"] = 0;
        return;
    }
    game->dump(mini);
    mini["effTxtRSG"]["blnUse"] = effTxtRSG->blnUse;
    mini["effTxtCongra"]["label"] = effTxtCongra->shown();
    // The runner in the holder is the game's own.
    j["crt"]["currentLabel"] = game->crt.currentLabel();
    j["crt"]["currentFrame"] = game->crt.currentFrame();
}
