#pragma once
#include <array>

#include "art/CrtArt.h"
#include "art/StageArt.h"
#include "look/Style.h"

// The look of the three sports games: a stadium inside the tunnel. Clips keep the frame
// counts and labels their games name; the behaviour lives with the games.
namespace art {

// The stadium's far end: a floodlit night sky.
class BgFarMiniArt : public eng::Clip {
  public:
    BgFarMiniArt();

  private:
    eng::Shape sky_;
};

// One band of the running track; picture i dresses ring i.
class RingMiniArt : public eng::Clip {
  public:
    RingMiniArt();

  private:
    DepthFadeShape band_;
};

// A shape on the track that fades out within a few units of depth once it has passed
// under the runner's feet, before it could run under the buttons at the screen's bottom.
class PassingShape : public eng::Shape {
  public:
    static constexpr float kGoneDepth = -12;
    void drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const override;
    void contentBounds(const eng::Matrix& m, eng::Rect& r) const override;

  private:
    float fade() const;
};

// A chequered line across the track at the runner's feet (start and finish).
class GoalMiniArt : public eng::Clip {
  public:
    GoalMiniArt();

  private:
    PassingShape line_;
};

// A press button of the games: frame 1 at rest, "ON" (2 to 8) the press animation.
class MiniButtonArt : public eng::Clip {
  public:
    enum class Icon { Arrow, Jump, Rope };
    explicit MiniButtonArt(Icon icon);

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape base_, glow_;
    eng::TextField caption_;
};

// The step buttons and the jump button of the long jump and the hurdle race.
class BtnLRMiniArt : public MiniButtonArt {
  public:
    BtnLRMiniArt() : MiniButtonArt(Icon::Arrow) {}
};
class BtnJumpArt : public MiniButtonArt {
  public:
    BtnJumpArt() : MiniButtonArt(Icon::Jump) {}
};

// A sports game's result panel, this box and the lobby's frame around it, sits this much
// lower than a run's, so that the share's picture of the result, which starts lower,
// holds all of it.
inline constexpr float kMiniResultDrop = 80;

// The game's score box: three rows of a title and a text; "ACTION" (2 to 15) lifts the
// result row.
class ScoreBoxMiniArt : public eng::Clip {
  public:
    ScoreBoxMiniArt();
    struct Rows : eng::Container {
        eng::TextField txtTitle0, txtDesc0, txtTitle1, txtDesc1, txtTitle2, txtDesc2;
        Rows();
    };
    Rows mc;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape panel_, resultBand_;
};

// Shutters that close over the screen by frame 25 and open again by frame 42.
class TransMiniArt : public eng::Clip {
  public:
    TransMiniArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape top_, bottom_, band_;
    eng::TextField title_;
};

// "READY", "SET", "GO!": 196 frames from "ON" (frame 2).
class TxtRSGArt : public eng::Clip {
  public:
    TxtRSGArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape disc_;
    eng::TextField word_;
};

// One line of a judgement: labels "PERFECT", "OOPS", "FOUL".
class CongraLineArt : public eng::Clip {
  public:
    CongraLineArt(float size, eng::Color shade);

  protected:
    void showFrame(int frame) override;

  private:
    eng::TextField text_;
    eng::Color shade_;
};

// A judgement text: two lines (a shadow and the face), 80 frames from "ON".
class TxtCongraArt : public eng::Clip {
  public:
    TxtCongraArt();
    CongraLineArt mc1, mc2;

  protected:
    void showFrame(int frame) override;
};

// The take-off board of the long jump, lying on the track in the wall layer: `mcHit`
// (the foul zone, at the board's near edge) and `mcSafe` (the perfect zone behind it).
// Board units are the wall layer's: the runner's point meets the board at y 320 / scale.
class GoalMini1Art : public eng::Clip {
  public:
    GoalMini1Art();
    eng::Shape mcHit, mcSafe;

  private:
    eng::Shape plank_;
};

// A hurdle on the track: "ON" standing, "OFF" knocked down.
class WallMini2Art : public eng::Clip {
  public:
    WallMini2Art();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape standing_, fallen_;
};

// The jump rope's mat under the runner.
class GoalMini3Art : public eng::Clip {
  public:
    GoalMini3Art();

  private:
    eng::Shape mat_;
};

// The rope: frame 1 under the feet, "ON" one turn over the runner's head.
class RopeArt : public eng::Clip {
  public:
    RopeArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape rope_;
};

// The combo number: an inner clip `mc` whose frames 1 to 3 show one to three digit
// clips "mc0".."mc2", each with labels "N0".."N9". Hidden on frame 1; "ON" 2 to 30.
class ComboDigitArt : public eng::Clip {
  public:
    ComboDigitArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::TextField digit_;
};

class ComboNumberArt : public eng::Clip {
  public:
    ComboNumberArt();
    struct Digits : eng::Clip {
        Digits();
        std::array<ComboDigitArt, 3> digit;  // named "mc0", "mc1", "mc2"

      protected:
        void showFrame(int frame) override;
    };
    Digits mc;

  protected:
    void showFrame(int frame) override;

  private:
    eng::TextField caption_;
};

}  // namespace art
