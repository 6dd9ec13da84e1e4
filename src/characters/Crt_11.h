#pragma once
#include "characters/Crt_Base.h"

// A full gauge sets off a longer rush through walls.
class Crt_11 : public Crt_Base {
  public:
    Crt_11();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
