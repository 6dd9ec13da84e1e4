#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// Work finished elsewhere hands its continuation to the game thread here; the game
// thread runs them in the order they were posted, at the start of a display tick.
class CompletionQueue {
  public:
    void post(std::function<void()> fn);  // any thread
    void drain();                         // game thread
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::deque<std::function<void()>> batch_;  // being run; kept to reuse its memory
};

// One worker thread that runs blocking jobs in the order given and posts each job's
// continuation to the completion queue. Inline mode runs the job at once on the caller
// (for the virtual clock: the continuation still waits for the next tick).
class Worker {
  public:
    Worker(CompletionQueue& done, bool inlineMode);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // job runs on the worker; its result continuation runs on the game thread.
    void run(std::function<std::function<void()>()> job);

  private:
    void loop();
    CompletionQueue& done_;
    bool inline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<std::function<void()>()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
