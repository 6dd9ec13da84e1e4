#pragma once
#include "engine/Events.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

class Launcher_Controller;
class View_Ingame_Controller;

// What the lobby's mini-game entry opens until the three games exist: a plain panel
// that ends by itself (or on a press) with a result of 0 and hands over to the result
// screen as a mini-game does.
class MiniGame_StandIn : public eng::Container {
  public:
    MiniGame_StandIn(Launcher_Controller& launcher, View_Ingame_Controller& ingame);
    ~MiniGame_StandIn() override;

    static constexpr int kTicks = 180;

    void init(int numGame);
    // Ends the game with a result and opens the result screen.
    void finish(double score);
    void removeControl();

    int numGame() const { return numGame_; }
    eng::Container scoreBox;  // the game's own score line, shown over the result

  private:
    void tickEnter();

    Launcher_Controller& Launcher;
    View_Ingame_Controller& Ingame;
    eng::Shape panel_;
    eng::TextField title_, hint_, score_;
    eng::ListenerId tickListener_ = -1;
    int numGame_ = 0;
    int ticksLeft_ = 0;
};
