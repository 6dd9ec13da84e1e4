#pragma once
#include "characters/Crt_Base.h"

// Dodges each hit with an even chance.
class Crt_4 : public Crt_Base {
  public:
    Crt_4();
    void init(View_Ingame_Controller& getIngame) override;
    void attackedControl(Mc_Wall& tar) override;
    void deathControl() override;
};
