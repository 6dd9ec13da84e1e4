#pragma once
#include "minigames/MiniGame_Base.h"

// The games driven by alternating left and right steps: the long jump and the hurdle
// race. Their buttons are the stage art's; their per-tick step moves the tunnel.
class MiniGame_Run : public MiniGame_Base {
  public:
    MiniGame_Run(GameShell& launcher, MiniHost& ingame, MiniGames& games, int numGame,
                 eng::Clip& runner, int stepIncrement);
    ~MiniGame_Run() override;

    art::MiniButtonArt* btnL = nullptr;
    art::MiniButtonArt* btnR = nullptr;
    int touchX = 0;  // 0 free, 1 the last step was left, 2 right

    void gamePlayOn(bool blnPlayOn) override;
    void moveL() { step(1); }
    void moveR() { step(2); }
    virtual void moveJump() = 0;

  protected:
    // Whether the runner takes a step or a jump now.
    virtual bool pressAccepted() const = 0;
    // After each accepted press (the hurdle race's false-start test).
    virtual void afterPress() {}
    virtual void loopEnter() = 0;

    void placeButtons() override;
    void resetGame() override { touchX = 0; }
    void hookButtons(bool on) override;
    void keyDw(eng::Key k) override;
    void removeButtons() override;
    // The speed falls by one a tick down to 10 while the outcome is open.
    void friction();
    void attachLoop(bool on);
    void showSpeed();

  private:
    void step(int side);

    const int stepIncrement_;
    eng::ListenerId loopListener_ = -1;
};
