#pragma once
#include <functional>
#include <string>

#include "core/ServiceFakes.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "platform/WebGet.h"

class IngameRoot;
struct ReplayFile;
class GameShell;
class Settings;

// What the application was started with: the backend, its settings and folders.
struct AppContext {
    eng::Platform& platform;
    const Settings& settings;
    eng::Random& random;
    std::string resourceDir;  // the application's own files
    std::string dataDir;      // the player's private folder
    bool devRun = false;      // start a run at once (developer option)
    int devSlot = 1;
    bool autopilot = false;  // the developer run steers itself
    ServiceFakes fakes{};    // scriptable fakes of the outside services (headless driver)
    int devMini = 0;         // 1 to 3: start that sports game at once (developer option)
    bool skipIntro = false;  // the cover stands at the end of its intro at once
    // Tests of single parts: the start-up stops once the language pack has loaded, and
    // the test starts the part it checks itself.
    bool chainHold = false;
    // What main() chose for this build besides the backend: the web GET, and, where the
    // in-game module is linked in and no code is loaded (the page), its entry point.
    WebGetMaker makeWebGet = nullptr;
    IngameRoot* (*linkedIngame)(GameShell&) = nullptr;
    // A kept game to play again instead of the lobby (with devRun set), and where to tell
    // whether it reached the same end.
    const ReplayFile* replay = nullptr;
    std::function<void(bool same, const std::string& message)> replayEnded = nullptr;
};
