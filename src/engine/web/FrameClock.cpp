#include "engine/web/FrameClock.h"

#include <algorithm>

namespace eng {

FrameClock::FrameClock(int fps) : stepMs_(1000.0 / std::max(1, fps)) {}

void FrameClock::restart(double nowMs) {
    next_ = last_ = nowMs;
    started_ = true;
}

int FrameClock::ticksDue(double nowMs) {
    if (!started_) restart(nowMs);
    const double early = std::min(stepMs_, nowMs - last_) / 2;
    last_ = nowMs;
    int ticks = 0;
    while (nowMs + early >= next_ && ticks < kMaxBatch) {
        next_ += stepMs_;
        ++ticks;
    }
    // Too far behind: the time left over is dropped, and the last tick counts as on time.
    if (nowMs + early >= next_) next_ = nowMs + stepMs_;
    return ticks;
}

}  // namespace eng
