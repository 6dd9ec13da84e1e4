#pragma once
#include "engine/DisplayObject.h"

// One ring of the tunnel; `sp` is the ring art of the stage shown.
class Sp_Road : public eng::Container {
  public:
    eng::DisplayObject* sp = nullptr;
};
