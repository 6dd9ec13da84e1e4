#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/ComfortOptions.h"
#include "engine/Clip.h"
#include "engine/Shape.h"

// The walls of the run: a disc across the tunnel with radial gaps cut into it. Wall units:
// centre (0, 0), the tunnel's rim at radius 320; angles as Shape::arcPoint measures them.
namespace art {

// The battery on a wall: "READY" (frame 1) glows, "GET" pops and fades, then stops unseen.
class BatteryItemArt : public eng::Clip {
  public:
    BatteryItemArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Container look_;
    eng::Shape glow_, body_, pop_;
};

// Where the battery sits: frame N for layout number N (1..16), always inside a gap.
class ItemLayoutArt : public eng::Clip {
  public:
    ItemLayoutArt();
    BatteryItemArt mc;

  protected:
    void showFrame(int frame) override;
};

// The 16 gap patterns, one per frame, labelled "P" and the pattern's layout number. Every
// pattern is built once; a frame change only swaps the prepared paths in.
class PatternArt : public eng::Clip {
  public:
    static constexpr int kPatterns = 16;

    PatternArt();
    // Recolours every pattern in the stage's wall colours, as the palette paints them.
    void setStage(int n, ComfortOptions::WallPalette palette);

    eng::Shape mcHit;   // the solid wall
    eng::Shape mcSafe;  // the gaps: never drawn, only hit-tested

  protected:
    void showFrame(int frame) override;

  private:
    using Paths = std::vector<eng::Shape::Path>;
    // What a path of the face is painted with, so that a stage change recolours in place.
    enum class Paint : uint8_t { Panel, Dark, Trim, Core };

    void build(int pattern);
    void swapIn(int pattern);
    Paths& stored(std::array<Paths, kPatterns + 1>& store, eng::Shape& shape, int pattern);

    eng::Shape face_;  // panels and markings over the solid wall; not hit-tested
    int shown_ = 0;
    std::array<Paths, kPatterns + 1> hit_, safe_, facePaths_;
    std::array<std::vector<Paint>, kPatterns + 1> facePaint_;
};

// Shards of a broken wall: "W0" to "W3", four ways to fly apart; frame 1 shows nothing.
class BreakEffectArt : public eng::Clip {
  public:
    static constexpr int kShards = 18;
    static constexpr int kLength = 16;  // frames of one break

    BreakEffectArt();
    void setStage(int n, ComfortOptions::WallPalette palette);
    float flashStrength = 1;  // its flash and shock wave; 1 at full

  protected:
    void showFrame(int frame) override;

  private:
    struct Flight {
        float angle, radius, speed, swirl, spin, size;
    };
    std::array<eng::Shape, kShards> shards_;
    eng::Shape wave_, flash_;
    std::array<std::array<Flight, kShards>, 4> flights_{};
};

// The wall's art: "READY" (frame 1) intact, "BREAK" (frames 2 to 13) flying apart.
class WallArt : public eng::Clip {
  public:
    static constexpr int kBreakEnd = 13;

    WallArt();
    void setStage(int n, ComfortOptions::WallPalette palette = ComfortOptions::WallPalette::Stage);
    // Past the runner a wall sweeps by the viewer, magnified until it would fill the
    // screen; it fades out on that stretch instead. Only the look: hits are tested on the
    // shapes whatever their opacity.
    void fadePastRunner();

    PatternArt mc;
    ItemLayoutArt mcItem;
    BreakEffectArt effCase;

  protected:
    void showFrame(int frame) override;
};

}  // namespace art
