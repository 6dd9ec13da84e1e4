#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "engine/headless/HeadlessPlatform.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"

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
        // Ticks on until the guest row is loaded (or the database reports a failure).
        bool waitForUserRow = true;
    };

    explicit GameApp(uint64_t seed = 7, bool loadModule = true, int devRunSlot = -1);
    explicit GameApp(const Options& options);
    ~GameApp();

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) platform.tick();
    }
    // Plays the cover until the lobby has opened and stands still; false if it never does.
    bool toLobby(int maxTicks = 600);
    Launcher_Controller& shell() { return *launcher; }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher->Ingame);
    }
    eng::Stage& stage() { return platform.stage(); }
    eng::SoundRecorder& sounds() { return platform.recorder(); }

    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random;
    std::string dataDir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Launcher_Controller> launcher;

  private:
    bool ownsDataDir_ = false;
};
