#pragma once
#include "characters/Crt_Base.h"

// A full gauge raises a shield that takes one hit.
class Crt_9 : public Crt_Base {
  public:
    Crt_9();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
