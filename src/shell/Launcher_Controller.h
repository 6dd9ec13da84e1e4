#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppContext.h"
#include "core/NamedOperations.h"
#include "core/ShellServices.h"
#include "core/YesNo.h"
#include "data/Info_Language.h"
#include "data/Info_SQL.h"
#include "data/Info_Snd.h"
#include "data/Info_UserData.h"
#include "data/ReplayRecorder.h"
#include "data/ReplayStore.h"
#include "engine/Json.h"
#include "services/Info_Analytics.h"
#include "services/Info_GoogleGame.h"
#include "services/Info_Push.h"
#include "services/Info_SNS.h"
#include "services/Info_Vungle.h"
#include "shell/CoverSet.h"
#include "shell/GameShell.h"
#include "shell/Info_SVR.h"
#include "shell/IngameRoot.h"
#include "shell/Loading.h"
#include "shell/MenuFocus.h"
#include "shell/ModuleLoader.h"
#include "shell/Popup_Confirm.h"
#include "shell/ReplayPlayer.h"

// The application shell: the first object of the application. It owns the screen
// state, the back key, the busy overlay and the way to the confirm dialog, and hands the
// launcher's objects the small parts of itself they use.
class Launcher_Controller : public eng::Container,
                            public ConfirmOwner,
                            public GameShell,
                            public StartUpProgress,
                            public ResultScreen {
    // First, so the module's code is unloaded last, after everything that may hold a part
    // of it.
    ModuleLoader IngameLoader;
    std::string nmView_ = "Cover";
    IngameRoot* Ingame = nullptr;
    std::unique_ptr<CoverSet> coverSet;

  public:
    explicit Launcher_Controller(AppContext& context);
    ~Launcher_Controller() override;

    // Runs once the shell is on the stage.
    void ApplicationInit();

    const std::string& nmView() const override { return nmView_; }
    void setNmView(std::string_view view) override { nmView_ = view; }
    // The in-game module's root, once it has loaded.
    IngameRoot* ingame() const { return Ingame; }
    CoverSet* cover() const override { return coverSet.get(); }
    eng::Container& display() override { return *this; }
    // Takes the cover away; it is kept until the next one, since it is dropped from inside
    // its own last frame.
    void retireCover();

    Loading loading;

  private:
    // The launcher's objects, ahead of the module's root below so they outlive it.
    Info_UserData infoUserData_;
    std::unique_ptr<Info_GoogleGame> infoGame_;
    Info_SQL infoSQL_;
    Info_Language infoLanguage_;
    Info_SVR infoSVR_;
    // Analytics, push and social sharing: created with the shell, started once.
    Info_Analytics infoAnalytics_;
    Info_Push infoPush_;
    Info_SNS infoSNS_;
    Info_Vungle infoVungle_;
    // Every finished game is kept in the data folder; a start with a replay plays one.
    ReplayStore replayStore_;
    ReplayRecorder replayRecorder_;
    std::unique_ptr<ReplayPlayer> replayPlayer_;
    bool botPlays_ = false;  // a bot steers: its games are not kept

  public:
    Info_UserData& infoUserData() override { return infoUserData_; }
    Info_GoogleGame& infoGame() override { return *infoGame_; }
    Info_SQL& infoSQL() override { return infoSQL_; }
    Info_Language& infoLanguage() override { return infoLanguage_; }
    Info_SVR& infoSVR() override { return infoSVR_; }
    Info_Analytics& infoAnalytics() override { return infoAnalytics_; }
    Info_Push& infoPush() { return infoPush_; }
    Info_SNS& infoSNS() override { return infoSNS_; }
    Info_Vungle& infoVungle() override { return infoVungle_; }

    // The start-up chain, from the cover to the lobby, in the order it runs.
    void init();
    void IngameLoad();
    void IngameInitCom();
    void DBLoadCom();
    // The language pack has its display names but no language is chosen yet.
    void LanguageNameCom();
    // The language pack of the chosen language has loaded, or the Language view closed.
    void LanguageCom();
    void languageViewClosed() override;
    void PrivacyCom();
    void SVRCom(bool skipSignIn);
    void GameSignInCom();
    void DBLoadCom_IDInfo();
    void GameInfoLoadCom();
    // Cancel of the game-information error: the lobby with the local data, missions off.
    void GameInfoLoadCancel();
    void GameReadyCom();
    void LobbyStart();
    // A sign-in change: a new cover over the lobby, whose intro leads to the sign-in.
    void coverRestart();
    // The game service's platform code ("G" shows the sign-in button on the cover).
    std::string_view gameDevice() const { return infoGame_->Device; }
    // The chain's operations called so far, oldest first.
    const std::vector<std::string>& chain() const { return chain_; }

    void loadingControl(bool show) override;
    void confirmControl(ConfirmOwner& owner, std::string_view kind, std::string_view title,
                        std::string_view content, std::string_view fnOk,
                        std::string_view fnCancel = {}) override;
    bool confirmReady() const override { return Ingame != nullptr; }
    void openLink(std::string_view url) override;
    void openOwnPage(std::string_view url) override;
    // The start-up's stages, as the cover shows them.
    void progress(Stage stage) override;
    void popupEXITOn() override;
    void gameClose();
    void gcControl() override;
    void gameStarted(int game, int slot) override;
    void gameEnded(double score) override;
    int gameMissionMeter(int missionMeter) override;
    void botPlays(bool on) override;
    const ReplayRecorder& replayRecorder() const { return replayRecorder_; }
    ReplayStore& replayStore() { return replayStore_; }
    const ReplayPlayer* replayPlayer() const { return replayPlayer_.get(); }

    void appActiveToggle(bool active);
    // False from the application's deactivate to its activate: what opens or starts
    // meanwhile waits for the activate.
    bool appActive() const override { return appActive_; }
    void backKey();
    // The keys of the menus, the pause and the retry (the back key among them).
    void keyDown(eng::Key k);
    MenuFocus& menuFocus() { return *menuFocus_; }

    static bool formatYesNo(std::string_view s) { return yesNoFlag(s); }
    static std::string_view formatTrueFalse(bool b) { return yesNoText(b); }
    static std::string transLineBreak(std::string_view s);

    // A text of the language pack by section and key.
    std::string_view languageText(std::string_view section, std::string_view key) const override;
    // One of our own words (line breaks as '\r') in the language in use.
    std::string_view ownWords(std::string_view english) {
        return platform().stage().translations.find(english);
    }

    // The result screen of the module.
    bool resultShown() const override { return nmView_ == "Result"; }
    double gameScore() const override { return Ingame ? Ingame->gameScore() : 0; }
    void resultSubmitCom() override;
    void resultACHCom() override;

    AppContext& context() override { return context_; }
    eng::Platform& platform() override { return context_.platform; }
    eng::Random& random() override { return context_.random; }
    Info_Snd& sound() override;
    void dump(eng::Json& out) const;

  private:
    void connectStartUp();
    std::unique_ptr<CoverSet> makeCover();
    void loadLine(std::string_view text);
    void signInCom();
    void IngameLoaded(ModuleLoader::Result result);
    void IngameReload();
    void chainStep(std::string_view name) { chain_.emplace_back(name); }
    void openLanguageView();
    bool languageViewShown() const { return Ingame && Ingame->settingShown(); }
    void consentServicesInit();
    void dumpNoticeAndPrivacy(eng::Json& out) const;
    void mascotHitSound();
    // A run or a sports game in play pauses, as when the application goes to the background.
    void pauseInPlay();
    void bindKeys();
    void startDevRun();
    void dumpData(eng::Json& out) const;
    void dumpServices(eng::Json& out) const;
    void dumpChain(eng::Json& out) const;

    Popup_Confirm* confirmDialog() const;
    void linkNotOpened(std::string_view url);

    AppContext& context_;
    Info_Snd shellSnd_;  // until the module's sound object exists
    std::unique_ptr<Popup_Confirm> fallbackConfirm_;
    std::string loadError_;
    std::unique_ptr<IngameRoot> ingameOwner_;
    // The cover that opened the lobby, kept until the next one: it is dropped from inside
    // its own last frame.
    std::unique_ptr<CoverSet> retiredCover_;
    std::vector<std::string> chain_;
    bool privacyAsked_ = false;
    bool appActive_ = true;
    bool privacyReleased_ = false;
    eng::ListenerId keyListener_ = -1, activateListener_ = -1, deactivateListener_ = -1;
    std::unique_ptr<MenuFocus> menuFocus_;
};
