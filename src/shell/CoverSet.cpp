#include "shell/CoverSet.h"

#include "look/ButtonJson.h"
#include "shell/Launcher_Controller.h"

CoverSet::CoverSet(Launcher_Controller& launcher) : Launcher(launcher) {
    name = "coverSet";
    operations_.add("btnRemove", [this] { btnRemove(); });
    addFrameScript(1, [this] {
        stop();
        Launcher.setNmView("Cover");
    });
    addFrameScript(kVersionFrame,
                   [this] { verBox.txtBox.setText("Ver " + Launcher.infoUserData().Ver); });
    addFrameScript(kIntroEnd, [this] {
        stop();
        if (introEnded) introEnded();
    });
    addFrameScript(141, [this] {
        stop();
        if (signInShown) signInShown();
        showLoginButton(Launcher.gameDevice() == "G");
        btnControl(true);
    });
    addFrameScript(142, [this] { stop(); });
    addFrameScript(kFrames, [this] {
        stop();
        if (ended) ended();
    });
    btnLogin.onPress = [this](const eng::PointerEvent&) { btnLoginC(); };
    btnGuest.onPress = [this](const eng::PointerEvent&) { btnGuestC(); };
}

void CoverSet::btnControl(bool on) {
    // The flag backs up mouseEnabled, because pressCounts also has to reject direct calls to the
    // public press methods.
    blnBtnOn_ = on;
    btnLogin.mouseEnabled = btnGuest.mouseEnabled = on;
}

bool CoverSet::pressCounts(art::PushButton& btn) {
    // Once a press has moved the button to "TOUCH", a second one is dropped until the label is
    // "READY" again.
    if (!blnBtnOn_ || !btn.visible || btn.currentLabel() != "READY") return false;
    btn.gotoAndPlay("TOUCH");
    Launcher.sound().effect("turn");
    return true;
}

void CoverSet::btnLoginC() {
    if (!pressCounts(btnLogin)) return;
    Launcher.infoAnalytics().TrackButtonEvent({"Launcher", "click", "BtnSignin"});
    // A sign-in that succeeds finds the cover at "LOGIN" and calls btnRemove.
    Launcher.infoGame().SignIn();
}

void CoverSet::btnGuestC() {
    if (!pressCounts(btnGuest)) return;
    Launcher.infoAnalytics().TrackButtonEvent({"Launcher", "click", "BtnGuest"});
    Launcher.confirmControl(*this, "CONFIRM", "Seriously?",
                            Launcher.languageText("Games", "Desc_4"), "btnRemove");
}

void CoverSet::btnRemove() {
    btnControl(false);
    if (userChosen) userChosen();
}

void CoverSet::dump(eng::Json& out) const {
    out["frame"] = currentFrame();
    out["label"] = currentLabel();
    out["txtLoad"] = txtLoad.text();
    out["verBox"] = verBox.visible ? verBox.txtBox.text() : std::string();
    out["btnLogin"] = buttonJson(btnLogin, btnLogin.currentLabel(),
                                 blnBtnOn_ && btnLogin.currentLabel() == "READY");
    out["btnGuest"] = buttonJson(btnGuest, btnGuest.currentLabel(),
                                 blnBtnOn_ && btnGuest.currentLabel() == "READY");
    out["buttonsEnabled"] = blnBtnOn_;
}
