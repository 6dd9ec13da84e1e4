#pragma once
#include "characters/Crt_Plain.h"

// Starts in a shield that takes one hit and doubles battery while it holds.
class Crt_5 : public Crt_Plain {
  public:
    Crt_5() : Crt_Plain(5) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
};
