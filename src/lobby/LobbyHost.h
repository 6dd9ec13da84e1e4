#pragma once
#include <string_view>

#include "art/HudArt.h"
#include "characters/RunState.h"
#include "engine/DisplayObject.h"

class Info_Crt;

// What the lobby and the result screen need from the in-game root: the run's fields and
// roster, the head-up display they write into, and the ways out into a run, a sports
// game or the settings screen.
class LobbyHost {
  public:
    // The root itself: the lobby stands on it.
    virtual eng::Container& display() = 0;
    virtual RunState& runState() = 0;
    virtual Info_Crt& roster() = 0;

    // The head-up display the lobby shows the best score and the batteries in.
    virtual art::ScoreBoxArt& scoreBoxHud() = 0;
    virtual art::BABoxArt& batteryBoxHud() = 0;
    virtual void hideSteeringButtons() = 0;
    virtual void lobbyHud() = 0;

    // The tunnel runs on behind the lobby; the stamp shakes it.
    virtual void loopRoad() = 0;
    virtual void bgShakeControl(int cnt) = 0;

    // The ways out.
    virtual void lobbyToRun() = 0;
    virtual void gameStart() = 0;
    virtual void resetGame() = 0;
    virtual void openSetting(std::string_view view) = 0;
    virtual void miniGameStart(int numGame) = 0;
    virtual void miniGameRemove(int numGame) = 0;

  protected:
    ~LobbyHost() = default;
};
