#pragma once
#include <string_view>

#include "characters/RunState.h"

class CrtCase;
class Info_Snd;
namespace eng {
class Random;
}

// What the runners, the walls they meet and the roster need of the run they are in: its
// shared fields, the runner's container and the few things a runner sets off. The
// in-game root implements it.
class RunContext {
  public:
    virtual RunState& runState() = 0;
    // The container the runner of the run stands in; its Crt is that runner.
    virtual CrtCase& runnerCase() = 0;
    virtual Info_Snd& infoSnd() = 0;
    virtual eng::Random& random() = 0;

    virtual void gamePlayOn(bool blnPlayOn) = 0;
    virtual void gameOver() = 0;
    virtual void skillTimerControl(int getTic) = 0;
    virtual void effRingControl() = 0;
    virtual void bgShakeControl(int cnt = 0) = 0;
    // The skill bar's state ("TRUE" arms a skill the skill zone sets off).
    virtual void showSkillBar(std::string_view label) = 0;
    // Turns the tunnel, walls and all, round the runner.
    virtual void turnRoad(float degrees) = 0;

  protected:
    ~RunContext() = default;
};
