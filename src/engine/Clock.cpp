/*
 * Monotonic nanoseconds since construction; start_ must be 0 when the constructor takes its first
 * reading.
 */
#include "engine/Clock.h"

#include <chrono>

namespace eng {

SteadyClock::SteadyClock() : start_(0) {
    start_ = nowNs();
}

int64_t SteadyClock::nowNs() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() - start_;
}

}  // namespace eng
