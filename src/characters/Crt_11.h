#pragma once
#include "characters/Crt_Plain.h"

// A full gauge sets off a rush through walls for two seconds.
class Crt_11 : public Crt_Plain {
  public:
    Crt_11() : Crt_Plain(11) {}
    void init(RunContext& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void skillOn() override;
    void skillControl() override;
    void skillOffControl() override;
    void skillEndEvent() override;
};
