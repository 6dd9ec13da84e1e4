#pragma once
#include "characters/Crt_Plain.h"

// Starts in a shield that takes one hit.
class Crt_2 : public Crt_Plain {
  public:
    Crt_2() : Crt_Plain(2) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
};
