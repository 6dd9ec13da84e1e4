#pragma once
#include "engine/Clip.h"
#include "engine/Shape.h"

namespace art {

class BatteryItemArt : public eng::Clip {
  public:
    BatteryItemArt() : eng::Clip(8) {
        addLabel("READY", 1);
        addLabel("GET", 2);
    }
};
class ItemLayoutArt : public eng::Clip {
  public:
    ItemLayoutArt() : eng::Clip(16) { addChild(mc); }
    BatteryItemArt mc;
};
class PatternArt : public eng::Clip {
  public:
    PatternArt() : eng::Clip(16) {
        for (int p = 1; p <= 16; ++p) addLabel("P" + std::to_string(p), p);
        addChild(mcHit);
        addChild(mcSafe);
    }
    eng::Shape mcHit, mcSafe;
};
class BreakEffectArt : public eng::Clip {
  public:
    BreakEffectArt() : eng::Clip(20) {
        for (int i = 0; i < 4; ++i) addLabel("W" + std::to_string(i), 2 + 4 * i);
    }
};
class WallArt : public eng::Clip {
  public:
    WallArt() : eng::Clip(13) {
        addLabel("READY", 1);
        addLabel("BREAK", 2);
        addChild(mc);
        addChild(mcItem);
        addChild(effCase);
    }
    PatternArt mc;
    ItemLayoutArt mcItem;
    BreakEffectArt effCase;
};

}  // namespace art
