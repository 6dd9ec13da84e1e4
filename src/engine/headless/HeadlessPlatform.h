#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Platform.h"

namespace eng {

// No window: a virtual clock that moves one tick at a time, input from a script, and
// the screen drawn offscreen only when asked for.
class HeadlessPlatform : public Platform {
  public:
    // The media are the caller's: the engine's core links no picture library.
    HeadlessPlatform(int fps, std::unique_ptr<GlyphSource> glyphs, Media& media = noMedia());

    Stage& stage() override { return stage_; }
    SoundOutput& sound() override { return sound_; }
    SoundRecorder& recorder() { return sound_; }
    Media& media() override { return media_; }
    void keepAwake(bool on) override { awake_ = on; }
    bool keptAwake() const { return awake_; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void captureScreen(Image& out) override;
    bool runsWorkInline() const override { return true; }

    void tick() {
        keepToRealTime();
        clock_.advanceTick();
        stage_.tick();
    }
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    // Every address opened in the browser since the last clear.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void clearOpenedUrls() { openedUrls_.clear(); }
    // Whether the machine has a browser; without one no address opens.
    void setBrowser(bool present) { browser_ = present; }

  protected:
    bool launchBrowser(std::string_view url) override {
        if (!browser_) return false;
        lastUrl_ = url;
        openedUrls_.emplace_back(url);
        return true;
    }

  private:
    // While the stage's completions wait on real time, each tick waits for its turn on
    // a real clock, one 1/fps apart.
    void keepToRealTime();

    VirtualClock clock_;
    int fps_;
    bool pacing_ = false;
    std::chrono::steady_clock::time_point nextRealTick_;
    Stage stage_;
    SoundRecorder sound_;
    std::unique_ptr<GlyphSource> glyphs_;
    Media& media_;
    bool awake_ = false;
    bool quit_ = false;
    bool browser_ = true;
    std::string lastUrl_;
    std::vector<std::string> openedUrls_;
};

}  // namespace eng
