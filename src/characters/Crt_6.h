#pragma once
#include "characters/Crt_Plain.h"

// Two rushes set off by walls; the second ends in a fall.
class Crt_6 : public Crt_Plain {
  public:
    Crt_6() : Crt_Plain(6) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void skillControl() override;
    void skillOffControl() override;
    void skillEndEvent() override;
    void deathControl() override;
};
