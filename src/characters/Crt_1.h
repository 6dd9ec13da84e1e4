#pragma once
#include "characters/Crt_Base.h"

// Falls at the first hit.
class Crt_1 : public Crt_Base {
  public:
    Crt_1();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
