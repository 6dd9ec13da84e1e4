#include "engine/CompletionQueue.h"

namespace eng {

void CompletionQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void CompletionQueue::drain() {
    // Only what was posted before the drain began: a continuation that posts again
    // runs next tick.
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        batch_.swap(queue_);
    }
    // The lock is released by now, so a continuation may call post without deadlocking.
    for (auto& fn : batch_) fn();
    batch_.clear();
}

bool CompletionQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace eng
