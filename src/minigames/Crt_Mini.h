#pragma once
#include <string_view>

#include "art/CrtArt.h"
#include "art/MiniArt.h"
#include "engine/Clip.h"

class MiniHost;
class MiniGame_1;
class MiniGame_2;
class MiniGame_3;

// The sports games' runners: clips whose frame scripts call back into their game.
// Each game counts as stopped while `Ingame->runState().blnGameStop` is true.
class Crt_MiniBase : public eng::Clip {
  public:
    Crt_MiniBase(int totalFrames, int slot);
    MiniHost* Ingame = nullptr;

  protected:
    bool stopped() const;
    void sound(std::string_view name) const;
    // The take-off: sounds, the ring flash and the shake.
    void takeOff() const;
    // End of a loop: again while the game goes on, else rest on `restFrame`.
    void loopOrRest(std::string_view label, int restFrame);
    art::CrtArt look;
};

// The long jumper (slot 3).
class Crt_Mini1 : public Crt_MiniBase {
  public:
    Crt_Mini1();
    MiniGame_1* Minigame = nullptr;
    void init(MiniHost& getIngame, MiniGame_1& getMinigame);

  protected:
    void showFrame(int frame) override;

  private:
    void runOn();
};

// The hurdler (slot 6).
class Crt_Mini2 : public Crt_MiniBase {
  public:
    Crt_Mini2();
    MiniGame_2* Minigame = nullptr;
    void init(MiniHost& getIngame, MiniGame_2& getMinigame);

  protected:
    void showFrame(int frame) override;
};

// The rope skipper (slot 10), with its rope and the combo number above it.
class Crt_Mini3 : public Crt_MiniBase {
  public:
    Crt_Mini3();
    MiniGame_3* Minigame = nullptr;
    art::RopeArt mcRope;
    // The combo number; hitTxtControl shows a count below 1000.
    class TxtCombo : public art::ComboNumberArt {
      public:
        void hitTxtControl(int num);
    } mcTxtCombo;
    void init(MiniHost& getIngame, MiniGame_3& getMinigame);

  protected:
    void showFrame(int frame) override;

  private:
    void endOfJump();
};
