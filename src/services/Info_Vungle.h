#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

class BusyOverlay;
class Info_UserData;
struct AppContext;
class RewardedVideo;
class LocalRewardedVideo;
class FakeRewardedVideo;
class VideoFilm;
namespace eng {
class Timer;
}

// Whoever asked for a video receives its outcome here: true when it counts as watched.
class VideoOwner {
  public:
    virtual void VungleDismissed(bool blnViewCom) = 0;

  protected:
    ~VideoOwner() = default;
};

// The rewarded video: keeps track of readiness, plays one video for an owner with the
// busy overlay up, and hands the owner the outcome once per request.
class Info_Vungle {
  public:
    Info_Vungle(BusyOverlay& launcher, AppContext& context, const Info_UserData& user);
    ~Info_Vungle();

    bool blnAdOn = false;     // a video was asked for and its outcome not yet handed over
    bool blnAdReady = false;  // a video has been playable at least once since start-up
    bool blnViewCom = false;  // the current video counts as watched
    VideoOwner* TarParent = nullptr;

    void init();
    bool CheckVungle() const;
    // Plays a video for the owner; false when none could be played (nothing will come back).
    bool Vungle_ShowPreload(VideoOwner& owner);
    // Hands the outcome over; only the first call of a request does anything.
    void VungleDismissed();

    // The film the desktop's own video panel shows, handed by the game; none to take it back.
    void setFilm(VideoFilm* film);
    // From now on the service is its scriptable fake with this outcome.
    bool useFake(const std::vector<std::string>& args, std::string& error);
    // From now on the service is this one (a game played again answers as it was answered).
    void useService(RewardedVideo& service);
    // Each answer of the service in use as it comes ("playable", "started", "viewed",
    // "finished", and "play" for a video it started), for a game being kept.
    std::function<void(std::string_view kind, int request, double watched, double length)> answered;
    RewardedVideo& service() { return *service_; }
    void dump(eng::Json& out) const;

  private:
    void startService();
    void tell(std::string_view kind, int request, double watched = 0, double length = 0);

    BusyOverlay& Launcher;
    AppContext& context_;
    const Info_UserData& user_;
    std::unique_ptr<LocalRewardedVideo> local_;
    std::unique_ptr<FakeRewardedVideo> fake_;
    std::unique_ptr<eng::Timer> timeLimit_;  // a video without a panel that never reports back
    RewardedVideo* service_ = nullptr;
    VideoFilm* film_ = nullptr;
    int request_ = 0;
};
