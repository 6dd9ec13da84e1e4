#include "lobby/Lobby.h"

#include <algorithm>
#include <cmath>

#include "art/MiniArt.h"
#include "characters/Info_Crt.h"
#include "core/Economy.h"
#include "core/Settings.h"
#include "lobby/LobbyText.h"
#include "services/Info_GoogleGame.h"
#include "shell/GameShell.h"

namespace {
constexpr int kRandomPrice = economy::kRandomRunnerPrice;
constexpr float kPhotoGap = 96;
constexpr float kStripStart = 480;
}  // namespace

Lobby::Lobby(GameShell& launcher, LobbyHost& ingame)
    : Device(launcher.infoGame().Device), store(launcher), Launcher(launcher), Ingame(ingame) {
    name = "popupLobby";
    addFrameScript(1, [this] { stop(); });
    addFrameScript(14, [this] {
        stop();
        btnControl(true);
    });
    addFrameScript(25, [this] {
        stop();
        removeControl(false);
    });
    addFrameScript(26, [this] {
        stop();
        for (eng::Shape& tape : mcTapes) tape.visible = numSelectGame == 0;
        resultFrame.visible = true;
        resultFrame.y = numSelectGame == 0 ? 0 : art::kMiniResultDrop;
    });
    addFrameScript(38, [this] {
        stop();
        viewStart_RESULT();
    });
    addFrameScript(60, [this] {
        stop();
        removeControl_RESULT();
    });
    mcStamp.addFrameScript(2, [this] { Launcher.sound().effect("waveClear"); });
    mcStamp.addFrameScript(15, [this] {
        Launcher.sound().effect("crashWall");
        Ingame.bgShakeControl(24);
    });
    mcBubbleSNS.addFrameScript(17, [this] {
        mcBubbleSNS.stop();
        FBSetting();
    });
    operations_.add("clickOkMini", [this] { clickOkMini(); });
    operations_.add("navigateToAD", [this] { navigateToAD(); });
    gotoAndStop(1);
}

// The tick listeners capture this object, so they must be gone before it is.
Lobby::~Lobby() {
    stopHooks();
}

// ---- Buttons ----

bool Lobby::pressed(eng::Clip& btn) {
    // The label is the lock against double presses: once "TOUCH" plays, further presses are
    // refused until the button stands on "READY" again.
    if (btn.currentLabel() != "READY") return false;
    Launcher.sound().effect("turn");
    btn.gotoAndPlay("TOUCH");
    return true;
}

void Lobby::hook(eng::Clip& btn, void (Lobby::*action)()) {
    // The button is captured by reference and must outlive its handler; the buttons passed here
    // are members of this clip.
    btn.onPress = [this, &btn, action](const eng::PointerEvent&) {
        if (pressed(btn)) (this->*action)();
    };
}

void Lobby::btnControl(bool blnOn) {
    eng::Clip* buttons[] = {&btnStart, &btnMini,    &btnLB,         &btnACH,
                            &btnAD,    &btnSetting, &listCase.btnL, &listCase.btnR};
    if (!blnOn) {
        for (eng::Clip* b : buttons) unhook(*b);
        return;
    }
    hook(btnStart, &Lobby::btnStartC);
    hook(btnMini, &Lobby::btnMiniC);
    hook(btnLB, &Lobby::btnLBC);
    hook(btnACH, &Lobby::btnACHC);
    hook(btnAD, &Lobby::btnADC);
    hook(btnSetting, &Lobby::btnSettingC);
    // The arrows are hooked by hand because hook takes only actions without an argument.
    listCase.btnL.onPress = [this](const eng::PointerEvent&) {
        if (pressed(listCase.btnL)) btnArrowC(-1);
    };
    listCase.btnR.onPress = [this](const eng::PointerEvent&) {
        if (pressed(listCase.btnR)) btnArrowC(1);
    };
}

// ---- Entering and drawing ----

void Lobby::init_LOBBY(GameShell&, LobbyHost&) {
    gotoAndStop(1);
    if (!Ingame.display().contains(*this)) Ingame.display().addChild(*this);
    Launcher.setNmView("Lobby");
    // Never index past the roster, whatever slot was stored.
    numSelectCrt = std::clamp(Ingame.roster().NumUseCrt, 0, Ingame.roster().CntOpenCrt);
    Ingame.runState().SP = 30;
    eng::Stage& stage = Launcher.platform().stage();
    if (roadListener_ < 0) roadListener_ = stage.onTick.add([this] { roadEnter(); });
    ticMove = 30;
    listCase.photoCase.x = kStripStart;
    if (photoListener_ < 0) photoListener_ = stage.onTick.add([this] { photoCaseEnter(); });
    Ingame.lobbyHud();
    viewSetting();
    Launcher.gcControl();
}

void Lobby::viewSetting() {
    const int s = numSelectCrt;
    const Info_Crt& roster = Ingame.roster();
    const DataCrt& data = roster.DataCrt[size_t(s)];
    btnStart.mc.gotoAndStop(s == 0 ? "RANDOM" : "START");
    const bool mini = data.NumMini > 0;
    btnStart.iconMini.visible = btnMini.visible = mini;
    if (mini) btnMini.txtPrice.setText(GameShell::formatMoney(data.PriceMini));
    for (auto& photo : listCase.photos) photo->gotoAndStop("TRUE");
    listCase.btnL.visible = s > 0;
    listCase.btnR.visible = s < roster.CntOpenCrt;
    showInfo(s);
    Ingame.roster().NumUseCrt = s;
    store.storeNumUseCrt(s);
    Ingame.roster().selectSetting(s);
    Ingame.scoreBoxHud().txtScore.setText(GameShell::formatMoney(Launcher.infoUserData().Score_0) +
                                          " m");
    Ingame.scoreBoxHud().txtWave.setText("BEST SCORE");
    Ingame.scoreBoxHud().visible = true;
    Ingame.batteryBoxHud().txtBox.setText(GameShell::formatMoney(Launcher.infoUserData().Battery));
    Ingame.batteryBoxHud().visible = true;
    mcLogo.txtBox.setText(Launcher.languageText("Lobby", "Desc_8"));
    btnLB.mc.gotoAndStop(Device);
    btnACH.mc.gotoAndStop(Device);
    // Only the first draw after entering plays the entry; a redraw (an arrow, a new
    // language) leaves the lobby standing.
    if (currentLabel() != "ON_LOBBY") {
        ACHCheck();
        gotoAndPlay("ON_LOBBY");
    }
    Ingame.hideSteeringButtons();
}

void Lobby::showInfo(int slot) {
    // Texts count from 1 and slots from 0, so slot 0 reads "Desc_1".
    const std::string key = "Desc_" + std::to_string(slot + 1);
    const InfoLines lines = infoLines(Launcher.languageText("Crt", key));
    infoBox.txtTitle.setText(lines.title);
    infoBox.txtDesc.setText(lines.desc);
}

void Lobby::roadEnter() {
    Ingame.loopRoad();
}

// Slides the strip a fifth of the remaining way each tick, then snaps to the exact place on the
// 30th tick, since easing alone would never quite arrive. Slot 1 rests at 0 and slot 3 at -192; on
// entry with slot 1 the strip goes from 480 to 384 in its first tick.
void Lobby::photoCaseEnter() {
    --ticMove;
    const float target = float(numSelectCrt - 1) * -kPhotoGap;
    eng::Container& strip = listCase.photoCase;
    strip.x = ticMove <= 0 ? target : strip.x + 0.2f * (target - strip.x);
    listCase.fadePhotos();
}

void Lobby::stopHooks() {
    eng::Stage& stage = Launcher.platform().stage();
    stage.onTick.remove(roadListener_);
    stage.onTick.remove(photoListener_);
}

// ---- The lobby's buttons ----

void Lobby::btnArrowC(int step) {
    const int next = numSelectCrt + step;
    if (next < 0 || next > Ingame.roster().CntOpenCrt) return;
    ticMove = 30;
    numSelectCrt = next;
    viewSetting();
}

void Lobby::btnStartC() {
    Info_Snd& snd = Launcher.sound();
    if (btnStart.mc.currentLabel() == "RANDOM") {
        Info_UserData& user = Launcher.infoUserData();
        if (user.Battery < kRandomPrice) {
            impossible();
            return;
        }
        // Accepted: nothing else may be pressed while the lobby leaves, or a second
        // press would charge again or an arrow would change the paid-for runner.
        btnControl(false);
        numSelectGame = 0;
        Ingame.roster().NumUseCrt = 0;
        numSelectCrt = int(std::floor(Launcher.random().next() * 11 + 2));
        Ingame.roster().selectSetting(numSelectCrt);
        user.Battery -= kRandomPrice;
        store.storeBattery();
        Ingame.batteryBoxHud().txtBox.setText(GameShell::formatMoney(user.Battery));
        Launcher.infoAnalytics().event("Lobby", "BtnStart_Random");
    } else {
        btnControl(false);
        numSelectGame = 0;
        Launcher.infoAnalytics().event("Lobby", "BtnStart_Char", numSelectCrt);
        Launcher.infoAnalytics().screenView("Ingame");
    }
    gotoAndPlay("OFF_LOBBY");
    if (snd.blnBgmOn) {
        snd.bgmLobbyControl(false);
        snd.bgmIngameControl(true);
    }
}

// The empty last argument names no operation, so this alert has nothing to call back.
void Lobby::impossible() {
    const std::string text(Launcher.languageText("Lobby", "Desc_6"));
    Launcher.confirmControl(*this, "ALERT", "IMPOSSIBLE", text, "");
}

void Lobby::btnMiniC() {
    const DataCrt& data = Ingame.roster().DataCrt[size_t(numSelectCrt)];
    if (data.NumMini <= 0) return;
    if (Launcher.infoUserData().Battery < data.PriceMini) {
        impossible();
        return;
    }
    const std::string key = "Desc_" + std::to_string(data.NumMini + 1);
    const std::string gameName = infoLines(Launcher.languageText("Mini", key)).title;
    const std::string message =
        "*" + gameName + "*\r\r" + std::string(Launcher.languageText("Mini", "Desc_1"));
    Launcher.confirmControl(*this, "CONFIRM", "DoVo ROZUDA", message, "clickOkMini");
}

void Lobby::clickOkMini() {
    const DataCrt& data = Ingame.roster().DataCrt[size_t(numSelectCrt)];
    Info_UserData& user = Launcher.infoUserData();
    // The question may outlive the lobby or the balance it was asked with.
    if (Launcher.nmView() != "Lobby" || data.NumMini <= 0) return;
    if (user.Battery < data.PriceMini) {
        impossible();
        return;
    }
    user.Battery -= data.PriceMini;
    store.storeBattery();
    Ingame.batteryBoxHud().txtBox.setText(GameShell::formatMoney(user.Battery));
    numSelectGame = data.NumMini;
    removeControl(true);
    Launcher.setNmView("Minigame" + std::to_string(numSelectGame));
    Info_Snd& snd = Launcher.sound();
    if (snd.blnBgmOn) {
        snd.bgmLobbyControl(false);
        snd.bgmIngameControl(true);
    }
    Launcher.infoAnalytics().event("Lobby", "BtnMini_", numSelectGame);
    Launcher.infoAnalytics().screenView("Minigame_", numSelectGame);
}

void Lobby::btnLBC() {
    Launcher.infoGame().ShowLeaderboard();
    Launcher.infoAnalytics().event("Lobby", "BtnLB");
}

void Lobby::btnACHC() {
    Launcher.infoGame().ACHShow();
    Launcher.infoAnalytics().event("Lobby", "BtnACH");
}

void Lobby::btnADC() {
    Launcher.confirmControl(*this, "AD", "OUR ANOTHER GAME?", "", "navigateToAD");
    Launcher.infoAnalytics().event("Lobby", "BtnAD");
}

void Lobby::navigateToAD() {
    const char* key = Device == "G" ? "promo.store.google" : "promo.store.apple";
    Launcher.openLink(Launcher.context().settings.get(key));
    Launcher.infoAnalytics().event("Lobby", "BtnAD_GO");
}

void Lobby::btnSettingC() {
    // The press is reported before the screen view the opening sends.
    Launcher.infoAnalytics().event("Lobby", "BtnSetting");
    Ingame.openSetting("Setting");
}

void Lobby::ACHCheck() {
    Info_GoogleGame& game = Launcher.infoGame();
    const int slot = Ingame.runState().numMissionClear;
    if (slot > 0 && slot < Info_Crt::kSlots) game.queueMissionStep(slot);
    // On "Result" the service answers with the result's ACHCom.
    game.ACHUnlockReady();
}

void Lobby::coverRestarted() {
    btnControl(false);
    stopHooks();
    listCase.photoCase.x = kStripStart;
}

// The hooks go first, so no press or tick of the lobby acts on the game being started. Rewinding
// to frame 1 at the end leaves the clip ready for its next entry.
void Lobby::removeControl(bool blnStartMini) {
    btnControl(false);
    stopHooks();
    if (blnStartMini)
        Ingame.miniGameStart(numSelectGame);
    else
        Ingame.lobbyToRun();
    if (parent()) parent()->removeChild(*this);
    gotoAndStop(1);
}
