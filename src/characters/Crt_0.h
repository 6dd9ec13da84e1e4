#pragma once
#include "characters/Crt_Base.h"

// The random slot's picture in the lobby: a "?" that runs on the spot. It never runs.
class Crt_0 : public Crt_Base {
  public:
    Crt_0() : Crt_Base(0) {}
    void init(RunContext& getIngame) override;
};
