#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/CompletionQueue.h"
#include "engine/LifetimeToken.h"
#include "engine/Worker.h"
#include "platform/WebGet.h"

// Web GET through libcurl on one worker of its own, whose one job runs every transfer at
// once and posts each answer to the game thread. Each transfer has its own time limit;
// destroying the adapter aborts what is in flight at once, so it never holds up quitting.
// A file: address is read only when it names a regular file.
// Inline mode (for a virtual clock) reads a file inside get(); its answer still waits
// for the next tick, so it lands on a known tick. A network transfer still runs on the
// worker, and holds the clock to real time until its answer has run: a slow server meets
// the game's own time limits after as many ticks as in the window.
class CurlWebGet : public WebGet {
  public:
    struct Limits {
        long timeoutMs = 35000;  // a little over the game's own 30 s, which should win
        long connectTimeoutMs = 10000;
    };

    explicit CurlWebGet(eng::CompletionQueue& done, bool inlineMode = false)
        : CurlWebGet(done, inlineMode, Limits{}) {}
    CurlWebGet(eng::CompletionQueue& done, bool inlineMode, Limits limits);
    // The desktop's WebGetMaker.
    static std::unique_ptr<WebGet> make(eng::CompletionQueue& done, bool inlineMode) {
        return std::make_unique<CurlWebGet>(done, inlineMode);
    }
    ~CurlWebGet() override;

    RequestId get(const std::string& url, Done done) override;
    void cancel(RequestId id) override;
    void waitIdle() override;

  private:
    struct Transfer;

    void loop();         // the worker's job, until the adapter goes
    void startQueued();  // worker, under the lock
    void* prepare(Transfer& t) const;
    // What the game thread does with a finished transfer.
    std::function<void()> answer(Transfer& t, int curlCode);
    std::function<void()> deliver(RequestId id, WebResponse r);
    void stopPacing(RequestId id);

    eng::CompletionQueue& queue_;
    const Limits limits_;
    std::map<RequestId, Done> waiting_;  // the game thread's: requests not answered yet
    RequestId nextId_ = 1;
    const bool inlineFiles_;
    std::set<RequestId> paced_;  // the game thread's: transfers holding the clock

    void* multi_ = nullptr;  // CURLM*, used by the worker only (and its wake-up)
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::pair<RequestId, std::string>> queued_;
    std::vector<RequestId> cancelled_;
    std::map<void*, std::unique_ptr<Transfer>> running_;  // by CURL*; worker only
    int inFlight_ = 0;                                    // queued or running
    bool stopping_ = false;
    // Answers still queued when the adapter goes find nobody and are dropped.
    eng::LifetimeToken alive_;
    eng::Worker worker_;
};
