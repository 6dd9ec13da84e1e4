#pragma once
// The real application brought to the screens the benchmarks time: a run, the lobby, a
// sports game in play.
#include <string_view>

#include "BenchDataDir.h"
#include "characters/Crt_Base.h"
#include "core/Settings.h"
#include "data/Info_Language.h"
#include "engine/headless/HeadlessPlatform.h"
#include "lobby/Lobby.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "minigames/MiniGames.h"
#include "platform/WebGetCurl.h"
#include "run/Info_Stage.h"
#include "run/Popup_Setting.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Privacy.h"

// The application on the headless backend with a data folder of its own, started as
// main() starts it with the developer options that shape each benchmark's screen.
struct BenchApp {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    BenchDataDir dataDir;
    AppContext context;
    Launcher_Controller launcher{context};

    // The options are given before the launcher is made, as main() gives them.
    template <class Options>
    explicit BenchApp(Options options) : context(startedWith(options)) {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
    }

  private:
    template <class Options>
    AppContext startedWith(Options options) {
        AppContext c{.platform = platform,
                     .settings = settings,
                     .random = random,
                     .resourceDir = ZV_RESOURCE_DIR,
                     .dataDir = dataDir.path};
        options(c);
        return c;
    }
};

struct RunningGame : BenchApp {
    // A developer root of the slot, started as the module loads, as --dev-root does; the
    // autopilot steers, so that the smoke trail and the swing root too.
    explicit RunningGame(int slot)
        : BenchApp([slot](AppContext& c) {
              c.devRun = true;
              c.devSlot = slot;
          }) {
        platform.tick();
        ingame().setAutopilot(true);
        for (int i = 0; i < 120; ++i) step();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.ingame());
    }
    // Slots 2 and 5 are shielded runners: with the shield put back before every tick a hit
    // breaks the wall and the root goes on, so the root never falls nor restarts. The list of
    // sounds played is emptied as a dump would.
    void step() {
        ingame().run.HP = 2;
        platform.recorder().clear();
        platform.tick();
    }
    bool stillRunning() { return !ingame().run.blnGameStop; }
};

// The index of ENGLISH in the language view's buttons.
inline size_t english() {
    const auto& names = Info_Language::NmList;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == std::string_view("ENGLISH")) return i;
    return 0;
}

// The app from its cover to the lobby, which then stands with the strip landed.
struct LobbyGame : BenchApp {
    LobbyGame() : BenchApp([](AppContext& c) { c.makeWebGet = CurlWebGet::make; }) {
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

struct PlayingMini : BenchApp {
    int numGame;

    // --dev-mini N --autopilot: the bot takes the guide's OK and plays.
    explicit PlayingMini(int n)
        : BenchApp([n](AppContext& c) {
              c.devRun = true;
              c.autopilot = true;
              c.devMini = n;
          }),
          numGame(n) {
        for (int i = 0; i < 400; ++i) step();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.ingame());
    }
    void step() {
        if (!launcher.ingame()) return platform.tick();  // the module is loading
        View_Ingame_Controller& root = ingame();
        if (numGame == 1) root.miniGames->Minigame1->board.z = MiniGame_1::kBoardDepth;
        if (numGame == 2 && root.miniGames->Minigame2->goal) {
            for (int i = 0; i < MiniGame_2::kHurdles; ++i)
                root.miniGames->Minigame2->wallList[size_t(i)]->z =
                    MiniGame_2::hurdleDepth(i) + 50000;
            root.miniGames->Minigame2->goal->z = MiniGame_2::kFinishDepth + 50000;
            root.run.cntMeter = 1000;  // far from the clock's limit
        }
        if (numGame == 3) root.run.cntMeter = 900;
        platform.recorder().clear();
        platform.tick();
    }
    bool playing() {
        MiniGame_Base* game = ingame().miniGames->minigame(numGame);
        return game && game->stateLabel() == "playing";
    }
};
