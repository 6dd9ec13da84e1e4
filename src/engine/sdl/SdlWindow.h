#pragma once
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Platform.h"
#include "engine/sdl/SdlSupport.h"

namespace eng {

struct WindowOptions {
    int fps = 60;
    std::string fontFamily = kDefaultFontFamily;
    std::string soundFolder;  // WAV files by sound name
    std::string title = "Zorvane";
};

// The desktop backend: a resizable window showing the 720 x 1280 screen letterboxed,
// real clock, mouse, touch, keys and focus mapped to the stage.
class SdlWindow : public Platform {
  public:
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;

    // Ticks the stage at the display rate and draws, until quit.
    virtual void run() = 0;
};

}  // namespace eng
