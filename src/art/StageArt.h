#pragma once
#include "core/ComfortOptions.h"
#include "engine/Clip.h"
#include "look/Style.h"

namespace art {

// Colours of one stage of the tunnel.
struct StagePalette {
    eng::Color sky, ring, ringEdge, wall, accent;
    int sides;           // ring outline: 0 for round, else the polygon's number of sides
    eng::Color ringAlt;  // every other panel of a ring
    int panels;          // panels around a ring, an even number
};
const StagePalette& stagePalette(int stage);  // 1..5

// The colours a stage's walls are painted with, all from its palette: the panels in the
// wall colour, a lighter edge (also the shards of a break), a darker inlay, the ring's
// trim, and the sky showing through the hub.
struct WallKit {
    eng::Color panel, edge, dark, trim, core;
};
// A palette other than the stage's own keeps the walls far brighter than the tunnel seen
// through their gaps, in a hue that vision still tells apart from the tunnel's.
WallKit wallKit(int stage,
                ComfortOptions::WallPalette palette = ComfortOptions::WallPalette::Stage);

// Shapes of the tunnel that fade into the dark with depth, so a ring coming back at
// the far end does not pop in and the far end stays open onto the monster.
class DepthFadeShape : public eng::Shape {
  public:
    void drawContent(eng::Canvas& canvas, const eng::Matrix& m, float alpha) const override;
    // How much further than a circle a polygonal outline reaches (1 for round rings).
    float polygonSlack = 1;
    // Room for the largest path, so that drawing does not allocate; called once the paths
    // are built.
    void reserveForDrawing() const;

  private:
    // Each path drawn only as far out as no nearer ring covers it: the far rings would
    // otherwise paint the whole screen many times over.
    mutable Path clipped_;
};

// One band of the tunnel: its inner rim at depth 0 is where the runner stands (320), and
// it reaches far enough out that the next nearer ring covers it.
class RingArt : public eng::Clip {
  public:
    explicit RingArt(int stage);

  private:
    DepthFadeShape band_;
};

// The far end of the tunnel: the sky behind the rings.
class BgFarArt : public eng::Clip {
  public:
    explicit BgFarArt(int stage);

  private:
    eng::Shape sky_;
};

// A shade at the screen's edge, in front of the tunnel.
class BgCloseArt : public eng::Clip {
  public:
    explicit BgCloseArt(int stage);

  private:
    eng::Shape edge_;
};

// The stage's monster at the tunnel's far end: frame 1 at rest, "IN" its entrance.
class MstArt : public eng::Clip {
  public:
    explicit MstArt(int stage);

  protected:
    void showFrame(int frame) override;

  private:
    eng::Container pose_;
    eng::Shape halo_, body_, eyes_;
};

}  // namespace art
