#pragma once
#include "art/shell/Style.h"

namespace art {

// Colours of one stage of the tunnel.
struct StagePalette {
    eng::Color sky, ring, ringEdge, wall, accent;
    int sides;  // ring outline: 0 for round, else the polygon's number of sides
};
const StagePalette& stagePalette(int stage);  // 1..5

// One band of the tunnel; its inner rim at depth 0 is where the runner stands.
class RingArt : public eng::Clip {
  public:
    explicit RingArt(int stage);

  private:
    eng::Shape band_;
};

// The far end of the tunnel: the sky behind the rings.
class BgFarArt : public eng::Clip {
  public:
    explicit BgFarArt(int stage);

  private:
    eng::Shape sky_;
};

// A frame at the screen's edge, in front of the tunnel.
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
    eng::Shape body_, eyes_;
};

}  // namespace art
