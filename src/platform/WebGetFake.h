#pragma once
#include <string>
#include <vector>

#include "engine/Stage.h"
#include "platform/WebGet.h"

// The scriptable stand-in for the web: every request gets the scripted answer after the
// scripted number of display ticks (at the earliest the next tick), or never. A document
// over kMaxBody fails as the web's would.
class FakeWebGet : public WebGet {
  public:
    enum class Answer { Document, Status, IoError, Refused, Never };
    struct Script {
        Script(Answer answer_ = Answer::Document, std::string body_ = {})
            : answer(answer_), body(std::move(body_)) {}
        Answer answer = Answer::Document;
        std::string body;  // the document
        long status = 200;
        int delayTicks = 0;
    };

    FakeWebGet(eng::Stage& stage, Script script);
    ~FakeWebGet() override;

    // The outcome words of `fake notice ...`: document FILE | status N | ioerror | refused
    // | never, and delay N (ticks), in any order; words not given keep their value.
    bool configure(const std::vector<std::string>& words, std::string& error);
    Script script;
    std::vector<std::string> urls;  // every address asked for

    RequestId get(const std::string& url, Done done) override;
    void cancel(RequestId id) override;
    void waitIdle() override {}

  private:
    struct Pending {
        RequestId id;
        uint64_t dueTick;
        WebResponse response;
        Done done;
    };
    void tick();

    eng::Stage& stage_;
    eng::ListenerId tickListener_ = -1;
    std::vector<Pending> pending_;
    RequestId nextId_ = 1;
};
