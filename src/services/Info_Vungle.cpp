#include "services/Info_Vungle.h"

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/ShellServices.h"
#include "core/YesNo.h"
#include "data/Info_UserData.h"
#include "engine/Timer.h"
#include "platform/FakeRewardedVideo.h"
#include "platform/LocalRewardedVideo.h"

Info_Vungle::Info_Vungle(BusyOverlay& launcher, AppContext& context, const Info_UserData& user)
    : Launcher(launcher), context_(context), user_(user) {}

Info_Vungle::~Info_Vungle() = default;

void Info_Vungle::init() {
    blnAdOn = blnAdReady = blnViewCom = false;
    const Settings& s = context_.settings;
    LocalRewardedVideo::Options o;
    o.readyDelayMs = s.getInt("video.ready_delay_ms", 3000);
    o.lengthS = s.getInt("video.length_ms", 15000) / 1000.0;
    o.available = yesNoFlag(s.get("video.available", "Y"));
    local_ = std::make_unique<LocalRewardedVideo>(context_.platform.stage(), o);
    local_->setFilm(film_);
    timeLimit_ = std::make_unique<eng::Timer>(context_.platform.stage().timers(),
                                              s.getInt("video.time_limit_ms", 30000), 1);
    timeLimit_->onComplete = [this] { VungleDismissed(); };
    service_ = local_.get();
    context_.fakes.add("video", [this](const std::vector<std::string>& a, std::string& error) {
        return useFake(a, error);
    });
    startService();
}

void Info_Vungle::startService() {
    const Settings& s = context_.settings;
    // Reports of a service given up for another, or of an earlier request, are dropped.
    RewardedVideo* from = service_;
    RewardedVideoReports r;
    r.playable = [this, from] {
        if (service_ != from) return;
        tell("playable", 0);
        blnAdReady = true;
    };
    r.started = [this, from](int request) {
        if (service_ == from) tell("started", request);
    };
    r.viewed = [this, from](int request, double watched, double length) {
        if (service_ == from) tell("viewed", request, watched, length);
        // Exactly 80 % does not count, and a video without length was not watched.
        if (service_ == from && request == request_ && blnAdOn && length > 0 &&
            watched / length > 0.8)
            blnViewCom = true;
    };
    r.finished = [this, from](int request) {
        if (service_ == from) tell("finished", request);
        if (service_ == from && request == request_) VungleDismissed();
    };
    // A service that cannot start never becomes ready: the video button never shows.
    service_->start(s.get("video.app_id", "zorvane-desktop"), std::move(r));
}

bool Info_Vungle::CheckVungle() const {
    return blnAdReady && service_ && service_->isAvailable();
}

bool Info_Vungle::Vungle_ShowPreload(VideoOwner& owner) {
    if (!CheckVungle()) return false;
    blnAdOn = true;
    Launcher.loadingControl(true);
    TarParent = &owner;
    blnViewCom = false;
    RewardedVideoPlay config;
    config.request = ++request_;
    config.userId = user_.UserID;
    if (service_->play(config)) {
        tell("play", config.request);
        // A panel of our own always reports back when it closes, however long the player
        // leaves it open.
        timeLimit_->reset();
        if (!(service_ == local_.get() && local_->showing())) timeLimit_->start();
        return true;
    }
    blnAdOn = false;
    TarParent = nullptr;
    Launcher.loadingControl(false);
    return false;
}

void Info_Vungle::VungleDismissed() {
    if (!blnAdOn) return;
    blnAdOn = false;
    timeLimit_->reset();
    // The owner is copied and the state cleared before the call, so the owner may ask for another
    // video from inside it.
    VideoOwner* owner = TarParent;
    TarParent = nullptr;
    if (owner) owner->VungleDismissed(blnViewCom);
}

void Info_Vungle::setFilm(VideoFilm* film) {
    film_ = film;
    if (local_) local_->setFilm(film);
}

bool Info_Vungle::useFake(const std::vector<std::string>& args, std::string& error) {
    if (!fake_)
        fake_ = std::make_unique<FakeRewardedVideo>(context_.platform.stage().completions());
    if (!fake_->script(args, error)) return false;
    if (service_ != fake_.get()) {
        service_ = fake_.get();
        startService();
    }
    return true;
}

void Info_Vungle::useService(RewardedVideo& service) {
    if (service_ == &service) return;
    service_ = &service;
    startService();
}

void Info_Vungle::tell(std::string_view kind, int request, double watched, double length) {
    if (answered) answered(kind, request, watched, length);
}

void Info_Vungle::dump(eng::Json& out) const {
    eng::Json& v = out["infoVungle"];
    v["blnAdReady"] = blnAdReady;
    v["blnAdOn"] = blnAdOn;
    v["blnViewCom"] = blnViewCom;
    if (service_) service_->dump(v);
}
