// The lobby standing over the flowing tunnel: one tick, and one rendered frame.
#include <benchmark/benchmark.h>

#include "BenchDataDir.h"
#include "DrawnFrames.h"
#include "core/Settings.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "lobby/Lobby.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Privacy.h"
#include "support/AllocationCounter.h"

namespace {

// The app from its cover to the lobby, which then stands with the strip landed.
struct LobbyGame {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    BenchDataDir dataDir;
    AppContext context;
    Launcher_Controller launcher{context};

    LobbyGame()
        : context{.platform = platform,
                  .settings = settings,
                  .random = random,
                  .resourceDir = ZV_RESOURCE_DIR,
                  .dataDir = dataDir.path} {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        // A first start asks for the consent on the way: both boxes are ticked.
        for (int i = 0; i < 600 && launcher.nmView() != "Lobby"; ++i) {
            Popup_Privacy* privacy =
                launcher.ingame() ? &launcher.ingame()->popupPrivacy() : nullptr;
            if (privacy && privacy->blnUse && privacy->enabled()) {
                privacy->btnTermsDw();
                privacy->btnPrivacyDw();
            }
            platform.tick();
        }
        for (int i = 0; i < 60; ++i) platform.tick();
    }
    Lobby& lobby() { return *static_cast<View_Ingame_Controller&>(*launcher.ingame()).popupLobby; }
};

void BM_LobbyTick(benchmark::State& state) {
    LobbyGame game;
    if (game.launcher.nmView() != "Lobby") state.SkipWithError("the lobby did not open");
    uint64_t allocs = 0, ticks = 0;
    for (auto _ : state) {
        game.platform.recorder().clear();
        const zvtest::AllocationScope scope;
        game.platform.tick();
        allocs += scope.count();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = double(allocs) / double(ticks);
}
BENCHMARK(BM_LobbyTick);

void BM_LobbyFrame(benchmark::State& state) {
    LobbyGame game;
    game.lobby().numSelectCrt = int(state.range(0));
    game.lobby().viewSetting();
    measureDrawnFrames(state, game.platform.stage(), 1.0f, 60, [&] {
        game.platform.recorder().clear();
        game.platform.tick();
    });
}
BENCHMARK(BM_LobbyFrame)->Arg(1)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
