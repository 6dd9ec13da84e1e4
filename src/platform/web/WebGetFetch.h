#pragma once
#include <map>
#include <string>

#include "engine/CompletionQueue.h"
#include "engine/LifetimeToken.h"
#include "platform/WebGet.h"

// Web GET in a page: http and https through the browser's fetch (emscripten_fetch), file:
// addresses read from the page's own files at once. Every answer is posted to the game
// thread's completion queue, so answers run in order on a display tick, never inside get().
class FetchWebGet : public WebGet {
  public:
    explicit FetchWebGet(eng::CompletionQueue& done) : queue_(done) {}
    ~FetchWebGet() override = default;
    // The page's WebGetMaker: a page never blocks, so every answer comes on a later tick.
    static std::unique_ptr<WebGet> make(eng::CompletionQueue& done, bool /*inlineWork*/) {
        return std::make_unique<FetchWebGet>(done);
    }

    RequestId get(const std::string& url, Done done) override;
    void cancel(RequestId id) override { waiting_.erase(id); }
    // A page cannot block: answers in flight arrive on later ticks.
    void waitIdle() override {}

    // Posts the answer to a request (from get() or the browser's callback); it finds
    // nobody once this adapter has gone.
    void deliver(RequestId id, WebResponse r);

  private:
    eng::CompletionQueue& queue_;
    std::map<RequestId, Done> waiting_;  // requests not answered yet
    RequestId nextId_ = 1;
    eng::LifetimeToken alive_;
};
