#include "support/GameApp.h"

#include <unistd.h>

#include "lobby/Lobby.h"

GameApp::GameApp(uint64_t seed, bool loadModule, int devRunSlot) : random(seed) {
    char tmpl[] = "/tmp/zorvane-test-XXXXXX";
    dataDir = mkdtemp(tmpl);
    context = std::make_unique<AppContext>(AppContext{platform, settings, random, ZV_RESOURCE_DIR,
                                                      dataDir, devRunSlot >= 0,
                                                      devRunSlot >= 0 ? devRunSlot : 1});
    launcher = std::make_unique<Launcher_Controller>(*context);
    platform.stage().addChild(*launcher);
    launcher->ApplicationInit();
    if (loadModule) tick();  // the module load completes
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
    std::filesystem::remove_all(dataDir, ec);
}
