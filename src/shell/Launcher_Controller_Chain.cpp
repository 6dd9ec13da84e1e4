// The start-up chain: from the cover's first frame to the lobby, and its second half
// again after a change of sign-in. Each step is called from the completion of the one
// before it (a cover frame, the module load, a database statement, the language file,
// a dialog, the notice check, a game-service answer). The objects it waits for report
// how far they have come; only the chain writes the cover's load line.
#include <cstdio>

#include "core/Settings.h"
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Privacy.h"

// Where the completions of the launcher's objects lead, in the order the chain meets
// them. The cover's frames and buttons are set on each new cover (makeCover), the
// module's load, the consent and the notice check take theirs with the call.
void Launcher_Controller::connectStartUp() {
    infoSQL_.settingsLoaded = [this] { DBLoadCom(); };
    infoLanguage_.namesLoaded = [this] {
        if (!coverSet) return;
        loadLine("Select Language...");
        LanguageNameCom();
    };
    // Outside the start-up the screens shown redraw in the new language.
    infoLanguage_.languageLoaded = [this] {
        if (coverSet)
            LanguageCom();
        else if (Ingame)
            Ingame->languageChanged();
    };
    infoGame_->signedIn = [this] { signInCom(); };
    infoSQL_.userLoaded = [this] { DBLoadCom_IDInfo(); };
    infoGame_->infoLoaded = [this] { GameInfoLoadCom(); };
    infoGame_->restarted = [this] { coverRestart(); };
    // What the objects ask of the shell on their way.
    infoSQL_.slotLoaded = [this](int slot) {
        if (Ingame) Ingame->useCrtSlot(slot);
    };
    infoLanguage_.languageRestored = [this] {
        if (Ingame) Ingame->languageChanged();
    };
    infoLanguage_.startUpShown = [this] { return coverSet != nullptr; };
}

// A new cover, whose frames and buttons lead on along the chain.
std::unique_ptr<CoverSet> Launcher_Controller::makeCover() {
    auto cover = std::make_unique<CoverSet>(*this);
    cover->introEnded = [this] { IngameLoad(); };
    cover->signInShown = [this] { loadLine("Sign in..."); };
    cover->userChosen = [this] { GameSignInCom(); };
    cover->ended = [this] { LobbyStart(); };
    return cover;
}

void Launcher_Controller::init() {
    chainStep("init");
    coverSet = makeCover();
    addChild(*coverSet);
    nmView_ = "Cover";
    // A developer start skips the intro: the cover stands at its last intro frame at once,
    // whose script loads the module.
    // The developer run skips the rest of the chain: its rewarded video starts here, and
    // it plays in English until the stored language has loaded.
    if (context_.devRun) {
        infoVungle_.init();
        infoLanguage_.SelectLanguage("ENGLISH");
    }
    if (context_.devRun || context_.skipIntro)
        coverSet->gotoAndStop(CoverSet::kIntroEnd);
    else
        coverSet->gotoAndPlay(2);
}

void Launcher_Controller::IngameLoad() {
    chainStep("IngameLoad");
    if (Ingame) {
        IngameReload();
        return;
    }
    loadLine("Loading resources...");
    IngameLoader.load(context_.resourceDir + "/View_Ingame", *this,
                      [this](ModuleLoader::Result r) { IngameLoaded(std::move(r)); });
}

void Launcher_Controller::IngameLoaded(ModuleLoader::Result r) {
    if (!r.root) {
        // Without the module there is no game: say which file and why, then OK quits.
        loadError_ = IngameLoader.file() + "\r" + r.error;
        std::fprintf(stderr, "cannot load %s: %s\n", IngameLoader.file().c_str(), r.error.c_str());
        fallbackConfirm_ = std::make_unique<Popup_Confirm>(*this);
        addChild(*fallbackConfirm_);
        fallbackConfirm_->init(*this, "ALERT", "LOAD FAILED", loadError_, "gameClose");
        return;
    }
    ingameOwner_.reset(r.root);
    Ingame = r.root;
    addChildAt(*Ingame, 0);
    IngameInitCom();
}

void Launcher_Controller::IngameInitCom() {
    chainStep("IngameInitCom");
    loadLine("Setting resources...");
    infoUserData_.init();
    // The language pack was handed the shell when the shell was made; the stage art is
    // set up with the in-game root.
    Ingame->infoCrtInit();
    infoSNS_.init();
    // Push registration and analytics wait for the privacy consent (PrivacyCom).
    sound().init(infoSQL_);
    // The guest row carries the settings: nothing plays before it is loaded.
    loadLine("Loading Database...");
    infoSQL_.init(sound());
}

void Launcher_Controller::DBLoadCom() {
    chainStep("DBLoadCom");
    Info_Snd& snd = sound();
    if (snd.blnBgmOn && !context_.devRun) snd.bgmLobbyControl(true);
    loadLine("Loading language info...");
    if (context_.devRun || context_.chainHold) {
        // A developer run or a held start asks nothing: without a stored language it plays
        // in English.
        const std::string& stored = infoSQL_.nmLanguage;
        if (stored != kNoLanguage && stored != infoLanguage_.Language)
            infoLanguage_.SelectLanguage(stored);
        else if (!context_.devRun && stored == kNoLanguage)
            infoLanguage_.SelectLanguage("ENGLISH");
        if (context_.devRun) startDevRun();
        return;
    }
    infoLanguage_.SelectLanguage(infoSQL_.nmLanguage);
}

void Launcher_Controller::startDevRun() {
    retireCover();
    // Reports wait in memory for a consent this start has not asked for.
    infoPush_.init();
    infoAnalytics_.init();
    if (infoUserData_.blnPrivacy) infoAnalytics_.privacyGiven();
    if (replayPlayer_) {
        const int game = context_.replay->game, slot = context_.replay->slot;
        replayPlayer_->begin(
            [this, game, slot] { game > 0 ? Ingame->devMini(game) : Ingame->devRun(slot); });
        return;
    }
    if (context_.devMini > 0) {
        Ingame->devMini(context_.devMini);
        if (context_.autopilot) Ingame->setMiniAutopilot(true);
        return;
    }
    Ingame->devRun(context_.devSlot);
    if (context_.autopilot) Ingame->setAutopilot(true);
}

void Launcher_Controller::LanguageNameCom() {
    chainStep("LanguageNameCom");
    if (context_.chainHold) return;
    if (infoLanguage_.Language != kNoLanguage) {
        LanguageCom();
        return;
    }
    openLanguageView();
}

void Launcher_Controller::openLanguageView() {
    // The settings screen's Language view waits for the player's choice; it cannot close
    // before one, and its close during start-up leads to LanguageCom.
    Ingame->openSetting("Language");
}

void Launcher_Controller::languageViewClosed() {
    LanguageCom();
}

void Launcher_Controller::LanguageCom() {
    chainStep("LanguageCom");
    // Both the pack's load and the view's close lead here: go on once, when the texts
    // are in memory and the view has gone, so the consent shows real captions and the
    // notice check and the sign-in start once.
    if (privacyAsked_ || !infoLanguage_.loaded() || languageViewShown() || !coverSet) return;
    // Only the pack that DBLoadCom asked for leads on; a developer run has left the chain.
    if (context_.chainHold || context_.devRun || !Ingame || !infoSQL_.blnInit) return;
    privacyAsked_ = true;
    if (infoUserData_.blnPrivacy) {
        PrivacyCom();
        return;
    }
    Popup_Privacy& popup = Ingame->popupPrivacy();
    addChild(popup);
    popup.init([this] { PrivacyCom(); });
}

void Launcher_Controller::PrivacyCom() {
    chainStep("PrivacyCom");
    // The consent is asked once per start: the dialog is not shown again.
    Popup_Privacy& popup = Ingame->popupPrivacy();
    if (popup.parent()) popup.parent()->removeChild(popup);
    privacyReleased_ = true;
    consentServicesInit();
    // The check shows its stages through progress().
    infoSVR_.init([this](bool skipSignIn) { SVRCom(skipSignIn); });
}

void Launcher_Controller::consentServicesInit() {
    infoPush_.init();
    infoAnalytics_.init();
    infoAnalytics_.privacyGiven();  // what was reported before goes out now
}

void Launcher_Controller::SVRCom(bool skipSignIn) {
    chainStep("SVRCom");
    infoGame_->statusLoadLB.clear();
    infoGame_->statusLoadACH.clear();
    infoGame_->formerLocalPlayer(infoSQL_.lastPlayerID);
    // The sign-in's success leads to signInCom.
    infoGame_->init(skipSignIn);
}

void Launcher_Controller::signInCom() {
    if (nmView_ != "Cover" || !coverSet) return;
    if (coverSet->currentLabel() == "LOGIN")
        coverSet->btnRemove();  // takes the buttons away, then GameSignInCom
    else
        GameSignInCom();
}

void Launcher_Controller::GameSignInCom() {
    chainStep("GameSignInCom");
    if (coverSet) coverSet->gotoAndStop("STANDBY");
    loadLine("Loading user info database...");
    // The current user's row; its load leads to DBLoadCom_IDInfo.
    infoSQL_.SQLINSERTControl();
}

void Launcher_Controller::DBLoadCom_IDInfo() {
    chainStep("DBLoadCom_IDInfo");
    if (!infoGame_->CheckSignIn()) {
        GameReadyCom();
        return;
    }
    const bool loadLB = infoGame_->statusLoadLB != "Y";
    const bool loadACH = infoGame_->statusLoadACH != "Y";
    // A load that starts again forgets its last outcome before either starts, so the end
    // of one never meets the other's failure of the last try.
    if (loadLB) infoGame_->statusLoadLB.clear();
    if (loadACH) infoGame_->statusLoadACH.clear();
    // Each load's end, whatever its outcome, leads to GameInfoLoadCom.
    if (loadLB) infoGame_->LBHighScore();
    if (loadACH) infoGame_->ACHLoad();
    if (!loadLB && !loadACH) GameInfoLoadCom();
}

void Launcher_Controller::GameInfoLoadCom() {
    chainStep("GameInfoLoadCom");
    const std::string& lb = infoGame_->statusLoadLB;
    const std::string& ach = infoGame_->statusLoadACH;
    if (!infoGame_->CheckSignIn() || (lb == "Y" && ach == "Y")) {
        GameReadyCom();
        return;
    }
    if (lb.empty() || ach.empty()) return;  // the other load is still on its way
    loadingControl(false);
    std::string title = "NETWORK ERROR : ";
    if (lb != "Y") title += "3010";
    if (ach != "Y") title += lb != "Y" ? ", 3030" : "3030";
    // OK tries the failed loads again; cancel plays on with the local data.
    confirmControl(*this, "CONFIRM", title, languageText("Games", "Desc_6"), "DBLoadCom_IDInfo",
                   "GameInfoLoadCancel");
}

void Launcher_Controller::GameInfoLoadCancel() {
    chainStep("GameInfoLoadCancel");
    infoGame_->missionsOff();
    GameReadyCom();
}

void Launcher_Controller::GameReadyCom() {
    chainStep("GameReadyCom");
    loadingControl(false);
    if (!coverSet) return;
    loadLine("Game will start soon!");
    infoVungle_.init();
    coverSet->gotoAndPlay("READY");
}

void Launcher_Controller::LobbyStart() {
    chainStep("LobbyStart");
    retireCover();
    nmView_ = "Lobby";
    Ingame->init(*this);
}

void Launcher_Controller::retireCover() {
    if (!coverSet) return;
    removeChild(*coverSet);
    retiredCover_ = std::move(coverSet);
}

void Launcher_Controller::coverRestart() {
    chainStep("AppRestart");
    retiredCover_.reset();
    if (coverSet) removeChild(*coverSet);
    coverSet = makeCover();
    coverSet->blnRestart = true;
    addChild(*coverSet);
    nmView_ = "Cover";
    if (Ingame) Ingame->coverRestarted();
    if (sound().blnBgmOn) sound().bgmLobbyControl(false);
    coverSet->gotoAndPlay(2);
}

void Launcher_Controller::IngameReload() {
    // The second entry: a fresh user and roster, and the sign-in choice on the cover.
    infoUserData_.init();
    Ingame->infoCrtInit();
    if (coverSet) coverSet->gotoAndStop("LOGIN");
    if (sound().blnBgmOn) sound().bgmLobbyControl(true);
}

// ---- the cover's load line ----

void Launcher_Controller::loadLine(std::string_view text) {
    if (coverSet) coverSet->txtLoad.setText(text);
}

void Launcher_Controller::progress(Stage stage) {
    // The game service is asked from the lobby too: its stages show on the cover only.
    const bool onCover = nmView_ == "Cover";
    switch (stage) {
        case Stage::NoticeRequested:
            return loadLine("Checking latest notice...");
        case Stage::VersionChecked:
            return loadLine("Loading version status...");
        case Stage::NoticeHeld:
            return loadLine("");
        case Stage::SignInChoice:
            if (coverSet) coverSet->gotoAndStop("LOGIN");
            return;
        case Stage::SigningIn:
            if (onCover) loadLine("Signing in Google+...");
            return;
        case Stage::LeaderboardsLoading:
            if (onCover) loadLine("Loading Google leaderboard info...");
            return;
        case Stage::AchievementsLoading:
            if (onCover) loadLine("Loading Google achievement info...");
            return;
    }
}

void Launcher_Controller::dumpChain(eng::Json& out) const {
    eng::Json& c = out["chain"] = eng::Json::array();
    for (const std::string& s : chain_) c.push(s);
    if (coverSet) coverSet->dump(out["cover"]);
}
