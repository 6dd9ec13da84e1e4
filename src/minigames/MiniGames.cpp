#include "minigames/MiniGames.h"

#include <string>

#include "minigames/MiniBot.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "services/Info_GoogleGame.h"
#include "shell/GameShell.h"

MiniGames::MiniGames(GameShell& launcher, MiniHost& ingame, size_t roads)
    : art(roads),
      effTxtRSG(std::make_unique<EffTxtRSG>()),
      effTxtCongra(std::make_unique<EffTxtCongra>()),
      wrTransMini(std::make_unique<WrTransMini>()),
      Minigame1(std::make_unique<MiniGame_1>(launcher, ingame, *this)),
      Minigame2(std::make_unique<MiniGame_2>(launcher, ingame, *this)),
      Minigame3(std::make_unique<MiniGame_3>(launcher, ingame, *this)),
      Launcher(launcher),
      Ingame(ingame) {}

MiniGames::~MiniGames() = default;

MiniGame_Base* MiniGames::minigame(int numGame) const {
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

MiniGame_Base* MiniGames::currentMinigame() const {
    for (int n = 1; n <= 3; ++n)
        if (MiniGame_Base* game = minigame(n); game && game->phase() != MiniGame_Base::Phase::None)
            return game;
    return nullptr;
}

void MiniGames::miniGameEnter(int numGame) {
    MiniGame_Base* game = minigame(numGame);
    if (!game) return;
    Launcher.gameStarted(numGame, 0);
    game->init(Launcher, Ingame);
    Launcher.setNmView("Minigame" + std::to_string(numGame));
}

void MiniGames::miniGameResult(int) {
    Launcher.gameEnded(Ingame.runState().Score);
    Ingame.showResult();
    // The result screen frames the game's score box in its panel: the box and the best's
    // light show over it.
    eng::Container& root = Ingame.display();
    ScoreBox_Mini& box = *art.scoreBox_Mini;
    box.x = 360;
    box.y = 262 + art::kMiniResultDrop;
    root.addChild(box);
    if (Ingame.effLight().parent() == &root) root.addChild(Ingame.effLight());
}

void MiniGames::miniGameRemove(int numGame) {
    if (MiniGame_Base* game = minigame(numGame)) game->removeControl();
}

bool MiniGames::miniMissionOpen(int slot) const {
    // The game service's record as it stands, signed in or not: a guest sees the
    // mission's text too.
    const auto& records = Launcher.infoGame().ACHData;
    const auto it = records.find(Launcher.infoGame().missionAchievementId(slot));
    return it != records.end() && missionOpen(it->second);
}

void MiniGames::minigamePause(std::string_view nmView) {
    if (nmView.size() != 9) return;
    if (MiniGame_Base* game = minigame(nmView[8] - '0')) game->pauseControl("OFF");
}

void MiniGames::setMiniAutopilot(bool on) {
    if (!miniBot_) miniBot_ = std::make_unique<MiniBot>(Launcher, *this, Ingame);
    miniBot_->attach(on);
}

void MiniGames::dump(eng::Json& j) const {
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
