#pragma once
#include "characters/Crt_Base.h"

// Dashes at the start of a run, then warps across the tunnel at a touch.
class Crt_12 : public Crt_Base {
  public:
    Crt_12();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
