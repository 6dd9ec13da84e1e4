#include "engine/Timer.h"

#include <algorithm>
#include <chrono>

#include "engine/Clock.h"

namespace eng {

SteadyClock::SteadyClock() : start_(0) {
    start_ = nowNs();
}

int64_t SteadyClock::nowNs() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() - start_;
}

Timer::Timer(TimerScheduler& s, double delayMs, int repeatCount)
    : scheduler_(s),
      delayNs_(std::max<int64_t>(1, int64_t(delayMs * 1e6))),
      repeatCount_(repeatCount) {
    scheduler_.timers_.push_back(this);
}

Timer::~Timer() {
    auto& v = scheduler_.timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    nextDue_ = scheduler_.now() + delayNs_;
}

void Timer::fireDue(int64_t now) {
    while (running_ && nextDue_ <= now) {
        nextDue_ += delayNs_;
        ++count_;
        if (onTimer) onTimer();
        if (repeatCount_ > 0 && count_ >= repeatCount_) {
            running_ = false;
            if (onComplete) onComplete();
        }
    }
}

int64_t TimerScheduler::now() const {
    return clock_.nowNs();
}

void TimerScheduler::fireDue() {
    const int64_t t = now();
    // Index loop: a handler may create timers.
    for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->fireDue(t);
}

}  // namespace eng
