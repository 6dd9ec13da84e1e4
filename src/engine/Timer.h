#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class TimerScheduler;

// A repeating (repeatCount 0) or counted timer in milliseconds of the stage's clock.
// A timer that is behind fires as many times as it is due.
class Timer {
  public:
    Timer(TimerScheduler& scheduler, double delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> onTimer;
    std::function<void()> onComplete;  // after the last count of a counted timer

    void start();  // from now; a running timer keeps its schedule
    void stop() { running_ = false; }
    void reset() {
        running_ = false;
        count_ = 0;
    }
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delayMs() const { return double(delayNs_) / 1e6; }

  private:
    friend class TimerScheduler;
    void fireDue(int64_t now);

    TimerScheduler& scheduler_;
    int64_t delayNs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    int64_t nextDue_ = 0;
    bool* destroyed_ = nullptr;  // set while a handler runs, so one may delete the timer
};

class Clock;

class TimerScheduler {
  public:
    explicit TimerScheduler(const Clock& clock) : clock_(clock) {}
    void fireDue();
    int64_t now() const;

  private:
    friend class Timer;
    void forget(Timer* t);
    const Clock& clock_;
    std::vector<Timer*> timers_;  // null where a timer went away during fireDue
    bool firing_ = false;
};

}  // namespace eng
