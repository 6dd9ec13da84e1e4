#pragma once
#include "engine/Clip.h"

class View_Ingame_Controller;
class Mc_Wall;

// A runner: what a wall hit does to it, how it falls and what its skill is.
class Crt_Base : public eng::Clip {
  public:
    explicit Crt_Base(int totalFrames) : eng::Clip(totalFrames) {}

    eng::DisplayObject* mcHit = nullptr;
    View_Ingame_Controller* Ingame = nullptr;
    bool blnGraph = false;
    int ticGraph = 0;
    int ticBA = 5;

    virtual void init(View_Ingame_Controller& ingame) { Ingame = &ingame; }
    virtual void attackedControl(Mc_Wall&) {}
    virtual void deathControl() {}
    virtual void skillOn() {}
    virtual void skillControl() {}
    virtual void skillOffControl() {}
    virtual void skillEndEvent() {}
    virtual void skillTCH() {}
};
