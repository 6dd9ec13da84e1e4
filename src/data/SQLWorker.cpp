#include "data/SQLWorker.h"

#include <sqlite3.h>

#include <thread>

SQLWorker::SQLWorker(eng::CompletionQueue& done, int busyTimeoutMs, bool inlineMode)
    : busyTimeoutMs_(busyTimeoutMs), worker_(done, inlineMode) {}

SQLWorker::~SQLWorker() {
    stop(std::chrono::milliseconds(0));
}

void SQLWorker::run(Job job) {
    worker_.run([this, job = std::move(job)] { return job(*this); });
}

bool SQLWorker::waitIdle(std::chrono::milliseconds limit) {
    return worker_.waitIdle(limit);
}

void SQLWorker::stop(std::chrono::milliseconds limit) {
    // Out of time: what has not started is dropped, what runs is cut short.
    worker_.stop(limit, [this] {
        giveUp_ = true;
        if (sqlite3* db = db_.load()) sqlite3_interrupt(db);
    });
    close();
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
