/*
 * Moves blocking jobs off the game thread and brings their continuations back. Worker::run queues
 * a job, loop runs it with the mutex released, and the function it returns goes through post to
 * wait for drain. The destructor lets queued jobs finish before it joins.
 */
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

Worker::Worker(CompletionQueue& done, bool inlineMode) : done_(done), inline_(inlineMode) {
    if (!inline_) thread_ = std::thread([this] { loop(); });
}

Worker::~Worker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Worker::run(std::function<std::function<void()>()> job) {
    if (inline_) {
        done_.post(job());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Worker::loop() {
    for (;;) {
        std::function<std::function<void()>()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop: it returns only once the queue is empty.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        done_.post(job());
    }
}

}  // namespace eng
