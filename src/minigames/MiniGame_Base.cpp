#include "minigames/MiniGame_Base.h"

#include <cstdio>
#include <string>

#include "art/MiniArt.h"
#include "characters/Crt_Base.h"
#include "data/Info_Snd.h"
#include "look/ButtonJson.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniHost.h"
#include "shell/GameShell.h"

namespace {
constexpr uint32_t kFoulColour = 0xE34FFF;
constexpr uint32_t kBestColour = 0xFF3C5B;
constexpr uint32_t kPlainColour = 0x6FFF4F;
}  // namespace

MiniGame_Base::MiniGame_Base(GameShell& launcher, MiniHost& ingame, MiniGames& games,
                             int getNumGame, eng::Clip& runner)
    : Launcher(&launcher), Ingame(&ingame), Games(&games), crt(runner), numGame(getNumGame) {
    operations_.add("clickOkGuide", [this] { clickOkGuide(); });
}

MiniGame_Base::~MiniGame_Base() {
    stage().onKeyDown.remove(keyListener_);
}

eng::Stage& MiniGame_Base::stage() const {
    return Launcher->platform().stage();
}

void MiniGame_Base::sound(std::string_view name) const {
    Ingame->infoSnd().effect(name);
}

void MiniGame_Base::judgement(std::string_view label) {
    // A judgement takes the place of a "GO!" that is still fading, rather than landing on it.
    EffTxtRSG& rsg = *Games->effTxtRSG;
    if (rsg.parent() && rsg.currentFrame() >= EffTxtRSG::kGoFrame) {
        rsg.parent()->removeChild(rsg);
        rsg.gotoAndStop(1);
    }
    Games->effTxtCongra->show(Ingame->display(), label);
}

void MiniGame_Base::init(GameShell& getLauncher, MiniHost& getIngame) {
    Launcher = &getLauncher;
    Ingame = &getIngame;
    MiniStageArt& art = Games->art;
    bgFar = art.bgFar_Mini.get();
    ringList = &art.ringList_Mini;
    scoreBox = art.scoreBox_Mini.get();
    if (!created_) {
        created_ = true;
        firstEntry();
    }
    blnGameOver = false;
    Ingame->runState().blnGameStop = false;
    phase_ = Phase::Entering;
    Launcher->loadingControl(true);
    scoreBox->tar = this;
    WrTransMini& trans = *Games->wrTransMini;
    trans.tar = this;
    Launcher->display().addChild(trans);
    trans.gotoAndPlay("ON");
}

void MiniGame_Base::viewSetting() {
    MiniHost& root = *Ingame;
    root.dressTunnel(*bgFar, *ringList);
    root.hideWalls();
    placeObjects();
    root.placeRunner(crt);
    initRunner();

    placeButtons();
    ScoreBox_Mini& box = *scoreBox;
    box.x = 403;
    box.y = 343;
    box.gotoAndStop(1);
    const StartRows rows = startRows();
    box.mc.txtTitle0.setText("");
    box.mc.txtDesc0.setText("");
    box.mc.txtTitle1.setText(rows.title1);
    box.mc.txtDesc1.setText(rows.desc1);
    box.mc.txtTitle2.setText(rows.title2);
    box.mc.txtDesc2.setText(rows.desc2);
    root.display().addChild(box);
    root.miniHud();

    RunState& run = root.runState();
    run.cntMeter = 0;
    run.Score = 0;
    run.SP = 0;
    run.numMissionClear = 0;
    run.blnBestScore = false;
    blnFoul = false;
    resultColour_ = 0;
    resetGame();
    Games->wrTransMini->play();
}

void MiniGame_Base::openGuide() {
    phase_ = Phase::Guide;
    const std::string_view text =
        Launcher->languageText("Mini", "Desc_" + std::to_string(numGame + 1));
    // The text up to the first carriage return becomes a heading between asterisks, and trailing
    // returns are cut: "Title\rBody\r" gives "*Title*\rBody". Without a return the whole text is
    // the heading, since substr accepts npos as a length.
    const size_t br = text.find('\r');
    std::string message = "*";
    message += text.substr(0, br);
    message += "*\r";
    if (br != std::string_view::npos) message += text.substr(br + 1);
    while (!message.empty() && message.back() == '\r') message.pop_back();
    Launcher->confirmControl(*this, "ALERT", "DoVo ROZUDA", message, "clickOkGuide");
}

void MiniGame_Base::clickOkGuide() {
    // A pause taken while the game was entering holds on into play, so that its resume
    // square works: the start goes ahead and pauses again at once.
    const bool pausedBefore = Ingame->pauseButton().currentLabel() == "ON";
    if (pausedBefore) Ingame->pauseButton().gotoAndStop("OFF");
    phase_ = Phase::Playing;
    Launcher->loadingControl(false);
    sound("miniIntro");
    hookPause(true);
    if (hasCountdown()) {
        EffTxtRSG& rsg = *Games->effTxtRSG;
        rsg.Ingame = Ingame;
        rsg.Minigame = this;
        rsg.x = 360;
        rsg.y = 580;
        Ingame->display().addChild(rsg);
        rsg.gotoAndPlay("ON");
    }
    gamePlayOn(true);
    if (pausedBefore) pauseControl("OFF");
}

void MiniGame_Base::gamePlayOn(bool blnPlayOn) {
    Ingame->runState().blnGameStop = !blnPlayOn;
    btnControl(blnPlayOn && !blnGameOver);
}

bool MiniGame_Base::countdownRuns() const {
    return Games->effTxtRSG->blnUse;
}

void MiniGame_Base::pauseControl(std::string_view strStatus) {
    art::BtnPauseArt& btn = Ingame->pauseButton();
    EffTxtRSG& rsg = *Games->effTxtRSG;
    if (strStatus == "OFF" && !Ingame->runState().blnGameStop) {
        crt.stop();
        if (rsg.blnUse) {
            // The controls stay on: a press in a paused countdown is still a false start.
            rsg.stop();
            Ingame->runState().blnGameStop = true;
        } else {
            clockControl(false);
            gamePlayOn(false);
        }
        btn.gotoAndStop("ON");
    } else if (strStatus == "ON" && Ingame->runState().blnGameStop) {
        crt.play();
        if (rsg.blnUse) {
            rsg.play();
            Ingame->runState().blnGameStop = false;
        } else {
            if (!blnGameOver) clockControl(true);
            gamePlayOn(true);
        }
        btn.gotoAndStop("OFF");
    }
}

// The game's own handler: unlike the run's it does not look at HP, which a fall in an
// earlier run leaves at 0.
void MiniGame_Base::btnPauseDw(float px, float py) {
    const std::string_view label = Ingame->pauseButton().currentLabel();
    const bool inButton = label == "OFF" && px > -45 && px < 45 && py > -45 && py < 45;
    const bool inResume = label == "ON" && px > -450 && px < -150 && py > 430 && py < 730;
    if (!inButton && !inResume) return;
    sound("turn");
    pauseControl(label);
}

void MiniGame_Base::hookPause(bool on) {
    art::BtnPauseArt& btn = Ingame->pauseButton();
    if (on == pauseHooked_) return;
    pauseHooked_ = on;
    if (on) {
        runPauseHandler_ = std::move(btn.onPress);
        btn.onPress = [this](const eng::PointerEvent& e) {
            btnPauseDw(e.x - Ingame->pauseButton().x, e.y - Ingame->pauseButton().y);
        };
    } else {
        btn.onPress = std::move(runPauseHandler_);
        runPauseHandler_ = nullptr;
    }
}

void MiniGame_Base::btnControl(bool on) {
    if (on == controlsOn_) return;
    controlsOn_ = on;
    hookButtons(on);
    if (on)
        // Enter (a pad's south button) is the jump key, as the skill in a run.
        keyListener_ = stage().onKeyDown.add(
            [this](eng::Key k) { keyDw(k == eng::Key::Enter ? eng::Key::Up : k); });
    else
        stage().onKeyDown.remove(keyListener_);
}

eng::Json MiniGame_Base::buttonJsonOf(const art::MiniButtonArt* button) const {
    if (!button) {
        eng::Json j = eng::Json::object();
        j["visible"] = false;
        j["label"] = "";
        j["box"] = eng::Json::array();
        j["live"] = false;
        return j;
    }
    const std::string_view label = button->currentLabel();
    return buttonJson(*button, label.empty() ? "READY" : label, controlsOn_);
}

void MiniGame_Base::showRow(int row, std::string_view text) {
    art::ScoreBoxMiniArt::Rows& rows = scoreBox->mc;
    (row == 0 ? rows.txtDesc0 : row == 1 ? rows.txtDesc1 : rows.txtDesc2).setText(text);
}

void MiniGame_Base::writeResultLine() {
    art::ScoreBoxMiniArt::Rows& rows = scoreBox->mc;
    // The foul is tested first because a false start leaves the hurdle race's Score at 0, which
    // newBest would take for a record time.
    if (blnFoul) {
        rows.txtTitle0.setText("RESULT");
        rows.txtDesc0.setText("FOUL !!");
        resultColour_ = kFoulColour;
    } else if (newBest()) {
        rows.txtTitle0.setText("RESULT");
        rows.txtDesc0.setText("BEST !!!");
        resultColour_ = kBestColour;
    } else {
        rows.txtTitle0.setText("YOUR BEST");
        rows.txtDesc0.setText(storedBestText(text_));
        resultColour_ = kPlainColour;
    }
    rows.txtDesc0.color = eng::Color::rgb(resultColour_);
}

void MiniGame_Base::finishControl() {
    if (phase_ != Phase::Playing) return;
    phase_ = Phase::Finishing;
    writeResultLine();
    hookPause(false);
    Ingame->pauseButton().visible = false;
    scoreBox->gotoAndPlay("ACTION");
}

void MiniGame_Base::resultControl() {
    if (phase_ != Phase::Finishing) return;
    phase_ = Phase::Result;
    // The long jump has turned the music off at its landing already.
    if (numGame != 1) Ingame->infoSnd().bgmIngameControl(false);
    if (blnFoul) {
        sound("disappoint");
        Ingame->runState().Score = 0;
        showRow(1, "-");
    } else if (newBest()) {
        sound("cheer");
        art::EffLight& light = Ingame->effLight();
        light.x = 403;
        light.y = 298;
        Ingame->display().addChild(light);
        light.gotoAndPlay("ON");
        Ingame->runState().blnBestScore = true;
    } else {
        sound(plainResultSound());
    }
    afterResultSound();
    removeButtons();
    Ingame->pauseButton().visible = false;
    Games->miniGameResult(numGame);
}

// May be called in any phase: the hooks ignore a repeated detach, and the box is checked for null
// and for a parent. The pause button gets the run's handler back, and gamePlayOn(false) also
// detaches the tick loop of the games that have one.
void MiniGame_Base::removeControl() {
    hookPause(false);
    btnControl(false);
    clockControl(false);
    gamePlayOn(false);
    removeButtons();
    if (scoreBox && scoreBox->parent()) scoreBox->parent()->removeChild(*scoreBox);
    removeObjects();
    phase_ = Phase::None;
}

std::string_view MiniGame_Base::stateLabel() const {
    switch (phase_) {
        case Phase::None:
            return "none";
        case Phase::Entering:
            return "entering";
        case Phase::Guide:
            return "guide";
        case Phase::Finishing:
            return "finishing";
        case Phase::Result:
            return "result";
        case Phase::Playing:
            break;
    }
    if (Ingame->pauseButton().currentLabel() == "ON" && Ingame->runState().blnGameStop)
        return "paused";
    if (countdownRuns()) return "countdown";
    return blnGameOver ? "over" : "playing";
}

namespace {
std::string hexColour(uint32_t c) {
    char buf[16];
    // Padded to six digits, so that 0xFF becomes "0000FF".
    std::snprintf(buf, sizeof buf, "%06X", unsigned(c & 0xFFFFFFu));
    return buf;
}
}  // namespace

// Needs an earlier init, since scoreBox is null until then and is read here without a check.
void MiniGame_Base::dump(eng::Json& j) const {
    j["game"] = numGame;
    j["label"] = stateLabel();
    j["blnGameOver"] = blnGameOver;
    j["blnFoul"] = blnFoul;
    const art::ScoreBoxMiniArt::Rows& r = scoreBox->mc;
    eng::Json& rows = j["rows"] = eng::Json::array();
    const eng::TextField* fields[][2] = {
        {&r.txtTitle0, &r.txtDesc0}, {&r.txtTitle1, &r.txtDesc1}, {&r.txtTitle2, &r.txtDesc2}};
    for (const auto& f : fields) {
        eng::Json row = eng::Json::object();
        row["title"] = f[0]->text();
        row["text"] = f[1]->text();
        rows.push(std::move(row));
    }
    j["resultLine"]["text"] = r.txtDesc0.text();
    // 0 means that no result line has been written in this game yet, and gives an empty string.
    j["resultLine"]["colour"] = resultColour_ ? hexColour(resultColour_) : std::string();
    j["scoreBox"]["label"] = scoreBox->currentLabel();
    j["btnJump"] = buttonJsonOf(btnJump);
    dumpGame(j);
}
