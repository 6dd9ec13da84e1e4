#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "engine/Worker.h"

struct sqlite3;

// The database's own worker: it holds the one connection and runs the jobs given to it
// one at a time, in the order given, posting each job's continuation to the game
// thread's completion queue. The connection is touched only by the jobs. Inline, for a
// virtual clock, a job runs at once on the caller and its continuation still waits for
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
    static int busyHandler(void* self, int attempts);

    const int busyTimeoutMs_;
    std::atomic<bool> giveUp_{false};
    std::atomic<sqlite3*> db_{nullptr};  // written on the worker, interrupted from the game thread
    eng::Worker worker_;                 // last: its thread goes before the connection
};
