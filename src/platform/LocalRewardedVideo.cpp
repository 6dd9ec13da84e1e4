#include "platform/LocalRewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Stage.h"
#include "look/ButtonJson.h"
#include "platform/VideoFilm.h"

namespace {
constexpr double kStepMs = 100;
constexpr float kBarX = 60, kBarY = 1150, kBarW = 600, kBarH = 16;
constexpr float kCloseX = 650, kCloseY = 70, kCloseR = 40;
}  // namespace

// The panel: the film's screen, and over it the title, the time left, the bar and the
// close button, each on a shade of its own so that the film never hides them.
class LocalRewardedVideo::Panel : public eng::Container {
  public:
    Panel() : title(30, eng::Color::rgb(0xf4f6ff)), timeLeft(30, eng::Color::rgb(0xf4f6ff)) {
        back.rect(eng::Color::rgb(0x05060c), 0, 0, 720, 1280);
        addChild(back);
        // The film's picture is the screen's alone: presses go to the panel.
        screen.mouseChildren = false;
        addChild(screen);
        shade.rect(eng::Color::rgb(0x000000, 150), 0, 0, 720, 130);
        shade.rect(eng::Color::rgb(0x000000, 150), 0, 1110, 720, 170);
        addChild(shade);
        title.bold = true;
        title.align = eng::Align::Left;
        title.x = 40;
        title.y = 50;
        title.translated = true;
        title.maxWidth = 540;
        title.setText("REWARDED VIDEO");
        addChild(title);
        timeLeft.align = eng::Align::Right;
        timeLeft.x = 660;
        timeLeft.y = 1190;
        addChild(timeLeft);
        bar.rect(eng::Color::rgb(0x2a2f55), kBarX, kBarY, kBarW, kBarH);
        addChild(bar);
        fill.rect(eng::Color::rgb(0xb6ff3b), 0, 0, kBarW, kBarH);
        fill.x = kBarX;
        fill.y = kBarY;
        addChild(fill);
        close.circle(eng::Color::rgb(0x000000, 200), 0, 0, kCloseR);
        close.ring(eng::Color::rgb(0xf4f6ff), 0, 0, kCloseR, kCloseR - 5);
        close.polygon(eng::Color::rgb(0xf4f6ff), {{-16, -12}, {-12, -16}, {16, 12}, {12, 16}});
        close.polygon(eng::Color::rgb(0xf4f6ff), {{12, -16}, {16, -12}, {-12, 16}, {-16, 12}});
        close.x = kCloseX;
        close.y = kCloseY;
        addChild(close);
    }
    void show(double elapsed, double length) {
        const double t = length > 0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1;
        fill.scaleX = float(t);
        char text[32];
        std::snprintf(text, sizeof text, "%d s", int(std::ceil(std::max(0.0, length - elapsed))));
        timeLeft.setText(text);
    }
    eng::Shape back, shade, bar, fill, close;
    eng::Container screen;
    eng::TextField title, timeLeft;
};

LocalRewardedVideo::LocalRewardedVideo(eng::Stage& stage, Options options)
    : stage_(stage),
      options_(options),
      panel_(std::make_unique<Panel>()),
      readyTimer_(stage.timers(), std::max(1.0, options.readyDelayMs), 1),
      clock_(stage.timers(), kStepMs) {
    readyTimer_.onComplete = [this] {
        ready_ = true;
        if (reports_.playable) reports_.playable();
    };
    clock_.onTimer = [this] { step(); };
    panel_->close.onPress = [this](const eng::PointerEvent&) { closeC(); };
}

LocalRewardedVideo::~LocalRewardedVideo() {
    if (showing_) {
        stage_.focusTaker = nullptr;
        stage_.onTick.remove(frameListener_);
        if (film_) film_->cut();
    }
    if (panel_->parent()) panel_->parent()->removeChild(*panel_);
}

void LocalRewardedVideo::setFilm(VideoFilm* film) {
    if (film == film_) return;
    if (showing_ && film_) film_->cut();
    film_ = film;
    if (showing_ && film_) film_->roll(panel_->screen);
}

bool LocalRewardedVideo::start(std::string_view, RewardedVideoReports reports) {
    reports_ = std::move(reports);
    // Once ready, a further start reports playable inside this call; before that, it restarts the
    // full delay. The timer reads reports_ when it fires, so the latest callbacks are used.
    if (ready_) {
        if (reports_.playable) reports_.playable();
    } else {
        readyTimer_.reset();
        readyTimer_.start();
    }
    return true;
}

bool LocalRewardedVideo::play(const RewardedVideoPlay& config) {
    if (!isAvailable() || showing_) return false;
    showing_ = true;
    request_ = config.request;
    elapsed_ = 0;
    panel_->show(0, options_.lengthS);
    if (film_) film_->roll(panel_->screen);
    stage_.addChild(*panel_);
    clock_.reset();
    clock_.start();
    seen_ = true;
    frameListener_ = stage_.onTick.add([this] { frame(); });
    stage_.focusTaker = [this](bool in) { windowFocus(in); };
    // Reported from the next tick, as a service's callbacks would be.
    stage_.completions().post(alive_.bind([this, r = request_] {
        stage_.deactivate();
        if (reports_.started) reports_.started(r);
    }));
    return true;
}

void LocalRewardedVideo::windowFocus(bool in) {
    // The video plays only while it is seen.
    seen_ = in;
    if (in)
        clock_.start();
    else
        clock_.stop();
}

void LocalRewardedVideo::frame() {
    if (seen_ && film_) film_->advance();
}

void LocalRewardedVideo::step() {
    // The last step is cut to the length: 0.25 s runs 0.1, 0.2, 0.25 and closes, so the time
    // reported does not exceed the length.
    elapsed_ = std::min(options_.lengthS, elapsed_ + kStepMs / 1000);
    panel_->show(elapsed_, options_.lengthS);
    if (elapsed_ >= options_.lengthS) closeC();
}

void LocalRewardedVideo::closeC() {
    if (!showing_) return;
    showing_ = false;
    clock_.reset();
    stage_.focusTaker = nullptr;
    stage_.onTick.remove(frameListener_);
    if (film_) film_->cut();
    stage_.removeChild(*panel_);
    const int r = request_;
    if (reports_.viewed) reports_.viewed(r, elapsed_, options_.lengthS);
    if (reports_.finished) reports_.finished(r);
    stage_.activate();
}

void LocalRewardedVideo::dump(eng::Json& out) const {
    if (!showing_) return;
    eng::Json& p = out["videoPanel"];
    p["elapsed"] = elapsed_;
    p["length"] = options_.lengthS;
    const eng::Rect box = panel_->close.screenBounds();
    p["close"]["box"] = boxJson(box);
    p["close"]["live"] = pressReaches(panel_->close, box);
    if (film_) film_->dump(p["film"]);
}
