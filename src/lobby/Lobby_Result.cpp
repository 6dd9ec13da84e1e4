// The result half of the lobby clip: the end of every run and mini-game.
#include <cmath>

#include "characters/Info_Crt.h"
#include "core/Settings.h"
#include "lobby/Lobby.h"
#include "look/ButtonJson.h"
#include "services/Info_GoogleGame.h"
#include "shell/GameShell.h"

namespace {
// The edges count as inside, and an empty box is never hit.
bool inBox(const eng::Rect& r, float x, float y) {
    return !r.isEmpty() && x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}
}  // namespace

void Lobby::init_RESULT() {
    if (currentFrame() != frameOfLabel("READY_RESULT")) gotoAndStop("READY_RESULT");
    Launcher.setNmView("Result");
    cntResultCom = 0;
    resultButtons(false);
    mcStamp.gotoAndStop(1);
    FBEditorHooks(false);
    mcBubbleSNS.onPress = nullptr;
    mcBubbleSNS.gotoAndStop(1);
    gotoAndPlay("ON_RESULT");
    btnRestart.visible = Ingame.roster().NumUseCrt != 0 && numSelectGame == 0;
    Info_Snd& snd = Launcher.sound();
    if (snd.blnBgmOn && numSelectGame == 0) snd.bgmResultControl(true);
}

void Lobby::viewStart_RESULT() {
    Launcher.infoSNS().GetScreenShot(numSelectGame);
    store.storeBattery();
    // The best is stored before anything is sent, so a player whose submit never
    // arrives keeps it.
    if (Ingame.runState().blnBestScore) {
        Info_UserData& user = Launcher.infoUserData();
        double* miniBest[] = {nullptr, &user.Score_1, &user.Score_2, &user.Score_3};
        if (numSelectGame == 0)
            store.storeBestScore(static_cast<long long>(Ingame.runState().Score));
        else if (numSelectGame <= 3)
            *miniBest[numSelectGame] = Ingame.runState().Score;
    }
    Info_GoogleGame& game = Launcher.infoGame();
    if (game.CheckSignIn()) {
        // The service takes the score from the game that ended and answers SubmitCom.
        if (Ingame.runState().blnBestScore)
            game.submitScore(numSelectGame);
        else
            SubmitCom();
        ACHCheck();
    } else {
        SubmitCom();
        ACHCom();
    }
}

void Lobby::SubmitCom() {
    if (Ingame.runState().blnBestScore && numSelectGame == 0) mcStamp.gotoAndPlay("ON");
    if (++cntResultCom >= 2) openResultButtons();
}

void Lobby::ACHCom() {
    if (++cntResultCom >= 2) openResultButtons();
}

void Lobby::openResultButtons() {
    Launcher.loadingControl(false);
    resultButtons(true);
    // Starting again from zero keeps one stray answer from opening the buttons a second time.
    cntResultCom = 0;
}

void Lobby::resultButtons(bool on) {
    if (!on) {
        for (eng::Clip* b : {&btnHome, &btnRestart, &btnShare, &btnReview}) unhook(*b);
        return;
    }
    btnHome.onPress = [this](const eng::PointerEvent&) {
        if (pressed(btnHome)) btnLeaveC("btnHome");
    };
    if (btnRestart.visible)
        btnRestart.onPress = [this](const eng::PointerEvent&) {
            if (pressed(btnRestart)) btnLeaveC("btnRestart");
        };
    hook(btnShare, &Lobby::btnShareC);
    hook(btnReview, &Lobby::btnReviewC);
}

bool Lobby::resultShown() const {
    const int f = currentFrame();
    return Launcher.nmView() == "Result" && parent() && f >= frameOfLabel("READY_RESULT") &&
           f < frameOfLabel("OFF_RESULT");
}

void Lobby::showRunHud(bool show) {
    Ingame.batteryBoxHud().visible = Ingame.scoreBoxHud().visible = show;
    // A run's frame and tapes hold those boxes alone: they go with them, not left bare.
    if (numSelectGame != 0) return;
    resultFrame.visible = show;
    for (eng::Shape& tape : mcTapes) tape.visible = show;
}

// ---- The share bubble ----

void Lobby::btnShareC() {
    // One opening at a time: a press while it opens or stands open adds nothing.
    if (mcBubbleSNS.currentFrame() != 1) return;
    showRunHud(false);
    art::SharePanelArt& panel = mcBubbleSNS.mc;
    panel.gotoAndStop(Device);
    panel.btnTw.visible = Device == "G" || Launcher.infoSVR().blnVisibleTW;
    mcBubbleSNS.gotoAndPlay("ON");
    mcBubbleSNS.onPress = [this](const eng::PointerEvent& e) { mcBubbleSNSC(e.x, e.y); };
    Launcher.infoAnalytics().event("Result", "BtnShare_", numSelectGame);
}

void Lobby::mcBubbleSNSC(float x, float y) {
    mcBubbleSNS.onPress = nullptr;
    Launcher.sound().effect("turn");
    art::SharePanelArt& panel = mcBubbleSNS.mc;
    if (inBox(panel.btnFb.screenBounds(), x, y)) {
        mcBubbleSNS.gotoAndStop("POPUP_FB");
    } else if (panel.btnTw.visible && inBox(panel.btnTw.screenBounds(), x, y)) {
        Launcher.infoSNS().TW_PostPhoto();
        closeBubble();
    } else if (Device == "I" && inBox(panel.btnWb.screenBounds(), x, y)) {
        Launcher.infoSNS().socialComposerWeibo();
        closeBubble();
    } else {
        closeBubble();
    }
}

void Lobby::closeBubble() {
    mcBubbleSNS.onPress = nullptr;
    mcBubbleSNS.gotoAndStop(1);
    if (numSelectGame == 0) showRunHud(true);
}

void Lobby::FBSetting() {
    Info_SNS& sns = Launcher.infoSNS();
    sns.setStrDesc(Launcher.languageText("SNS", "Desc_7"));
    mcBubbleSNS.txtDesc.setText(sns.strDesc());
    mcBubbleSNS.txtDesc.maxChars = Info_SNS::kDescMaxChars;
    mcBubbleSNS.photoCase.addChild(sns.bmpScreenShot);
    mcBubbleSNS.btnPost.txtBox.setText(Launcher.languageText("SNS", "Desc_8"));
    FBEditorHooks(true);
    sns.editorOpened([this] { FBPostCloseEvent(); });
}

void Lobby::FBEditorHooks(bool on) {
    art::BubbleSNSArt& b = mcBubbleSNS;
    if (!on) {
        b.txtDesc.onPress = b.txtDescBack.onPress = nullptr;
        unhook(b.btnPost);
        unhook(b.btnClose);
        return;
    }
    b.txtDesc.onPress = [this](const eng::PointerEvent&) { txtDescFocusIn(); };
    b.txtDescBack.onPress = b.txtDesc.onPress;
    b.btnPost.onPress = [this](const eng::PointerEvent&) { FBPostDw(); };
    b.btnClose.onPress = [this](const eng::PointerEvent&) { FBPostCloseDw(); };
}

void Lobby::txtDescFocusIn() {
    // Only the untouched prompt is cleared, so a second press on the field keeps what the player
    // wrote.
    if (mcBubbleSNS.txtDesc.text() == Launcher.languageText("SNS", "Desc_7"))
        mcBubbleSNS.txtDesc.setText("");
}

void Lobby::FBPostDw() {
    FBEditorHooks(false);
    Launcher.sound().effect("turn");
    Info_SNS& sns = Launcher.infoSNS();
    const std::string& typed = mcBubbleSNS.txtDesc.text();
    // The prompt itself is never posted.
    sns.setStrDesc(typed != sns.strDesc() ? std::string_view(typed) : std::string_view());
    sns.FB_SignIn();
}

void Lobby::FBPostCloseDw() {
    Launcher.sound().effect("turn");
    Launcher.infoSNS().editorClosed();
    FBPostCloseEvent();
}

void Lobby::FBPostCloseEvent() {
    // A social flow that ends after the player left the result changes nothing.
    if (!resultShown()) return;
    FBEditorHooks(false);
    removeScreenShot();
    closeBubble();
}

void Lobby::removeScreenShot() {
    eng::Bitmap& shot = Launcher.infoSNS().bmpScreenShot;
    if (mcBubbleSNS.photoCase.contains(shot)) mcBubbleSNS.photoCase.removeChild(shot);
}

// ---- Ways out ----

void Lobby::btnReviewC() {
    Launcher.openLink(Launcher.infoSVR().urlMarket);
    Launcher.infoAnalytics().event("Result", "BtnReview");
}

void Lobby::btnLeaveC(std::string_view nmBtn) {
    nmResultBtn = nmBtn;
    // Sharing ends first, so no social flow finishes over the next screen.
    FBEditorHooks(false);
    Launcher.infoSNS().editorClosed();
    removeScreenShot();
    closeBubble();
    Launcher.infoAnalytics().event("Result", nmBtn == "btnHome" ? "BtnHome" : "BtnRestart");
    resultButtons(false);
    Info_Snd& snd = Launcher.sound();
    if (nmBtn == "btnHome") {
        Launcher.loadingControl(true);
        gotoAndPlay("OFF_RESULT");
        if (snd.blnBgmOn) {
            if (numSelectGame == 0) snd.bgmResultControl(false);
            snd.bgmLobbyControl(true);
        }
        return;
    }
    Ingame.gameStart();
    if (parent()) parent()->removeChild(*this);
    gotoAndStop(1);
    if (snd.blnBgmOn) {
        snd.bgmResultControl(false);
        snd.bgmIngameControl(true);
    }
}

void Lobby::removeControl_RESULT() {
    Ingame.resetGame();
    // numSelectGame still holds the game that ended, as it changes only when the next one is
    // started.
    if (numSelectGame != 0) Ingame.miniGameRemove(numSelectGame);
    gotoAndStop(1);
    // The same clip goes straight on as the lobby, without being deleted or built anew.
    init_LOBBY(Launcher, Ingame);
    Launcher.loadingControl(false);
}

void Lobby::retryKey() {
    const eng::Rect box = btnRestart.screenBounds();
    if (!shownOnTree(btnRestart) || btnRestart.currentLabel() != "READY" ||
        !pressReaches(btnRestart, box))
        return;
    btnRestart.stage()->pressAt((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
}

void Lobby::backKeyC() {
    const int f = mcBubbleSNS.currentFrame();
    if (f == mcBubbleSNS.frameOfLabel("READY")) {
        closeBubble();
    } else if (f == mcBubbleSNS.frameOfLabel("POPUP_FB")) {
        Launcher.infoSNS().editorClosed();
        FBPostCloseEvent();
    } else if (f == 1) {
        Launcher.popupEXITOn();
    }
    // Still opening: nothing.
}

// ---- State dump ----

void Lobby::dump(eng::Json& j) const {
    j["label"] = currentLabel();
    j["frame"] = currentFrame();
    j["numSelectCrt"] = numSelectCrt;
    j["numSelectGame"] = numSelectGame;
    j["ticMove"] = ticMove;
    j["photoX"] = double(photoX()) + 0.0;  // no "-0"
    j["infoBox"]["txtTitle"] = infoBox.txtTitle.text();
    j["infoBox"]["txtDesc"] = infoBox.txtDesc.text();
    j["txtPrice"] = btnMini.txtPrice.text();
    // A lobby button takes a press only while it stands on "READY" (see pressed()).
    auto button = [](const eng::Clip& b) {
        return buttonJson(b, b.currentLabel(), b.currentLabel() == "READY");
    };
    j["btnStart"] = button(btnStart);
    j["btnStart"]["mc"] = btnStart.mc.currentLabel();
    j["btnMini"] = button(btnMini);
    j["btnLB"] = button(btnLB);
    j["btnACH"] = button(btnACH);
    j["btnAD"] = button(btnAD);
    j["btnSetting"] = button(btnSetting);
    j["btnL"] = button(listCase.btnL);
    j["btnR"] = button(listCase.btnR);
    j["btnHome"] = button(btnHome);
    j["btnRestart"] = button(btnRestart);
    j["btnShare"] = button(btnShare);
    j["btnReview"] = button(btnReview);
    eng::Json& b = j["mcBubbleSNS"];
    b["label"] = mcBubbleSNS.currentLabel();
    b["frame"] = mcBubbleSNS.currentFrame();
    b["mc"] = mcBubbleSNS.mc.currentLabel();
    // The open bubble takes the press and sorts it by place.
    const art::SharePanelArt& panel = mcBubbleSNS.mc;
    b["btnFb"] = buttonJson(panel.btnFb, panel.btnFb.currentLabel(), true, nullptr, &mcBubbleSNS);
    b["btnTw"] = buttonJson(panel.btnTw, panel.btnTw.currentLabel(), true, nullptr, &mcBubbleSNS);
    b["btnWb"] =
        buttonJson(panel.btnWb, panel.btnWb.currentLabel(), Device == "I", nullptr, &mcBubbleSNS);
    b["btnPost"] = buttonJson(mcBubbleSNS.btnPost, mcBubbleSNS.btnPost.currentLabel(), true);
    b["btnClose"] = buttonJson(mcBubbleSNS.btnClose, mcBubbleSNS.btnClose.currentLabel(), true);
    b["txtDesc"] = mcBubbleSNS.txtDesc.text();
    eng::Json& field = b["txtDescField"];
    field["box"] = boxJson(mcBubbleSNS.txtDesc.screenBounds());
    field["focused"] = mcBubbleSNS.txtDesc.focused();
    j["mcStamp"] = mcStamp.currentFrame() > 1 ? mcStamp.currentLabel() : std::string_view();
}
