#pragma once
#include "engine/Clip.h"

// A wall with a pattern of gaps.
class Mc_Wall : public eng::Clip {
  public:
    bool blnHit = false;
    int cntRo = 0;
    bool blnMissionCrt = false;
};
