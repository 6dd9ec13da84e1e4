#include "run/Popup_Continue.h"

#include <cstdio>

#include "core/Economy.h"
#include "engine/Timer.h"
#include "look/ButtonJson.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

namespace {
constexpr int kPrice = economy::kContinuePrice;

std::string_view stateName(Popup_Continue::State s) {
    switch (s) {
        case Popup_Continue::State::Hidden:
            return "hidden";
        case Popup_Continue::State::Entering:
            return "entering";
        case Popup_Continue::State::Counting:
            return "counting";
        case Popup_Continue::State::WaitingForVideo:
            return "waitingForVideo";
        case Popup_Continue::State::Leaving:
            return "leaving";
    }
    return "";
}
}  // namespace

Popup_Continue::Popup_Continue(GameShell& launcher) : Launcher(launcher) {
    name = "popupContinue";
    cntTimer = std::make_unique<eng::Timer>(launcher.platform().stage().timers(), 1000);
    cntTimer->onTimer = [this] { timerTick(); };
    storeContinuePayment = [this](long long battery, std::function<void(bool)> onDone) {
        Launcher.infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, battery, std::move(onDone));
    };
    btnContinue.onPress = [this](const eng::PointerEvent&) {
        if (pressable(btnContinue)) btnContinueC();
    };
    btnAd.onPress = [this](const eng::PointerEvent&) {
        if (pressable(btnAd)) btnAdC();
    };
    btnHome.onPress = [this](const eng::PointerEvent&) {
        if (pressable(btnHome)) btnHomeC();
    };
    addFrameScript(kInEnd, [this] {
        stop();
        cntTimer->reset();
        state_ = State::Counting;
        gamePlayOn(true);
    });
    addFrameScript(kOutEnd, [this] {
        stop();
        if (!paymentPending_) finish();
    });
    gotoAndStop(1);
}

Popup_Continue::~Popup_Continue() {
    if (parent()) parent()->removeChild(*this);
}

void Popup_Continue::init(GameShell&, View_Ingame_Controller& ingame) {
    Ingame = &ingame;
    blnUse = true;
    gotoAndStop(1);
    cnt = 9;
    txtCnt.setText("9");
    blnContinue = false;
    paymentPending_ = false;
    armed_ = false;
    Launcher.sound().effect("cntTime");
    btnAd.visible = Launcher.infoVungle().CheckVungle();
    for (eng::Clip* b : {&btnContinue, &btnAd, &btnHome}) b->gotoAndStop("READY");
    state_ = State::Entering;
    // Opened in the background, it waits unseen for the activate, which plays it on.
    if (Launcher.appActive())
        gotoAndPlay("IN");
    else
        gotoAndStop("IN");
}

void Popup_Continue::gamePlayOn(bool on) {
    const bool animating = state_ == State::Entering || state_ == State::Leaving;
    if (on) {
        // The frame test keeps a popup that rests at the end of "OUT", waiting for the store, from
        // playing on when the focus returns.
        if (animating && currentFrame() < kOutEnd) play();
        if (state_ != State::Counting) return;
        armed_ = true;
        cntTimer->start();
    } else {
        armed_ = false;
        cntTimer->stop();
        if (animating) stop();
    }
}

void Popup_Continue::focusChanged(bool active) {
    // A video in front, or a popup that is not shown, takes no part.
    if (state_ == State::Counting || state_ == State::Entering || state_ == State::Leaving)
        gamePlayOn(active);
}

bool Popup_Continue::pressable(const eng::Clip& button) const {
    // Buttons react only between arming and the first accepted press, as each handler begins by
    // disarming. The label test also refuses a button that has left its "READY" frame.
    return armed_ && state_ == State::Counting && button.visible &&
           button.currentLabel() == "READY";
}

void Popup_Continue::timerTick() {
    if (!armed_) return;
    Launcher.sound().effect("cntTime");
    --cnt;
    // Room for the longest 32-bit int: eleven characters and the closing zero.
    char text[12];
    const int n = std::snprintf(text, sizeof text, "%d", cnt);
    txtCnt.setText(std::string_view(text, size_t(n)));
    // Counting from 9, the ninth tick shows 0 and gives up the run.
    if (cnt <= 0) {
        gamePlayOn(false);
        blnContinue = false;
        leave();
    }
}

void Popup_Continue::leave() {
    state_ = State::Leaving;
    gotoAndPlay("OUT");
}

void Popup_Continue::btnContinueC() {
    gamePlayOn(false);
    Launcher.sound().effect("turn");
    btnContinue.gotoAndPlay("TOUCH");
    Info_UserData& user = Launcher.infoUserData();
    user.Battery -= kPrice;
    paymentPending_ = true;
    storeContinuePayment(user.Battery, [this](bool ok) { paymentStored(ok); });
    showBattery();
    blnContinue = true;
    leave();
    Launcher.infoAnalytics().event("Ingame", "BtnContinue");
}

void Popup_Continue::paymentStored(bool ok) {
    paymentPending_ = false;
    if (!ok) {
        // The store has shown its error: the battery goes back and the run ends.
        Launcher.infoUserData().Battery += kPrice;
        showBattery();
        blnContinue = false;
    }
    if (state_ == State::Leaving && currentFrame() == kOutEnd) finish();
}

void Popup_Continue::showBattery() {
    if (Ingame)
        Ingame->BABox.txtBox.setText(GameShell::formatMoney(Launcher.infoUserData().Battery));
}

void Popup_Continue::btnAdC() {
    gamePlayOn(false);
    Launcher.sound().effect("turn");
    btnAd.gotoAndPlay("TOUCH");
    Launcher.infoAnalytics().event("Ingame", "BtnViewVungle");
    state_ = State::WaitingForVideo;
    if (Launcher.infoVungle().Vungle_ShowPreload(*this)) return;
    // The video that was ready has gone: no outcome will come, so count on without it.
    btnAd.visible = false;
    state_ = State::Counting;
    gamePlayOn(true);
}

void Popup_Continue::VungleDismissed(bool blnViewCom) {
    Launcher.loadingControl(false);
    // An outcome nobody waits for only takes the loading display away.
    if (state_ != State::WaitingForVideo) return;
    if (blnViewCom) {
        blnContinue = true;
        leave();
    } else {
        // A video not watched to the end brings the offer back, with cnt where it stood.
        state_ = State::Counting;
        gamePlayOn(true);
    }
}

void Popup_Continue::btnHomeC() {
    gamePlayOn(false);
    Launcher.sound().effect("turn");
    btnHome.gotoAndPlay("TOUCH");
    blnContinue = false;
    leave();
}

void Popup_Continue::finish() {
    // Everything here is reset before the game is told, and nothing is touched after that call, so
    // the game may open the popup again from within it.
    blnUse = false;
    state_ = State::Hidden;
    if (parent()) parent()->removeChild(*this);
    gotoAndStop(1);
    if (!Ingame) return;
    if (blnContinue)
        Ingame->gameContinue();
    else
        Ingame->gotoResult();
}

void Popup_Continue::dump(eng::Json& out) const {
    eng::Json& p = out["popupContinue"];
    p["blnUse"] = blnUse;
    p["state"] = stateName(state_);
    p["label"] = currentLabel();
    p["frame"] = currentFrame();
    p["cnt"] = cnt;
    p["txtCnt"] = txtCnt.text();
    p["blnContinue"] = blnContinue;
    p["btnContinue"] = buttonJson(btnContinue, btnContinue.currentLabel(), pressable(btnContinue));
    p["btnAd"] = buttonJson(btnAd, btnAd.currentLabel(), pressable(btnAd));
    p["btnHome"] = buttonJson(btnHome, btnHome.currentLabel(), pressable(btnHome));
}
