#pragma once
#include "engine/Events.h"

class Launcher_Controller;
class View_Ingame_Controller;
class MiniGame_1;
class MiniGame_2;
class MiniGame_3;

// A player for the sports games (developer option and scenario tests): it reads what
// the screen shows (the board's and the hurdles' distance, the speed, the runner's
// pose, the countdown) and presses the arrow keys as a player would, at most once every
// three ticks; how long it waits between presses varies with the random numbers.
class MiniBot {
  public:
    static constexpr int kPressGap = 3, kLongestGap = 5;

    MiniBot(Launcher_Controller& launcher, View_Ingame_Controller& ingame);
    ~MiniBot();
    void attach(bool on);

  private:
    void tick();
    void playLongJump(const MiniGame_1& game);
    void playHurdles(const MiniGame_2& game);
    void playRope(const MiniGame_3& game);
    void step();
    void press(int key);
    bool ready() const { return sincePress_ >= gap_; }

    Launcher_Controller& Launcher;
    View_Ingame_Controller& Ingame;
    eng::ListenerId tickListener_ = -1;
    int sincePress_ = kPressGap;
    int gap_ = kPressGap;
    bool lastLeft_ = false;
};
