#pragma once
class Launcher_Controller;
class View_Ingame_Controller;

// The thirteen character slots.
class Info_Crt {
  public:
    Info_Crt(Launcher_Controller&, View_Ingame_Controller&) {}
    int NumUseCrt = 1;
    void selectSetting(int = 1) {}
    void tarCrtSetting() {}
};
