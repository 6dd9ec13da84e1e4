#pragma once
#include "engine/Clip.h"
#include "look/Style.h"

namespace art {

// What a stretch of a runner's timeline shows.
enum class CrtMove {
    Rest,         // standing (frames outside every labelled stretch)
    Run,          // the running loop
    Shield,       // running inside a shield bubble
    ShieldBreak,  // the bubble bursting
    Dodge,        // a side-step that leaves an afterimage
    Rush,         // leaning into speed lines
    RushEnd,      // the speed lines dying away
    Slow,         // running at half pace in slow-time rings
    Warp,         // squeezed to a line and back
    Fall,         // tumbling over and fading
    Down,         // lying, seeing stars
};

// A runner's look, seen from behind: feet at (0, 0), the body going up (negative y),
// about 150 units tall. Slot 0 is the random slot's "?" figure.
class CrtArt : public eng::Container {
  public:
    explicit CrtArt(int slot);

    // The hit box over the body: invisible, but it has bounds.
    eng::Shape mcHit;

    // Poses the figure `t` frames (0-based) into a move that lasts `length` frames.
    void pose(CrtMove move, int t, int length);

  private:
    void build(int slot);
    void stride(float phase);

    float tumbleDir_;
    float tailSwing_ = 12;   // degrees
    eng::Container figure_;  // its origin is the body's centre, so a fall tumbles about it
    eng::Shape legL_, legR_, body_, armL_, armR_, gear_, tail_, head_;
    eng::Shape shield_, shards_, streaks_, slowRings_, warp_;
    eng::Shape ghost_, stars_;
};

}  // namespace art
