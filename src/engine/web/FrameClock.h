#pragma once

namespace eng {

// How many display ticks each of the page's animation frames runs, so that the game keeps
// its ticks a second of real time whatever the display manages: as many as time asks, at
// most kMaxBatch; past that the game slows rather than jumps. A frame counts a tick as due
// from half a frame before its time (half a tick at most), so that a display at the tick
// rate, or at twice it, with its frames a little early or late, runs its ticks evenly and
// not none and then two.
class FrameClock {
  public:
    static constexpr int kMaxBatch = 4;

    explicit FrameClock(int fps);
    // From now on, without catching up on the time before (the first frame, or the page
    // shown again after it was hidden).
    void restart(double nowMs);
    // The ticks the frame at nowMs runs; the schedule moves on by as many.
    int ticksDue(double nowMs);

  private:
    double stepMs_;
    double next_ = 0;  // when the next tick is due
    double last_ = 0;  // when the last frame came
    bool started_ = false;
};

}  // namespace eng
