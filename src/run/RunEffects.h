#pragma once
#include "art/EffectArt.h"

class GameShell;
class View_Ingame_Controller;

// The wave transition: holds the run while the tunnel changes to the new wave's stage.
class WrTransBg : public art::TransBgArt {
  public:
    explicit WrTransBg(View_Ingame_Controller& getIngame);

  private:
    View_Ingame_Controller& Ingame;
};

// The run's one-of-a-kind effects, each created once and reused.
class RunEffects {
  public:
    RunEffects(GameShell& getLauncher, View_Ingame_Controller& getIngame);

    art::EffRing effRing;
    art::EffBoom effBoom;
    art::EffGetBA effGetBA;
    art::EffTxtMissionSuccess effTxtMissionSuccess;
    art::EffLight effLight;
    WrTransBg wrTransBg;
    art::Popup_Guide popupGuide;

    // The ring flash at the tunnel's centre; a flash already playing starts again.
    void effRingControl();
    void effTxtMissionSuccessControl(float getY = 360);
    // The steering hint over the steering buttons.
    void guideOn();
    // Starts the wave transition for the wave now in `cntWave`.
    void waveTransition();

  private:
    GameShell& Launcher;
    View_Ingame_Controller& Ingame;
};
