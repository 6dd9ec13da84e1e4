#pragma once
#include "characters/Crt_Plain.h"

// Dodges each hit with an even chance.
class Crt_4 : public Crt_Plain {
  public:
    Crt_4() : Crt_Plain(4) {}
    void attackedControl(Mc_Wall& tar) override;
};
