#pragma once
#include "characters/Crt_Plain.h"

// A wall sets off a rush that ends in a fall.
class Crt_3 : public Crt_Plain {
  public:
    Crt_3() : Crt_Plain(3) {}
    void attackedControl(Mc_Wall& tar) override;
    void skillControl() override;
    void skillOffControl() override;
    void deathControl() override;
};
