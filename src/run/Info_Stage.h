#pragma once
#include "engine/Clip.h"
class Launcher_Controller;
class View_Ingame_Controller;

// The five stage art sets of the tunnel.
class Info_Stage {
  public:
    Info_Stage(Launcher_Controller&, View_Ingame_Controller&) {}
    void stageSetting(int = 1) {}
    eng::Clip* monster() { return nullptr; }
    int shownStage() const { return 1; }
};
