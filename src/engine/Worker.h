#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/CompletionQueue.h"

namespace eng {

// One worker thread that runs blocking jobs one at a time, in the order given, and posts
// each job's continuation to the game thread's completion queue in the same order.
// Inline mode runs the job at once on the caller; its continuation still waits for the
// next tick, so a run on the virtual clock sees it on a known tick. A build without
// threads (a page) always works inline.
class Worker {
  public:
    // A job runs on the worker; what it returns, if anything, then runs on the game thread.
    using Job = std::function<std::function<void()>()>;
    // The place of a job in the order given, counted from 1; 0 for a job refused.
    using Ticket = uint64_t;

    Worker(CompletionQueue& done, bool inlineMode);
    // For jobs whose continuation is empty: they answer nobody on the game thread.
    explicit Worker(bool inlineMode);
    ~Worker();  // stop(): every job given runs first
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool inlineMode() const { return inline_; }
    // Once stopping, a job is refused.
    Ticket run(Job job);

    // Block until every job given so far has run and posted its continuation (or been
    // dropped by a stop); the bounded one is true when that happened within the limit.
    void waitIdle();
    bool waitIdle(std::chrono::milliseconds limit);
    // Blocks until the job of this ticket, and so every job before it, has run.
    void waitFor(Ticket ticket);

    // Runs every job given, then ends the thread.
    void stop();
    // Runs the jobs given within the limit; past it, the jobs not started are dropped and
    // cutShort (called under the worker's lock, so no job starts meanwhile) hurries the one
    // running. Then the thread ends.
    void stop(std::chrono::milliseconds limit, const std::function<void()>& cutShort = {});

  private:
    Worker(CompletionQueue* done, bool inlineMode);
    void loop();
    void join();

    CompletionQueue* done_;
    const bool inline_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> jobs_;
    Ticket given_ = 0;
    Ticket ran_ = 0;  // run or dropped
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
