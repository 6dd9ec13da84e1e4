#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/Json.h"
#include "minigames/MiniStageArt.h"

class GameShell;
class MiniHost;
class MiniGame_Base;
class MiniGame_1;
class MiniGame_2;
class MiniGame_3;
class MiniBot;
class EffTxtRSG;
class EffTxtCongra;
class WrTransMini;

// The three sports games with their art and the effects only they use, created once with
// the in-game root: it enters them, routes the background pause to them and hands their
// results to the root's result screen.
class MiniGames {
  public:
    MiniGames(GameShell& launcher, MiniHost& ingame, size_t roads);
    ~MiniGames();

    MiniStageArt art;
    std::unique_ptr<EffTxtRSG> effTxtRSG;
    std::unique_ptr<EffTxtCongra> effTxtCongra;
    std::unique_ptr<WrTransMini> wrTransMini;
    std::unique_ptr<MiniGame_1> Minigame1;
    std::unique_ptr<MiniGame_2> Minigame2;
    std::unique_ptr<MiniGame_3> Minigame3;

    MiniGame_Base* minigame(int numGame) const;  // 1 to 3, else null
    // The game entered or playing; null when none is.
    MiniGame_Base* currentMinigame() const;
    // Enters game 1, 2 or 3 (its price already taken).
    void miniGameEnter(int numGame);
    // The game's result goes to the result screen.
    void miniGameResult(int numGame);
    // The result screen is left: the game takes its objects away.
    void miniGameRemove(int numGame);
    // Whether the mission of a slot still has steps to go.
    bool miniMissionOpen(int slot) const;
    // The application went to the background in view "Minigame1" to "Minigame3".
    void minigamePause(std::string_view nmView);
    void setMiniAutopilot(bool on);
    // The "mini" part of the root's dump, and the game's runner as the root's "crt".
    void dump(eng::Json& out) const;

  private:
    GameShell& Launcher;
    MiniHost& Ingame;
    std::unique_ptr<MiniBot> miniBot_;
};
