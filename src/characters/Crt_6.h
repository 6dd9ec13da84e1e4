#pragma once
#include "characters/Crt_Base.h"

// Two rushes set off by walls; the second ends in a fall.
class Crt_6 : public Crt_Base {
  public:
    Crt_6();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
