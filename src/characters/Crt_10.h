#pragma once
#include "characters/Crt_Base.h"

// A full gauge slows the run for longer.
class Crt_10 : public Crt_Base {
  public:
    Crt_10();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
