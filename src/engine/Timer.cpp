/*
 * Fires due timers from one clock reading per pass. Each timer registers itself on construction
 * and leaves through forget() on destruction, so the scheduler must outlive its timers.
 */
#include "engine/Timer.h"

#include <algorithm>

#include "engine/Clock.h"

namespace eng {

// The delay is at least 1 ns, since a zero step would keep the loop in fireDue() from ending.
Timer::Timer(TimerScheduler& s, double delayMs, int repeatCount)
    : scheduler_(s),
      delayNs_(std::max<int64_t>(1, int64_t(delayMs * 1e6))),
      repeatCount_(repeatCount) {
    scheduler_.timers_.push_back(this);
}

Timer::~Timer() {
    if (destroyed_) *destroyed_ = true;
    scheduler_.forget(this);
}

void TimerScheduler::forget(Timer* t) {
    if (firing_) {
        std::replace(timers_.begin(), timers_.end(), t, static_cast<Timer*>(nullptr));
    } else {
        timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    }
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    nextDue_ = scheduler_.now() + delayNs_;
}

void Timer::fireDue(int64_t now) {
    // On the stack, so it can still be read after a handler deletes this timer.
    bool destroyed = false;
    destroyed_ = &destroyed;
    while (running_ && nextDue_ <= now) {
        // Stepping from the due time avoids drift: a 100 ms timer due at 100 and checked at 350
        // fires three times, then waits for 400.
        nextDue_ += delayNs_;
        ++count_;
        if (onTimer) onTimer();
        if (destroyed) return;
        if (repeatCount_ > 0 && count_ >= repeatCount_) {
            running_ = false;
            if (onComplete) onComplete();
            if (destroyed) return;
        }
    }
    destroyed_ = nullptr;
}

int64_t TimerScheduler::now() const {
    return clock_.nowNs();
}

void TimerScheduler::fireDue() {
    const int64_t t = now();
    // Index loop: a handler may create timers, or delete them (their slots go null).
    firing_ = true;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i]) timers_[i]->fireDue(t);
    firing_ = false;
    timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
}

}  // namespace eng
