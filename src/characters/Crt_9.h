#pragma once
#include "characters/Crt_Plain.h"

// A full gauge raises a shield that takes one hit.
class Crt_9 : public Crt_Plain {
  public:
    Crt_9() : Crt_Plain(9) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void skillOn() override;
};
