#pragma once
#include <array>

#include "engine/Clip.h"
#include "look/Style.h"

// The run's effects. Each rests on frame 1 and plays once from a label; the one-shot
// effects take themselves off the display at their last frame and go back to rest.
namespace art {

// One steering smoke puff, frames 2 to 12 of a fading puff (its motion is the pool's).
class SmokeArt : public eng::Clip {
  public:
    SmokeArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape puff_;
};

// The ring flash: a neon shock wave from the runner's rim outwards. "ON", 12 frames.
class EffRing : public eng::Clip {
  public:
    EffRing();
    // 1 at full; less for a player who asked for softer flashes.
    float strength = 1;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape flash_, wave_, echo_, streaks_;
};

// The runner's explosion. "ON", 18 frames.
class EffBoom : public eng::Clip {
  public:
    EffBoom();
    // Places the explosion and sets it off.
    void init(float getX, float getY);

  protected:
    void showFrame(int frame) override;

  private:
    static constexpr int kShards = 12;
    eng::Shape core_, fire_, shock_;
    std::array<eng::Shape, kShards> shards_;
};

// The battery flash above the runner: stays on the display, resting (hidden) on frame 1;
// each pickup plays it once from frame 2 and it comes back to rest by itself.
class EffGetBA : public eng::Clip {
  public:
    EffGetBA();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape burst_, icon_;
};

// "MISSION SUCCESS" across the screen. "ON", 80 frames.
class EffTxtMissionSuccess : public eng::Clip {
  public:
    EffTxtMissionSuccess();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape band_, glow_;
    eng::TextField title_;
};

// A burst of light rays around an open middle, where the result it celebrates stays in
// sight: nothing is drawn within kOpenRadius of its origin. "ON", 71 frames.
class EffLight : public eng::Clip {
  public:
    EffLight();
    float strength = 1;  // as the ring flash's
    static constexpr float kOpenRadius = 310;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape rays_, glow_, sparks_;
};

// The steering hint over the steering buttons. "ON", 82 frames.
class Popup_Guide : public eng::Clip {
  public:
    Popup_Guide();
    // It stands above the run, so a pause panel over the run shades it as it shades the
    // steering buttons beneath.
    void setShaded(bool shaded);

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape pulseL_, pulseR_, arrows_, hands_;
    eng::TextField holdL_, holdR_;
    bool shaded_ = false;
};

// The wave titles of the wave transition: labels "W1" to "W5".
class WaveTitleArt : public eng::Clip {
  public:
    WaveTitleArt();

  protected:
    void showFrame(int frame) override;

  private:
    std::array<eng::TextField, 5> titles_;
};

// The look of the wave transition: shutters close over the screen by frame 25, the
// wave's title holds while the stage changes behind them, and they open again from
// frame 90 to 106. Label "ON" at frame 2. Its part `mc` holds the titles.
class TransBgArt : public eng::Clip {
  public:
    TransBgArt();
    WaveTitleArt mc;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape top_, bottom_, titleBand_, sweep_;
    eng::TextField next_;
};

}  // namespace art
