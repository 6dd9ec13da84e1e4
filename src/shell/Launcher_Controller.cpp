#include "shell/Launcher_Controller.h"

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "BuildStamp.h"
#include "core/Settings.h"
#include "data/Info_Snd.h"
#include "look/ButtonJson.h"
#include "platform/AnalyticsFile.h"
#include "services/BuildDevice.h"
#include "shell/Popup_Confirm.h"

Launcher_Controller::Launcher_Controller(AppContext& context)
    : IngameLoader(context.platform.stage().completions(), context.linkedIngame),
      loading([this] { mascotHitSound(); }),
      infoSQL_(*this, context, infoUserData_, infoLanguage_),
      infoSVR_(*this, *this, context, infoUserData_, infoLanguage_),
      infoAnalytics_(std::make_unique<AnalyticsFile>(context.dataDir + "/analytics.jsonl"),
                     context.settings.get("analytics.trackingId")),
      infoPush_(std::make_unique<PushDesktop>(), context.settings.get("push.appId"),
                context.settings.get("push.gcmProjectNumber")),
      infoSNS_(*this, *this, context, infoAnalytics_, std::string(kBuildDevice)),
      infoVungle_(*this, context, infoUserData_),
      replayStore_(context.dataDir, context.platform.runsWorkInline()),
      replayRecorder_(context.platform.stage(), context.random, replayStore_, kBuildStamp),
      context_(context),
      shellSnd_(context.platform.sound()) {
    name = "Launcher";
    operations_.add("gameClose", [this] { gameClose(); });
    operations_.add("DBLoadCom_IDInfo", [this] { DBLoadCom_IDInfo(); });
    operations_.add("GameInfoLoadCancel", [this] { GameInfoLoadCancel(); });
    // With the game service down the player must still get past its error: the back key
    // on it goes on without the service's data.
    backKeyCancels_.push_back("GameInfoLoadCancel");
    infoGame_ = std::make_unique<Info_GoogleGame>(*this, *this, *this, context, infoUserData_);
    infoSQL_.registerFake(context.fakes);
    infoVungle_.answered = [this](std::string_view kind, int request, double w, double l) {
        replayRecorder_.videoAnswer(kind, request, w, l);
    };
    if (context.replay) {
        replayPlayer_ = std::make_unique<ReplayPlayer>(*this, *context.replay);
        replayPlayer_->ended = [this](bool same, const std::string& message) {
            if (context_.replayEnded) context_.replayEnded(same, message);
        };
    }
    infoAnalytics_.registerFake(context.fakes);
    infoPush_.registerFake(context.fakes);
    infoSNS_.registerFake(context.fakes);
    infoLanguage_.init(context, *this);
    infoLanguage_.storeLanguage = [this](std::string_view language) {
        infoSQL_.SQLUPDATESettingControl(Info_SQL::Column::Language, language);
    };
    connectStartUp();
}

// The three listeners capture this, so they must leave the stage before the shell is gone. Their
// ids are still -1 if ApplicationInit never ran.
Launcher_Controller::~Launcher_Controller() {
    eng::Stage& stage = platform().stage();
    stage.onKeyDown.remove(keyListener_);
    stage.onActivate.remove(activateListener_);
    stage.onDeactivate.remove(deactivateListener_);
    if (parent()) parent()->removeChild(*this);
}

void Launcher_Controller::ApplicationInit() {
    eng::Stage& stage = platform().stage();
    platform().keepAwake(true);
    activateListener_ = stage.onActivate.add([this] { appActiveToggle(true); });
    deactivateListener_ = stage.onDeactivate.add([this] { appActiveToggle(false); });
    bindKeys();
    menuFocus_ = std::make_unique<MenuFocus>(
        stage, MenuFocus::Screen{[this](eng::Json& j) { dump(j); },
                                 [this] { return Ingame && Ingame->takesArrowKeys(); },
                                 [this] {
                                     const std::string_view path =
                                         Ingame ? Ingame->defaultButton() : std::string_view();
                                     return path.empty() ? std::string()
                                                         : "Ingame." + std::string(path);
                                 }});
    keyListener_ = stage.onKeyDown.add([this](eng::Key k) { keyDown(k); });
    init();
}

// The settings were checked as they loaded.
void Launcher_Controller::bindKeys() {
    eng::KeyBindings& keys = platform().stage().keyBindings;
    for (const eng::KeyBindings::Action& a : eng::KeyBindings::kActions) {
        const std::string names = context_.settings.get(a.setting);
        std::string error;
        if (!names.empty() && !keys.bind(a.setting, names, error))
            std::fprintf(stderr, "zorvane: %s\n", error.c_str());
    }
}

void Launcher_Controller::keyDown(eng::Key k) {
    const bool result = Ingame && nmView_ == "Result";
    switch (k) {
        case eng::Key::Back:
            return backKey();
        case eng::Key::Left:
            return menuFocus_->move(MenuFocus::Direction::Left);
        case eng::Key::Right:
            return menuFocus_->move(MenuFocus::Direction::Right);
        case eng::Key::Up:
            return menuFocus_->move(MenuFocus::Direction::Up);
        case eng::Key::Down:
            return menuFocus_->move(MenuFocus::Direction::Down);
        case eng::Key::Enter:
            // Without a focus Enter retries on a result, and elsewhere shows the focus.
            if (menuFocus_->press()) return;
            if (result) return Ingame->retryKey();
            return menuFocus_->show();
        case eng::Key::Retry:
            if (result) Ingame->retryKey();
            return;
        case eng::Key::Pause:
            if (Ingame) Ingame->pauseKey();
            return;
        case eng::Key::PadLost:
            return pauseInPlay();
        case eng::Key::Other:
            return;
    }
}

void Launcher_Controller::mascotHitSound() {
    if (Ingame && sound().blnSndOn) sound().effectAlways("mascotHit");
}

// The answer changes when the module loads, so don't keep the reference across the load.
// IngameInitCom runs after Ingame is set and therefore initialises the module's object, not
// shellSnd_.
Info_Snd& Launcher_Controller::sound() {
    return Ingame ? Ingame->infoSnd() : shellSnd_;
}

// Null while the module is still loading; after a failed load it is the dialog that IngameLoaded
// made.
Popup_Confirm* Launcher_Controller::confirmDialog() const {
    return Ingame ? &Ingame->popupConfirm() : fallbackConfirm_.get();
}

void Launcher_Controller::loadingControl(bool show) {
    // Calls are not counted: two shows put up one overlay, and the first hide removes it.
    if (show == loading.blnUse) return;
    if (show) {
        loading.blnUse = true;
        loading.x = loading.y = 0;
        addChild(loading);
        loading.gotoAndPlay("ON");
    } else {
        removeChild(loading);
        loading.mascot.gotoAndStop(1);
        loading.gotoAndStop("OFF");
        loading.blnUse = false;
    }
}

void Launcher_Controller::confirmControl(ConfirmOwner& owner, std::string_view kind,
                                         std::string_view title, std::string_view content,
                                         std::string_view fnOk, std::string_view fnCancel) {
    // Needs a loaded module, as Ingame is dereferenced without a test. The load failure dialog
    // goes through fallbackConfirm_ instead.
    Popup_Confirm& popup = Ingame->popupConfirm();
    addChild(popup);
    popup.init(owner, kind, title, content, fnOk, fnCancel);
}

namespace {

// An address in lines that fit the dialog, broken after its separators where it can be.
std::string addressLines(std::string_view url) {
    constexpr size_t kLine = 30;
    std::string out;
    while (url.size() > kLine) {
        size_t cut = url.find_last_of("/?&.=-_", kLine - 1);
        cut = (cut == std::string_view::npos || cut < kLine / 2) ? kLine : cut + 1;
        out.append(url.substr(0, cut)).push_back('\r');
        url.remove_prefix(cut);
    }
    return out.append(url);
}

}  // namespace

void Launcher_Controller::openLink(std::string_view url) {
    if (!platform().openUrl(url)) linkNotOpened(url);
}

void Launcher_Controller::openOwnPage(std::string_view url) {
    if (!platform().openOwnPage(url)) linkNotOpened(url);
}

void Launcher_Controller::linkNotOpened(std::string_view url) {
    if (!confirmReady()) return;
    const std::string_view lead = ownWords("This address could not be opened:");
    confirmControl(*this, "ALERT", "NO BROWSER", std::string(lead) + "\r" + addressLines(url), "");
}

void Launcher_Controller::resultSubmitCom() {
    if (Ingame) Ingame->resultSubmitCom();
}

void Launcher_Controller::resultACHCom() {
    if (Ingame) Ingame->resultACHCom();
}

void Launcher_Controller::popupEXITOn() {
    confirmControl(*this, "CONFIRM", "EXIT...?", languageText("Common", "Desc_1"), "gameClose");
}

void Launcher_Controller::gameClose() {
    platform().quit();
}

void Launcher_Controller::gcControl() {
    // glibc hands free heap memory back to the system; live objects are not touched.
    malloc_trim(0);
}

void Launcher_Controller::backKey() {
    if (!Ingame) return;
    if (infoGame_->serviceBackKey()) return;  // the service's own view was in front
    if (Ingame->popupConfirm().blnUse) {
        Ingame->popupConfirm().backKeyC();
    } else if (loading.blnUse || nmView_ == "Cover" || nmView_ == "Lobby") {
        popupEXITOn();
    } else if (nmView_ == "Ingame") {
        Ingame->pauseControl(Ingame->pauseButtonLabel());
    } else if (nmView_ == "Result") {
        Ingame->resultBackKey();
    } else if (nmView_ == "Setting" || nmView_ == "Language" || nmView_ == "Comfort") {
        Ingame->settingBackKey();
    }
    // Mini-games ignore the back key.
}

void Launcher_Controller::pauseInPlay() {
    const bool inPlay = nmView_ == "Ingame" || nmView_.rfind("Minigame", 0) == 0;
    if (!Ingame || !inPlay || Ingame->continueShown() || Ingame->pauseButtonLabel() != "OFF")
        return;
    if (nmView_ == "Ingame")
        Ingame->pauseForBackground();
    else
        Ingame->minigamePause(nmView_);
}

void Launcher_Controller::appActiveToggle(bool active) {
    appActive_ = active;
    if (!Ingame) return;
    Info_Snd& snd = sound();
    const bool inPlay = nmView_ == "Ingame" || nmView_.rfind("Minigame", 0) == 0;
    if (nmView_ == "Cover" || nmView_ == "Lobby" || nmView_ == "Setting" || nmView_ == "Language" ||
        nmView_ == "Comfort") {
        snd.bgmLobbyControl(active);
    } else if (inPlay) {
        if (!Ingame->continueShown()) {
            snd.bgmIngameControl(active);
            if (!active) pauseInPlay();
        } else if (!infoVungle_.blnAdOn) {
            Ingame->continueGamePlayOn(active);
        } else if (active) {
            infoVungle_.VungleDismissed();
        }
    } else if (nmView_ == "Result") {
        snd.bgmResultControl(active);
        if (active) Ingame->resultActivated();
    }
    snd.activeControl(active);
}

std::string Launcher_Controller::transLineBreak(std::string_view s) {
    return lineBreaksFromDollars(s);
}

std::string_view Launcher_Controller::languageText(std::string_view section,
                                                   std::string_view key) const {
    return infoLanguage_.text(section, key);
}

void Launcher_Controller::dump(eng::Json& out) const {
    out["nmView"] = nmView_;
    if (menuFocus_ && menuFocus_->has()) out["focus"] = menuFocus_->path();
    out["module"] = Ingame ? "loaded" : (loadError_.empty() ? "loading" : "failed");
    if (!loadError_.empty()) out["moduleError"] = loadError_;
    eng::Json& l = out["loading"];
    l["blnUse"] = loading.blnUse;
    dumpData(out);
    dumpServices(out);
    infoLanguage_.dump(out["infoLanguage"]);
    dumpNoticeAndPrivacy(out);
    dumpChain(out);
    infoVungle_.dump(out);
    const Popup_Confirm* dialog = confirmDialog();
    if (!dialog) return;
    const Popup_Confirm& p = *dialog;
    eng::Json& c = out["popupConfirm"];
    c["blnUse"] = p.blnUse;
    c["kind"] = p.kind();
    c["title"] = p.txtTitle.text();
    c["content"] = p.txtDesc.text();
    c["nmFnOk"] = p.nmFnOk;
    c["nmFnCancel"] = p.nmFnCancel;
    c["btnOk"] = buttonJson(p.btnOk, p.btnOk.currentLabel(), p.okTakesPress());
    c["btnCancel"] = buttonJson(p.btnCancel, p.btnCancel.currentLabel(), p.cancelTakesPress());
    if (Ingame) Ingame->dump(out["Ingame"]);
}

void Launcher_Controller::dumpData(eng::Json& out) const {
    infoUserData_.dump(out["user"]);
    infoSQL_.dump(out["infoSQL"]);
    const Info_Snd& snd = Ingame ? Ingame->infoSnd() : shellSnd_;
    snd.dump(out["infoSnd"]);
}

void Launcher_Controller::dumpServices(eng::Json& out) const {
    infoGame_->dump(out["infoGame"]);
    infoSNS_.dump(out["infoSNS"]);
    infoAnalytics_.dump(out["infoAnalytics"]);
    infoPush_.dump(out["infoPush"]);
}

void Launcher_Controller::gameStarted(int game, int slot) {
    // A game played again is not kept again.
    if (replayPlayer_) {
        replayPlayer_->gameStarted();
        return;
    }
    // A bot plays from inside the tick and draws on the game's random numbers: its games
    // are no one's to watch again, and could not be played again from their input.
    if (context_.autopilot || botPlays_) return;
    ReplayRecorder::Start s;
    s.game = game;
    s.slot = slot;
    s.battery = infoUserData_.Battery;
    s.best = game == 0   ? double(infoUserData_.Score_0)
             : game == 1 ? infoUserData_.Score_1
             : game == 2 ? infoUserData_.Score_2
                         : infoUserData_.Score_3;
    s.videoReady = infoVungle_.CheckVungle();
    s.recordedAt = (long long)std::time(nullptr);
    replayRecorder_.gameStarted(s);
}

void Launcher_Controller::gameEnded(double score) {
    if (replayPlayer_)
        replayPlayer_->gameEnded(score, infoUserData_.Battery);
    else
        replayRecorder_.gameEnded(score, infoUserData_.Battery);
}

void Launcher_Controller::botPlays(bool on) {
    botPlays_ = on;
    if (on && !replayPlayer_) replayRecorder_.drop();
}

int Launcher_Controller::gameMissionMeter(int missionMeter) {
    if (replayPlayer_) return replayPlayer_->missionMeter();
    replayRecorder_.missionMeter(missionMeter);
    return missionMeter;
}
