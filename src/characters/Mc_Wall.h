#pragma once
#include <array>

#include "art/WallArt.h"

class RunContext;

// A wall coming down the tunnel: a gap pattern, a battery item and a break effect.
class Mc_Wall : public art::WallArt {
  public:
    explicit Mc_Wall(RunContext& ingame);

    bool blnHit = false;  // this pass is decided
    int cntRo = 0;        // spin in degrees per tick
    bool blnMissionCrt = false;

    static constexpr int kPatterns = 16;
    int pattern() const { return mc.currentFrame(); }
    // The layout number N of a pattern, from its label (one character, then N).
    int layoutOf(int pattern) const { return layouts_[pattern]; }

  private:
    RunContext& Ingame;
    std::array<int, kPatterns + 1> layouts_{};
};
