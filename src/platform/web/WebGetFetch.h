#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/CompletionQueue.h"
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
    void cancel(RequestId id) override { waiting_->done.erase(id); }
    // A page cannot block: answers in flight arrive on later ticks.
    void waitIdle() override {}

    struct Waiting {
        std::map<RequestId, Done> done;
    };

  private:
    eng::CompletionQueue& queue_;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
    RequestId nextId_ = 1;
};
