#pragma once
#include <string_view>

#include "engine/Bitmap.h"
#include "engine/Media.h"
#include "engine/Sound.h"
#include "engine/Stage.h"

namespace eng {

// Whether this build can start threads. A page cannot: work that would run on a worker
// runs at once on the game thread, its answer still posted for a later tick.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBuildHasThreads = false;
#else
inline constexpr bool kBuildHasThreads = true;
#endif

// What the running backend (a window, or headless) offers the game.
class Platform {
  public:
    virtual ~Platform() = default;
    virtual Stage& stage() = 0;
    virtual SoundOutput& sound() = 0;
    virtual Media& media() = 0;
    virtual void keepAwake(bool on) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // The screen as last drawn, 720 x 1280.
    virtual void captureScreen(Image& out) = 0;
    // Whether blocking work (file reads, statements) runs at once on the game thread
    // instead of on a worker: a virtual clock needs its results on a known tick.
    virtual bool runsWorkInline() const { return false; }
    // Opens http and https addresses in the system browser; false when the address is
    // refused (anything else) or no browser could take it.
    bool openUrl(std::string_view url);
    // The same, and also file: addresses: only for pages named by the game's own settings.
    bool openOwnPage(std::string_view url);

  protected:
    // False when the machine has nothing to open the address with.
    virtual bool launchBrowser(std::string_view url) = 0;
};

bool isWebAddress(std::string_view url);
// An absolute file: address ("file:///..."), with no spaces or control characters.
bool isFileAddress(std::string_view url);

}  // namespace eng
