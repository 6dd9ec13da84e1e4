#pragma once
#include "characters/Crt_Plain.h"

// A full gauge sets off a rush through walls for a second.
class Crt_8 : public Crt_Plain {
  public:
    Crt_8() : Crt_Plain(8) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void skillOn() override;
    void skillControl() override;
    void skillOffControl() override;
    void skillEndEvent() override;
};
