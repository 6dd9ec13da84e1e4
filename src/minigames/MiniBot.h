#pragma once
#include "engine/Events.h"

class GameShell;
class MiniHost;
class MiniGames;
class MiniGame_1;
class MiniGame_2;
class MiniGame_3;

// A player for the sports games (developer option and scenario tests): it reads what
// the screen shows (the board's and the hurdles' distance, the speed, the runner's
// pose, the countdown) and presses the arrow keys as a player would, at most once every
// three ticks. The random numbers vary how long it waits between presses in the hurdle
// race and the jump rope, and where in the green zone it takes off in the long jump.
class MiniBot {
  public:
    static constexpr int kPressGap = 3, kLongestGap = 5;

    MiniBot(GameShell& launcher, MiniGames& games, MiniHost& ingame);
    ~MiniBot();
    void attach(bool on);

  private:
    void tick();
    void playLongJump(const MiniGame_1& game);
    void playHurdles(const MiniGame_2& game);
    void playRope(const MiniGame_3& game);
    void step(int gap = kPressGap);
    int randomGap();
    void press(int key, int gap = kPressGap);
    bool ready() const { return sincePress_ >= gap_; }

    GameShell& Launcher;
    MiniGames& Games;
    MiniHost& Ingame;
    eng::ListenerId tickListener_ = -1;
    int sincePress_ = kPressGap;
    int gap_ = kPressGap;
    bool lastLeft_ = false;
    float jumpAt_ = -1;  // the long jump's chosen take-off depth; -1 before it is chosen
};
