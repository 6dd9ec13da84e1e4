#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"

// What a rewarded-video service reports. `request` is the number of the play request a
// report belongs to, so that a late report of an earlier video can be told apart.
struct RewardedVideoReports {
    std::function<void()> playable;  // a video can be played
    std::function<void(int request)> started;
    std::function<void(int request, double watched, double length)> viewed;  // seconds
    std::function<void(int request)> finished;
};

// How a video is played: in the video's own orientation, rewarded, for a viewer.
struct RewardedVideoPlay {
    int request = 0;
    bool incentivized = true;
    std::string userId;
};

// A rewarded-video ad service.
class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;
    // Starts the service with the application's identifier; false when it cannot start.
    virtual bool start(std::string_view appId, RewardedVideoReports reports) = 0;
    // Whether a video can be played at this moment.
    virtual bool isAvailable() const = 0;
    // Plays a video; false when none could be started (nothing will be reported).
    virtual bool play(const RewardedVideoPlay& config) = 0;
    virtual void dump(eng::Json& /*out*/) const {}
};
