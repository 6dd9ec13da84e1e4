#pragma once
#include "characters/Crt_Plain.h"

// Dashes at the start of a run, then warps across the tunnel at a touch.
class Crt_12 : public Crt_Plain {
  public:
    Crt_12() : Crt_Plain(12) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void skillControl() override;
    void skillOffControl() override;
    void skillEndEvent() override;
    void skillTCH() override;
    void dashOn();
};
