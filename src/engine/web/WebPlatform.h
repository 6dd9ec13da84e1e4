#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/PadInput.h"
#include "engine/Platform.h"
#include "engine/SoftwareCanvas.h"
#include "engine/web/AdaptiveWidth.h"
#include "engine/web/FrameClock.h"
#include "engine/web/WebMedia.h"
#include "engine/web/WebSound.h"

namespace eng {

// The browser backend: the main loop of the page's animation frames; the screen drawn by
// the software renderer into the page's canvas at the pixels it is shown with (up to 1080
// across, fewer while the frames would not keep up; the page letterboxes it); touches,
// mouse and keys of the page mapped to the stage; the page's visibility as deactivate and
// activate.
//
// Time is the tick count, as headless: each frame runs the ticks real time asks for
// (FrameClock), so whatever the page did can be played again headless from its input
// log, tick for tick.
class WebPlatform : public Platform {
  public:
    WebPlatform(int fps, std::unique_ptr<GlyphSource> glyphs);
    ~WebPlatform() override;

    Stage& stage() override { return stage_; }
    SoundOutput& sound() override { return sound_; }
    SoundRecorder& recorder() { return sound_; }
    WebSound& webSound() { return sound_; }
    Media& media() override { return media_; }
    // The screen's wake lock, where the page may have one (https or this machine).
    void keepAwake(bool on) override;
    void quit() override;
    bool quitRequested() const override { return quit_; }
    void captureScreen(Image& out) override;
    // No worker threads in a page: blocking work runs at once, its answer on the next tick.
    bool runsWorkInline() const override { return true; }

    // The pixels across the screen is drawn with, instead of as many as keep up.
    void fixWidth(int pixels) { width_.fix(pixels); }
    // Starts the page's main loop; returns at once.
    void run();
    // The input so far as a headless script ("tick N", "touch down ID X Y", ...).
    std::string inputLog() const;
    // Milliseconds of work (ticks and drawing) of each of the last frames, oldest first.
    std::vector<double> frameTimes() const;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void clearOpenedUrls() { openedUrls_.clear(); }
    // Runs after the ticks of each animation frame, and when the page is hidden (the page
    // saves its storage there).
    std::function<void()> afterTicks;

    // From the page's event handlers, at CSS pixels of the page's viewport.
    void touch(bool down, int id, float clientX, float clientY);
    void mouse(bool down, float clientX, float clientY);
    // A key by its name; false when it is none of the game's, so the page keeps it.
    bool key(bool down, const std::string& name, bool repeat);
    // One of the game's own keys, logged as the keyboard's are.
    void gameKey(bool down, Key k);
    void visible(bool on);
    // From the page's hidden text field: 0 committed text, 1 the composition, 2 a backspace.
    void text(int kind, const char* utf8);

  protected:
    bool launchBrowser(std::string_view url) override;

  private:
    void frame();
    void layout();
    void present();
    void toStage(float clientX, float clientY, float& x, float& y) const;
    void record(const std::string& line);
    void textFocus(bool on);
    void pollPads();

    VirtualClock clock_;
    Stage stage_;
    PadInput pad_;
    bool padThere_ = false;
    int padBits_ = 0;
    float padX_ = 0, padY_ = 0;
    WebSound sound_;
    std::unique_ptr<GlyphSource> glyphs_;
    WebMedia media_;
    Image frame_;
    std::optional<SoftwareCanvas> canvas_;
    FrameClock frameClock_;
    AdaptiveWidth width_;
    bool quit_ = false;
    bool hidden_ = false;
    bool awake_ = false;
    std::string log_;
    uint64_t loggedTicks_ = 0;
    std::array<double, 720> frameMs_{};  // 12 s at 60 frames a second
    size_t frames_ = 0;
    std::vector<std::string> openedUrls_;
    ListenerId focusListener_ = -1;
};

}  // namespace eng
