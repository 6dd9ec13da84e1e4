#pragma once
#include <memory>

#include "engine/Clip.h"
#include "engine/Events.h"
#include "engine/LifetimeToken.h"
#include "engine/Shape.h"
#include "engine/TextField.h"
#include "engine/Timer.h"
#include "platform/RewardedVideo.h"

namespace eng {
class Stage;
}

class VideoFilm;

// The desktop's rewarded video: a full-screen panel in our own display, timed by the
// stage clock, showing the film it was handed, with a progress bar and a close button.
// Like a phone ad it sends the application to the background while it plays and back
// when it closes; the window's focus meanwhile only stops and restarts its clock and film.
class LocalRewardedVideo : public RewardedVideo {
  public:
    struct Options {
        double readyDelayMs = 3000;  // from start to the first "playable" report
        double lengthS = 15;
        bool available = true;
    };
    LocalRewardedVideo(eng::Stage& stage, Options options);
    ~LocalRewardedVideo() override;

    bool start(std::string_view appId, RewardedVideoReports reports) override;
    bool isAvailable() const override { return ready_ && options_.available; }
    bool play(const RewardedVideoPlay& config) override;
    void dump(eng::Json& out) const override;

    // What the panel shows; none leaves its screen dark. The film outlives the panel's use
    // of it: it is handed again, or none, before it goes.
    void setFilm(VideoFilm* film);
    // The panel's close button: ends the video where it is.
    void closeC();
    bool showing() const { return showing_; }
    double elapsed() const { return elapsed_; }

  private:
    class Panel;
    void windowFocus(bool in);
    void step();
    void frame();

    eng::Stage& stage_;
    Options options_;
    RewardedVideoReports reports_;
    std::unique_ptr<Panel> panel_;
    eng::Timer readyTimer_, clock_;
    VideoFilm* film_ = nullptr;
    eng::ListenerId frameListener_ = -1;
    bool ready_ = false;
    bool showing_ = false;
    bool seen_ = false;  // the window has the focus: the film plays on
    int request_ = 0;
    double elapsed_ = 0;
    eng::LifetimeToken alive_;  // reports still queued when this goes are dropped
};
