#pragma once
#include "engine/Clip.h"
class Launcher_Controller;
class View_Ingame_Controller;

// The run's single effects.
class RunEffects {
  public:
    struct Boom : eng::Clip {
        void init(float, float) {}
    };
    RunEffects(Launcher_Controller&, View_Ingame_Controller&) {}
    eng::Clip effGetBA{3};
    Boom effBoom;
    void effRingControl() {}
    void effTxtMissionSuccessControl(float) {}
    void guideOn() {}
    void waveTransition() {}
};
