// The lobby standing over the flowing tunnel: one tick, and one rendered frame.
#include <benchmark/benchmark.h>

#include "BenchDataDir.h"
#include "DrawnFrames.h"
#include "core/Settings.h"
#include "data/Info_Language.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "lobby/Lobby.h"
#include "platform/WebGetCurl.h"
#include "run/Popup_Setting.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Privacy.h"
#include "support/AllocationCounter.h"

namespace {

// The index of ENGLISH in the language view's buttons.
size_t english() {
    const auto& names = Info_Language::NmList;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == std::string_view("ENGLISH")) return i;
    return 0;
}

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
                  .dataDir = dataDir.path,
                  .makeWebGet = CurlWebGet::make} {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        // A first start asks for the language (ENGLISH is tapped), then for the consent
        // (both boxes are ticked).
        for (int i = 0; i < 600 && !open(); ++i) {
            if (View_Ingame_Controller* game = ingame()) {
                Popup_Setting& setting = *game->popupSetting;
                Popup_Privacy& privacy = game->popupPrivacy();
                if (setting.blnUse && setting.currentLabel() == "LANGUAGE") {
                    setting.btnLanguageSelectDw(english());
                } else if (privacy.blnUse && privacy.enabled()) {
                    privacy.btnTermsDw();
                    privacy.btnPrivacyDw();
                }
            }
            platform.tick();
        }
        for (int i = 0; i < 60; ++i) platform.tick();
    }
    View_Ingame_Controller* ingame() {
        return static_cast<View_Ingame_Controller*>(launcher.ingame());
    }
    Lobby& lobby() { return *ingame()->popupLobby; }
    // The lobby has come in and stands, nothing over it.
    bool open() {
        return launcher.nmView() == "Lobby" && lobby().currentFrame() == 14 &&
               !ingame()->popupSetting->blnUse && !ingame()->popupPrivacy().blnUse;
    }
};

void BM_LobbyTick(benchmark::State& state) {
    LobbyGame game;
    if (!game.open()) state.SkipWithError("the lobby did not open");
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
    if (!game.open()) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    game.lobby().numSelectCrt = int(state.range(0));
    game.lobby().viewSetting();
    measureDrawnFrames(state, game.platform.stage(), 1.0f, 60, [&] {
        game.platform.recorder().clear();
        game.platform.tick();
    });
}
BENCHMARK(BM_LobbyFrame)->Arg(1)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
