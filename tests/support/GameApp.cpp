#include "support/GameApp.h"

#include "lobby/Lobby.h"
#include "platform/WebGetCurl.h"
#include "run/Popup_Setting.h"
#include "shell/Popup_Privacy.h"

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
        ownDataDir_ = std::make_unique<TempDir>();
        dataDir = ownDataDir_->path;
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
    context->makeWebGet = CurlWebGet::make;
    context->skipIntro = !o.wholeStart || o.skipIntro;
    context->chainHold = !o.wholeStart && slot < 0;
    launcher = std::make_unique<Launcher_Controller>(*context);
    platform.stage().addChild(*launcher);
    launcher->ApplicationInit();
    if (o.beforeStart) o.beforeStart(*this);
    if (!o.loadModule || o.wholeStart) return;
    tick();  // the module load completes
    // Then the opening chain of the database, one statement a tick, and the language.
    for (int i = 0;
         o.waitForUserRow && i < 100 &&
         !(launcher->infoSQL().blnInit && (slot >= 0 || launcher->infoLanguage().loaded()));
         ++i) {
        if (launcher->ingame() && launcher->ingame()->popupConfirm().blnUse) break;
        tick();
    }
}

bool GameApp::languageViewShown() {
    return launcher->ingame() && ingame().popupSetting->blnUse &&
           ingame().popupSetting->currentLabel() == "LANGUAGE";
}

void GameApp::press(const eng::DisplayObject& target, int touchId) {
    const eng::Rect r = target.screenBounds();
    const float x = (r.x0 + r.x1) / 2, y = (r.y0 + r.y1) / 2;
    stage().touchBegin(touchId, x, y);
    stage().touchEnd(touchId, x, y);
}

bool GameApp::tapLanguage(std::string_view language) {
    if (!languageViewShown()) return false;
    const auto& names = Info_Language::NmList;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == language) {
            ingame().popupSetting->btnLanguageSelectDw(i);
            return true;
        }
    return false;
}

bool GameApp::toLobby(int maxTicks) {
    Launcher_Controller& shell = *launcher;
    context->chainHold = false;
    if (shell.chain().back() == "LanguageCom") {
        // A held start-up goes on as a new guest's would: the consent given, the automatic
        // sign-in declined, the guest's way taken.
        std::string error;
        context->fakes.apply("gameservice", {"on"}, error);
        context->fakes.apply("gameservice", {"signin", "fail", "once"}, error);
        shell.LanguageCom();
    }
    for (int i = 0; i < maxTicks; ++i) {
        const Lobby& lobby = *ingame().popupLobby;
        if (shell.nmView() == "Lobby" && lobby.currentFrame() == 14) return true;
        Popup_Privacy& privacy = ingame().popupPrivacy();
        Popup_Confirm& dialog = ingame().popupConfirm();
        if (privacy.blnUse && privacy.enabled()) {
            privacy.btnTermsDw();
            privacy.btnPrivacyDw();
        } else if (tapLanguage("ENGLISH")) {
        } else if (dialog.blnUse && dialog.txtTitle.text() == "OOPS!") {
            dialog.btnOkC();
        } else if (!dialog.blnUse && shell.cover() && shell.cover()->buttonsEnabled()) {
            shell.cover()->btnRemove();
        }
        tick();
    }
    return false;
}

GameApp::~GameApp() {
    launcher.reset();  // before its data folder goes
}
