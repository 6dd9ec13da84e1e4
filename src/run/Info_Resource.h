#pragma once
#include <array>
#include <memory>

#include "art/EffectArt.h"

class View_Ingame_Controller;

// One steering smoke puff: flies towards the viewer by `SP` a tick from its frame 2 to
// 11, and at frame 12 leaves the display and is free again.
class EffSmoke : public art::SmokeArt {
  public:
    EffSmoke();
    bool blnUse = false;  // in flight
    int SP = 0;           // depth step per tick
};

// The in-game root's effect pool: a fixed ring of smoke puffs for the steering trail.
class Info_Resource {
  public:
    static constexpr int kSmokes = 20;

    explicit Info_Resource(View_Ingame_Controller& getIngame);
    ~Info_Resource();

    // One smoke step: every second call sends the next puff from the runner.
    void smokeControl();

    std::array<std::unique_ptr<EffSmoke>, kSmokes> SmokeList;
    int cntSmoke = 0;  // the next puff

  private:
    View_Ingame_Controller& Ingame;
    int cntCall_ = 0;
};
