#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/CompletionQueue.h"

struct sqlite3;

// The database's own thread: it holds the one connection and runs the jobs given to it
// one at a time, in the order given, posting each job's continuation to the game
// thread's completion queue. The connection is touched only on this thread. Inline, for
// a virtual clock, a job runs at once on the caller and its continuation still waits for
// the next tick.
class SQLWorker {
  public:
    // A job runs on the worker and returns the continuation for the game thread.
    using Job = std::function<std::function<void()>(SQLWorker&)>;

    SQLWorker(eng::CompletionQueue& done, int busyTimeoutMs, bool inlineMode);
    ~SQLWorker();  // stop() with no time to spare
    SQLWorker(const SQLWorker&) = delete;
    SQLWorker& operator=(const SQLWorker&) = delete;

    void run(Job job);
    // Blocks until every job given so far has run and posted its continuation, or the
    // limit has passed; true when idle.
    bool waitIdle(std::chrono::milliseconds limit);
    // Finishes the jobs already given within the limit, then abandons the rest (a
    // statement still waiting for a lock gives up), and closes the connection.
    void stop(std::chrono::milliseconds limit);

    // On the worker, inside a job: the connection.
    sqlite3* db() const { return db_; }
    bool open(const std::string& path, bool readOnly, std::string& error);
    void close();

  private:
    void loop();
    static int busyHandler(void* self, int attempts);

    eng::CompletionQueue& done_;
    const int busyTimeoutMs_;
    const bool inline_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is on the worker right now
    bool stopping_ = false;
    std::atomic<bool> giveUp_{false};
    std::atomic<sqlite3*> db_{nullptr};  // written on the worker, interrupted from the game thread
    std::thread thread_;
};
