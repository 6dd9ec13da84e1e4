#pragma once
#include "characters/Crt_Base.h"

// A wall sets off a rush that ends in a fall.
class Crt_3 : public Crt_Base {
  public:
    Crt_3();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
