#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

// Work finished elsewhere hands its continuation to the game thread here; the game
// thread runs them in the order they were posted, at the start of a display tick.
class CompletionQueue {
  public:
    void post(std::function<void()> fn);  // any thread
    void drain();                         // game thread
    bool empty() const;

    // Outside work that answers in real time (a network transfer) holds a virtual clock
    // to real time until its answer has run, so that the game's own time limits meet it
    // as they would in the window. Game thread only.
    void holdRealTime() { ++realTimeHolds_; }
    void releaseRealTime() { --realTimeHolds_; }
    bool realTimeHeld() const { return realTimeHolds_ > 0; }

  private:
    int realTimeHolds_ = 0;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::deque<std::function<void()>> batch_;  // being run; kept to reuse its memory
};

}  // namespace eng
