#include "support/GameApp.h"

#include <unistd.h>

#include "lobby/Lobby.h"

namespace {
GameApp::Options options(uint64_t seed, bool loadModule, int devRunSlot) {
    GameApp::Options o;
    o.seed = seed;
    o.loadModule = loadModule;
    o.devRunSlot = devRunSlot;
    return o;
}
}  // namespace

GameApp::GameApp(uint64_t seed, bool loadModule, int devRunSlot)
    : GameApp(options(seed, loadModule, devRunSlot)) {}

GameApp::GameApp(const Options& o) : random(o.seed) {
    dataDir = o.dataDir;
    if (dataDir.empty()) {
        char tmpl[] = "/tmp/zorvane-test-XXXXXX";
        dataDir = mkdtemp(tmpl);
        ownsDataDir_ = true;
    }
    for (const auto& [key, value] : o.settings) settings.set(key, value);
    const int slot = o.devRunSlot;
    context = std::make_unique<AppContext>(AppContext{platform,
                                                      settings,
                                                      random,
                                                      ZV_RESOURCE_DIR,
                                                      dataDir,
                                                      slot >= 0,
                                                      slot >= 0 ? slot : 1,
                                                      false,
                                                      {}});
    launcher = std::make_unique<Launcher_Controller>(*context);
    platform.stage().addChild(*launcher);
    launcher->ApplicationInit();
    if (o.beforeStart) o.beforeStart(*this);
    if (!o.loadModule) return;
    tick();  // the module load completes
    // Then the opening chain of the database, one statement a tick.
    for (int i = 0; o.waitForUserRow && i < 100 && !launcher->infoSQL.blnInit; ++i) {
        if (launcher->Ingame && launcher->Ingame->popupConfirm().blnUse) break;
        tick();
    }
}

bool GameApp::toLobby(int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        const Lobby& lobby = *ingame().popupLobby;
        if (launcher->nmView == "Lobby" && lobby.currentFrame() == 14) return true;
        tick();
    }
    return false;
}

GameApp::~GameApp() {
    launcher.reset();
    std::error_code ec;
    if (ownsDataDir_) std::filesystem::remove_all(dataDir, ec);
}
