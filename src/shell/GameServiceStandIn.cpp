/*
 * Answers the start-up chain's sign-in, score and achievement requests from scripted outcomes,
 * without contacting any service. Each request takes its outcome from next, which prefers queued
 * one-time answers to the standing one and falls back to success. Ok and Fail are passed on to the
 * launcher or cover within the same call. Never returns early with the busy overlay still up, as
 * if the service had gone silent.
 */
#include "shell/GameServiceStandIn.h"

#include "shell/Launcher_Controller.h"

GameServiceStandIn::GameServiceStandIn(Launcher_Controller& launcher) : Launcher(launcher) {
    launcher.context().fakes.add(
        "gameservice",
        [this](const std::vector<std::string>& w, std::string& error) { return script(w, error); });
}

GameServiceStandIn::~GameServiceStandIn() {
    // The registered handler captures this object, so it has to go before the object does.
    Launcher.context().fakes.remove("gameservice");
}

bool GameServiceStandIn::script(const std::vector<std::string>& words, std::string& error) {
    // Words take effect from left to right, so those before a faulty word stay applied even though
    // the line returns false.
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "on") continue;
        if (w == "supported" || w == "unsupported") {
            supported_ = w == "supported";
            continue;
        }
        if (w != "signin" && w != "scores" && w != "achievements") {
            error = "fake gameservice: unknown word '" + w + "'";
            return false;
        }
        if (i + 1 >= words.size()) {
            error = "fake gameservice: " + w + " needs ok|fail|never";
            return false;
        }
        const std::string& o = words[++i];
        Outcome outcome;
        if (o == "ok")
            outcome = Outcome::Ok;
        else if (o == "fail")
            outcome = Outcome::Fail;
        else if (o == "never")
            outcome = Outcome::Never;
        else {
            error = "fake gameservice: " + w + " ok|fail|never, not '" + o + "'";
            return false;
        }
        if (i + 1 < words.size() && words[i + 1] == "once") {
            ++i;
            // One-time answers queue up: "signin ok signin fail once" makes the first sign-in fail
            // and later ones succeed.
            once_[w].push_back(outcome);
        } else {
            // A standing outcome also discards queued answers, so "signin fail once signin ok"
            // never fails; the standing word has to come first.
            standing_[w] = outcome;
            once_[w].clear();
        }
    }
    return true;
}

GameServiceStandIn::Outcome GameServiceStandIn::next(const std::string& kind) {
    // The request is recorded before its outcome is chosen, so the dump lists unanswered ones too.
    calls_.push_back(kind);
    if (auto& queued = once_[kind]; !queued.empty()) {
        const Outcome o = queued.front();
        queued.erase(queued.begin());
        return o;
    }
    auto it = standing_.find(kind);
    return it == standing_.end() ? Outcome::Ok : it->second;
}

void GameServiceStandIn::alert(std::string_view title, std::string_view key) {
    Launcher.confirmControl(*this, "ALERT", title, Launcher.languageText("Games", key), "");
}

void GameServiceStandIn::coverText(std::string_view s) {
    // Sign-in and loads can also run away from the cover, where there is no line to write to.
    if (Launcher.nmView == "Cover" && Launcher.coverSet) Launcher.coverSet->txtLoad.setText(s);
}

void GameServiceStandIn::coverLogin() {
    if (Launcher.coverSet) Launcher.coverSet->gotoAndStop("LOGIN");
}

void GameServiceStandIn::init(bool skipSignIn) {
    // Without support skipSignIn makes no difference: the cover goes to "LOGIN", where the guest
    // choice remains.
    if (!supported_) {
        alert("ALERT", "Desc_1");
        coverLogin();
        return;
    }
    if (!skipSignIn) SignIn();
}

void GameServiceStandIn::SignIn() {
    if (!supported_) {
        alert("ALERT", "Desc_1");
        return;
    }
    Launcher.loadingControl(true);
    coverText("Signing in Google+...");
    const Outcome o = next("signin");
    if (o == Outcome::Never) return;
    if (o == Outcome::Fail) {
        alert("OOPS!", "Desc_3");
        Launcher.loadingControl(false);
        coverLogin();
        return;
    }
    signedIn_ = true;
    Launcher.infoUserData.UserID = "local-player-1";
    Launcher.infoUserData.UserName = "Player";
    // Away from the cover a success only records the user; the start-up chain is not run again.
    if (Launcher.nmView != "Cover" || !Launcher.coverSet) return;
    // At "LOGIN" the buttons are live, so btnRemove disables them before continuing. Earlier in
    // the intro the chain continues directly.
    if (Launcher.coverSet->currentLabel() == "LOGIN")
        Launcher.coverSet->btnRemove();
    else
        Launcher.GameSignInCom();
}

void GameServiceStandIn::AppRestart() {
    // Empty statuses mean the loads have to run again. Support, scripted outcomes and the call
    // list survive the restart.
    statusLoadLB.clear();
    statusLoadACH.clear();
    missionsOff_ = false;
    signedIn_ = false;
    Launcher.coverRestart();
}

void GameServiceStandIn::LBHighScore() {
    if (!CheckSignIn()) return;
    Launcher.loadingControl(true);
    coverText("Loading Google leaderboard info...");
    const Outcome o = next("scores");
    if (o == Outcome::Never) return;
    // The status is set before the launcher is told, so it can already be read during
    // GameInfoLoadCom.
    statusLoadLB = o == Outcome::Ok ? "Y" : "N";
    Launcher.GameInfoLoadCom();
}

void GameServiceStandIn::ACHLoad() {
    if (!CheckSignIn()) {
        // Without a sign-in the launcher is still told that this step is over, and statusLoadACH
        // keeps its value.
        Launcher.GameInfoLoadCom();
        return;
    }
    Launcher.loadingControl(true);
    coverText("Loading Google achievement info...");
    const Outcome o = next("achievements");
    if (o == Outcome::Never) return;
    statusLoadACH = o == Outcome::Ok ? "Y" : "N";
    Launcher.GameInfoLoadCom();
}

void GameServiceStandIn::dump(eng::Json& out) const {
    out["Device"] = Device;
    out["supported"] = supported_;
    // This is false while the service is unsupported, even after an earlier sign-in.
    out["signedIn"] = CheckSignIn();
    out["statusLoadLB"] = statusLoadLB;
    out["statusLoadACH"] = statusLoadACH;
    out["missionsArmed"] = missionsArmed();
    eng::Json& c = out["calls"] = eng::Json::array();
    for (const std::string& s : calls_) c.push(s);
}
