#pragma once
class Launcher_Controller;
class View_Ingame_Controller;

// The run's single effects.
class RunEffects {
  public:
    RunEffects(Launcher_Controller&, View_Ingame_Controller&) {}
};
