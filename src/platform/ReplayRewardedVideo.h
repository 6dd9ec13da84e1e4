#pragma once
#include <string_view>
#include <vector>

#include "platform/RewardedVideo.h"

// The rewarded video of a game played again: it answers what the service answered the
// first time, when it answered, and nothing of its own.
class ReplayRewardedVideo : public RewardedVideo {
  public:
    explicit ReplayRewardedVideo(bool ready) : ready_(ready) {}

    bool start(std::string_view appId, RewardedVideoReports reports) override;
    bool isAvailable() const override { return ready_; }
    bool play(const RewardedVideoPlay& config) override;

    // One answer as kept: "playable", "started #N", "viewed #N W L" or "finished #N", N
    // counting the game's plays from 1 (0 an earlier play's). False for anything else.
    bool answer(std::string_view what);

  private:
    int request(std::string_view number) const;

    RewardedVideoReports reports_;
    std::vector<int> plays_;
    bool ready_;
};
