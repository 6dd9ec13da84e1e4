#pragma once
#include "characters/Crt_Base.h"

// A full gauge slows the run.
class Crt_7 : public Crt_Base {
  public:
    Crt_7();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
