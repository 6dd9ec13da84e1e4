#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "support/TempDir.h"

// The whole application on the headless backend, with the in-game module loaded:
// what a test drives to check a rule of the real objects.
class GameApp {
  public:
    struct Options {
        uint64_t seed = 7;
        // false leaves the app before the module's load has completed.
        bool loadModule = true;
        // >= 0 starts a developer run once the guest row is loaded, as --dev-run does.
        int devRunSlot = -1;
        // The data folder; empty: a fresh temporary one, removed with the app.
        std::string dataDir;
        std::vector<std::pair<std::string, std::string>> settings;
        // Runs after the shell has started and before the first tick.
        std::function<void(GameApp&)> beforeStart;
        // Ticks on until the guest row and the language are loaded (or a dialog opens).
        bool waitForUserRow = true;
        // The whole start-up runs on towards the lobby, the cover's intro first; the
        // constructor then ticks nothing. Otherwise the intro is skipped and the start-up
        // stops once the language has loaded, for a test that starts its part itself.
        bool wholeStart = false;
        bool skipIntro = false;  // with wholeStart: the cover stands at 139 at once
    };

    explicit GameApp(uint64_t seed = 7, bool loadModule = true, int devRunSlot = -1);
    explicit GameApp(const Options& options);
    ~GameApp();

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) platform.tick();
    }
    // Plays the cover until the lobby has opened and stands still; false if it never does.
    // A held start-up goes on from its hold as a new guest's would; a whole first start's
    // Language view gets a tap on ENGLISH.
    bool toLobby(int maxTicks = 600);
    // The settings screen stands at its Language view.
    bool languageViewShown();
    // Presses a language's button as a player's tap would; false if the view is not shown.
    bool tapLanguage(std::string_view language);
    // A finger's press (down and up) at the middle of what is drawn.
    void press(const eng::DisplayObject& target, int touchId = 5);
    Launcher_Controller& shell() { return *launcher; }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher->ingame());
    }
    eng::Stage& stage() { return platform.stage(); }
    eng::SoundRecorder& sounds() { return platform.recorder(); }

    eng::SdlMedia media;
    eng::HeadlessPlatform platform{60, nullptr, media};
    Settings settings;
    eng::Random random;
    std::string dataDir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Launcher_Controller> launcher;

  private:
    std::unique_ptr<TempDir> ownDataDir_;
};
