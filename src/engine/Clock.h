#pragma once
#include <cstdint>

namespace eng {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t nowNs() const = 0;
};

// Advances exactly one display tick at a time, computed from the tick count so that
// no rounding accumulates: tick n is at n / fps seconds.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(int fps = 60) : fps_(fps) {}
    void advanceTick() { ++ticks_; }
    int64_t nowNs() const override { return ticks_ * 1000000000LL / fps_; }

  private:
    int fps_;
    int64_t ticks_ = 0;
};

class SteadyClock : public Clock {
  public:
    SteadyClock();
    int64_t nowNs() const override;

  private:
    int64_t start_;
};

}  // namespace eng
