#pragma once
#include "characters/Crt_Base.h"

// A runner with the one-hit rules: it starts running with 5 battery per pickup, the
// first wall hit starts its fall, and the end of the fall ends the run.
class Crt_Plain : public Crt_Base {
  public:
    using Crt_Base::Crt_Base;
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
