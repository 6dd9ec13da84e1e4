#include "engine/Worker.h"

#include "engine/Platform.h"

namespace eng {

Worker::Worker(CompletionQueue& done, bool inlineMode) : Worker(&done, inlineMode) {}

Worker::Worker(bool inlineMode) : Worker(nullptr, inlineMode) {}

Worker::Worker(CompletionQueue* done, bool inlineMode)
    : done_(done), inline_(inlineMode || !kBuildHasThreads) {
    if (!inline_) thread_ = std::thread([this] { loop(); });
}

Worker::~Worker() {
    stop();
}

Worker::Ticket Worker::run(Job job) {
    std::unique_lock lock(mutex_);
    if (stopping_) return 0;
    const Ticket ticket = ++given_;
    if (inline_) {
        lock.unlock();
        std::function<void()> continuation = job();
        if (continuation && done_) done_->post(std::move(continuation));
        lock.lock();
        ++ran_;
        return ticket;
    }
    jobs_.push_back(std::move(job));
    lock.unlock();
    wake_.notify_one();
    return ticket;
}

void Worker::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return ran_ == given_; });
}

bool Worker::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, limit, [this] { return ran_ == given_; });
}

void Worker::waitFor(Ticket ticket) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return ran_ >= ticket; });
}

void Worker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    join();
}

void Worker::stop(std::chrono::milliseconds limit, const std::function<void()>& cutShort) {
    const bool finished = waitIdle(limit);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (!finished) {
            ran_ += jobs_.size();  // dropped; the one running counts itself when it ends
            jobs_.clear();
            if (cutShort) cutShort();
        }
    }
    finished_.notify_all();
    join();
}

void Worker::join() {
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void Worker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every job has run
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::function<void()> continuation = job();
        if (continuation && done_) done_->post(std::move(continuation));
        {
            std::lock_guard lock(mutex_);
            ++ran_;
        }
        finished_.notify_all();
    }
}

}  // namespace eng
