/*
 * Runs database jobs in order and passes what each returns to the completion queue. Callers push
 * under the mutex, the loop pops under it but runs the job outside it, and stop waits, joins and
 * then closes the connection. Inline mode has no thread, so the job runs inside run itself.
 */
#include "data/SQLWorker.h"

#include <sqlite3.h>

SQLWorker::SQLWorker(eng::CompletionQueue& done, int busyTimeoutMs, bool inlineMode)
    : done_(done), busyTimeoutMs_(busyTimeoutMs), inline_(inlineMode) {
    if (!inline_) thread_ = std::thread([this] { loop(); });
}

SQLWorker::~SQLWorker() {
    stop(std::chrono::milliseconds(0));
}

void SQLWorker::run(Job job) {
    if (inline_) {
        if (std::function<void()> continuation = job(*this)) done_.post(std::move(continuation));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Once stop has set the flag, a new job is dropped and no continuation comes for it.
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool SQLWorker::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && !running_; });
}

void SQLWorker::stop(std::chrono::milliseconds limit) {
    if (!thread_.joinable()) {
        close();
        return;
    }
    const bool finished = waitIdle(limit);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (!finished) {
            // Out of time: what has not started is dropped, what runs is cut short.
            jobs_.clear();
            giveUp_ = true;
            if (sqlite3* db = db_.load()) sqlite3_interrupt(db);
        }
    }
    wake_.notify_one();
    thread_.join();
    close();
}

void SQLWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop: jobs still queued run first, unless stop has
            // cleared them.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so waitIdle cannot see an empty queue and miss
            // this job.
            running_ = true;
        }
        std::function<void()> continuation = job(*this);
        if (continuation) done_.post(std::move(continuation));
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

bool SQLWorker::open(const std::string& path, bool readOnly, std::string& error) {
    close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    db_ = db;
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, so its message is read before
        // close releases it.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        close();
        return false;
    }
    // Another copy of the game on the same folder holds the lock only for a statement.
    sqlite3_busy_handler(db, &SQLWorker::busyHandler, this);
    return true;
}

void SQLWorker::close() {
    if (sqlite3* db = db_.exchange(nullptr)) sqlite3_close_v2(db);
}

int SQLWorker::busyHandler(void* self, int attempts) {
    auto& w = *static_cast<SQLWorker*>(self);
    constexpr int kStepMs = 10;
    // With a limit of 25 ms, attempts 0, 1 and 2 each sleep 10 ms and attempt 3 gives up.
    if (w.giveUp_ || attempts * kStepMs >= w.busyTimeoutMs_) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    return 1;
}
