#pragma once
#include <string_view>

#include "art/MiniArt.h"

class MiniHost;
class MiniGame_Base;

// The score box of the sports games: at the finish it plays "ACTION" and, on its 15th
// frame, hands over to its game's result.
class ScoreBox_Mini : public art::ScoreBoxMiniArt {
  public:
    ScoreBox_Mini();
    MiniGame_Base* tar = nullptr;
};

// The transition into a sports game: its game sets the scene up behind the closed
// shutters (frame 25) and opens the guide once they are open again (frame 42).
class WrTransMini : public art::TransMiniArt {
  public:
    WrTransMini();
    MiniGame_Base* tar = nullptr;
};

// Ready, set, go: "GO" (frame 122) starts the game's clock.
class EffTxtRSG : public art::TxtRSGArt {
  public:
    EffTxtRSG();
    static constexpr int kGoFrame = 122;
    MiniHost* Ingame = nullptr;
    MiniGame_Base* Minigame = nullptr;
    bool blnUse = false;  // the countdown runs
};

// The judgement text: "PERFECT", "OOPS" or "FOUL" over the tunnel for 80 frames.
class EffTxtCongra : public art::TxtCongraArt {
  public:
    EffTxtCongra();
    // Shows one judgement on top of the in-game root; a text still showing starts again.
    void show(eng::Container& root, std::string_view label);
    std::string_view shown() const { return parent() ? mc2.currentLabel() : std::string_view{}; }
};
