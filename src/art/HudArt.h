#pragma once
#include <limits>

#include "engine/Clip.h"
#include "look/Style.h"

namespace art {

// A HUD text with a dark outline, readable over the tunnel's bright markers that sweep
// beneath it.
class OutlinedText : public eng::TextField {
  public:
    using eng::TextField::TextField;
    void drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const override;
};

// A dark plate behind a text that grows and shrinks with it, so that a number stays on
// its plate at any length and the tunnel's bright marks never cross it. It stands beside
// its text in the same parent; `reachLeft` keeps its left end at least that far out (to
// take in an icon beside the text).
class TextPlate : public eng::Shape {
  public:
    TextPlate(const eng::TextField& text, float padX, float padY,
              float reachLeft = std::numeric_limits<float>::max());
    void drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const override;
    bool hitContent(float, float) const override { return false; }
    void contentBounds(const eng::Matrix& m, eng::Rect& r) const override;

  private:
    // Moves the plate's corners round the text's box as it stands now; false for no text.
    bool fit() const;
    const eng::TextField& text_;
    float padX_, padY_, reachLeft_;
    mutable Path fill_, edge_;
};

// The battery count.
class BABoxArt : public eng::Container {
  public:
    BABoxArt();
    OutlinedText txtBox;

  private:
    TextPlate plate_;
    eng::Shape icon_;
};

// Metres and wave.
class ScoreBoxArt : public eng::Container {
  public:
    ScoreBoxArt();
    OutlinedText txtScore;
    eng::TextField txtWave;

  private:
    TextPlate scorePlate_;
    eng::Shape plate_;
};

// A fill whose width follows its own x: it reaches from the gauge's left end (its
// parent's origin) to x, so moving it to x = 0..160 shows 0..100 %.
class GaugeFill : public eng::Shape {
  public:
    GaugeFill();
    void drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const override;

  private:
    mutable Path path_;
};

// The skill gauge: "FALSE" (a gauge that fills), "TRUE" (a skill to fire by touch).
class BarSkillArt : public eng::Clip {
  public:
    BarSkillArt();
    GaugeFill mcGraph;
    OutlinedText txtBox;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape frame_, ready_;
    TextPlate plate_;
};

// A steering button: "OFF" at rest, "ON" a glow that holds while pressed.
class BtnLRArt : public eng::Clip {
  public:
    BtnLRArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape base_, glow_;
};

// A press zone: an invisible rectangle that takes presses whatever the art's shape.
class PressZone : public eng::DisplayObject {
  public:
    PressZone(float x, float y, float w, float h) : x0_(x), y0_(y), x1_(x + w), y1_(y + h) {}
    bool hitContent(float lx, float ly) const override {
        return lx >= x0_ && lx <= x1_ && ly >= y0_ && ly <= y1_;
    }
    void contentBounds(const eng::Matrix& m, eng::Rect& r) const override;

  private:
    float x0_, y0_, x1_, y1_;
};

// "OFF": the pause button while the run plays; "ON": the pause panel with its resume
// square (x -450..-150, y 430..730 from the button's origin).
class BtnPauseArt : public eng::Clip {
  public:
    BtnPauseArt();
    PressZone pressZone{-45, -45, 90, 90};      // the button's square while it shows "OFF"
    PressZone resumeZone{-450, 430, 300, 300};  // the resume square while it shows "ON"

  private:
    eng::Shape icon_, panel_;
    eng::TextField title_, hint_;
};

// The runner's stand-in before the roster fills the runner container.
class CrtBasicArt : public eng::Clip {
  public:
    CrtBasicArt();

  private:
    eng::Shape body_;
};

}  // namespace art
