#pragma once
#include <string>
#include <vector>

#include "engine/LifetimeToken.h"
#include "platform/RewardedVideo.h"

namespace eng {
class CompletionQueue;
}

// The scriptable rewarded video of tests and headless scripts. Outcomes:
//   never            never becomes ready (and has nothing to play)
//   ready            ready; a play is watched to the end (15 of 15 s)
//   view W L [nofinish|late]
//                    ready; a play reports W seconds watched of L; "nofinish" never
//                    reports the end, "late" reports the end before the viewing
//   empty            ready, but nothing to play at the request
//   startfail        ready, but a play fails to start
class FakeRewardedVideo : public RewardedVideo {
  public:
    explicit FakeRewardedVideo(eng::CompletionQueue& completions) : completions_(completions) {}

    // Takes the words after "fake video"; false with a reason for a bad outcome.
    bool script(const std::vector<std::string>& args, std::string& error);

    bool start(std::string_view appId, RewardedVideoReports reports) override;
    bool isAvailable() const override;
    bool play(const RewardedVideoPlay& config) override;
    void dump(eng::Json& out) const override;

  private:
    enum class Mode { Never, Ready, Empty, StartFail };
    void announce();

    eng::CompletionQueue& completions_;
    RewardedVideoReports reports_;
    Mode mode_ = Mode::Ready;
    double watched_ = 15, length_ = 15;
    bool finish_ = true, late_ = false;
    int plays_ = 0;
    eng::LifetimeToken alive_;  // reports still queued when this goes are dropped
};
