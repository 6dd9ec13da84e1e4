#include "run/View_Ingame_Controller.h"

#include <cmath>
#include <cstring>

#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "characters/Mc_Wall.h"
#include "core/Economy.h"
#include "engine/Timer.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyStore.h"
#include "look/ButtonJson.h"
#include "minigames/MiniGames.h"
#include "run/Autopilot.h"
#include "run/Info_Resource.h"
#include "run/Info_Stage.h"
#include "run/Popup_Comfort.h"
#include "run/Popup_Continue.h"
#include "run/Popup_Setting.h"
#include "run/RunEffects.h"
#include "run/RunFilm.h"
#include "shell/GameShell.h"

View_Ingame_Controller::View_Ingame_Controller(GameShell& launcher)
    : Launcher(launcher),
      infoSnd_(launcher.platform().sound()),
      popupConfirm_(launcher),
      popupPrivacy_(launcher) {
    name = "Ingame";
    crtBasic.gotoAndStop(1);
    crtCase.addChild(crtBasic);
    buildTunnel();
    addChild(roadCase);
    addChild(crtCase);
    for (eng::Shape* hit : {&crtHitL, &crtHitR}) {
        hit->circle(eng::Color::rgb(0xffffff, 0), 0, 0, 4, 8);
        addChild(*hit);
    }
    for (auto& wall : wallList) {
        wall = std::make_unique<Mc_Wall>(*this);
        wall->visible = false;
        wallCase.addChild(*wall);
    }
    placeHud();
    rotationCrt();
    infoCrt = std::make_unique<Info_Crt>(launcher, *this);
    infoStage = std::make_unique<Info_Stage>(launcher, *this);
    infoResource = std::make_unique<Info_Resource>(*this);
    effects = std::make_unique<RunEffects>(launcher, *this);
    skillTimer = std::make_unique<eng::Timer>(launcher.platform().stage().timers(), 100);
    skillTimer->onTimer = [this] { skillTimerTick(); };
    restartTimer_ = std::make_unique<eng::Timer>(launcher.platform().stage().timers(), 1000, 1);
    restartTimer_->onComplete = [this] {
        // Nothing runs in the background: the next run waits for the activate.
        if (Launcher.appActive())
            gameStart();
        else
            restartOnActivate_ = true;
    };
    popupContinue = std::make_unique<Popup_Continue>(launcher);
    popupSetting = std::make_unique<Popup_Setting>(launcher);
    popupComfort = std::make_unique<Popup_Comfort>(launcher, *this);
    operations_.add("clickOkGuide", [this] { clickOkGuide(); });
    btnPause.onPress = [this](const eng::PointerEvent& e) { btnPauseDw(e.x - 660, e.y - 80); };
    waveTexts_ = {"WAVE 1", "WAVE 2", "WAVE 3", "WAVE 4", "INFINITE"};
    buildLobby();
    buildMinigames();
    film_ = std::make_unique<RunFilm>(launcher);
    Launcher.infoVungle().setFilm(film_.get());
    setComfort(ComfortOptions::fromSettings(launcher.context().settings));
}

View_Ingame_Controller::~View_Ingame_Controller() {
    Launcher.infoVungle().setFilm(nullptr);
    gamePlayOn(false);
    stopShake();
    for (eng::DisplayObject* o : std::initializer_list<eng::DisplayObject*>{
             &BABox, &scoreBox, &barSkill, &btnL, &btnR, &btnPause, &popupConfirm_, &popupPrivacy_})
        if (o->parent()) o->parent()->removeChild(*o);
    popupContinue.reset();
    popupComfort.reset();
    popupSetting.reset();
}

void View_Ingame_Controller::buildTunnel() {
    roadCase.x = 360;
    roadCase.y = 640;
    roadCase.rotation = 0;
    mstCase.z = 10000;
    for (eng::Container* c : {&bgFar, &mstCase, &ringCase, &wallCase, &bgClose})
        roadCase.addChild(*c);
    // Ring 9 is added first, so ring 0 is drawn in front; the stage art fills them.
    for (int i = 9; i >= 0; --i) {
        roadList[i] = std::make_unique<Sp_Road>();
        // Rings start 1200 apart, ring 0 at -800 and ring 9 at 10000. Ring 0 thus stands right at
        // loopRoad's recycling limit and is the first to go to the back.
        roadList[i]->z = float(i * 1200 - 800);
        ringCase.addChild(*roadList[i]);
    }
}

void View_Ingame_Controller::placeHud() {
    BABox.x = 360;
    BABox.y = 170;
    scoreBox.x = 360;
    scoreBox.y = 280;
    barSkill.x = 280;
    barSkill.y = 1070;
    barSkill.visible = false;
    btnL.x = 130;
    btnL.y = 1100;
    btnR.x = 590;
    btnR.y = 1100;
    btnR.scaleX = -1;
    btnL.visible = btnR.visible = false;
    btnPause.x = 660;
    btnPause.y = 80;
    btnPause.visible = false;
    btnL.gotoAndStop("OFF");
    btnR.gotoAndStop("OFF");
    btnPause.gotoAndStop("OFF");
    barSkill.gotoAndStop("FALSE");
}

void View_Ingame_Controller::init(GameShell&) {
    for (eng::DisplayObject* o : std::initializer_list<eng::DisplayObject*>{
             &BABox, &scoreBox, &barSkill, &btnL, &btnR, &btnPause})
        Launcher.display().addChild(*o);
    BABox.txtBox.setText(GameShell::formatMoney(Launcher.infoUserData().Battery));
    infoCrt->selectSetting(infoCrt->NumUseCrt);
    if (!devRun_ && devMini_ == 0) openLobby();
}

void View_Ingame_Controller::resetSteering() {
    steering = {};
}

void View_Ingame_Controller::resetGame() {
    resetSteering();
    run.angleCrt = 0;
    run.SPMax = 60;
    run.SP = 30;
    run.cntWave = 1;
    run.cntMeter = 0;
    run.Score = 0;
    run.blnBestScore = false;
    run.cntSkill = 0;
    run.blnSkillOn = false;
    run.missionMeter = 0;
    blnMissionStart_ = false;
    run.numMissionClear = 0;
    run.blnGameStop = false;
    run.blnUseContinue = false;
    pauseOnRelease_ = false;
    // A countdown left from the last run must not end a skill of the next one.
    skillTimer->reset();
    rotationCrt();
    roadCase.rotation = 0;
    for (auto& wall : wallList) {
        wall->visible = false;
        wall->blnHit = false;
        if (wall->blnMissionCrt && run.missionCrt) {
            run.missionCrt->gotoAndStop(1);
            wall->removeChild(*run.missionCrt);
        }
        wall->blnMissionCrt = false;
    }
    if (run.missionCrt) {
        run.missionCrt->x = run.missionCrt->y = run.missionCrt->rotation = 0;
        run.missionCrt->gotoAndStop(1);
    }
    infoStage->stageSetting(1);
    showMetres(Launcher.infoUserData().Score_0);
    scoreBox.txtWave.setText("BEST SCORE");
    barSkill.gotoAndStop("FALSE");
    barSkill.mcGraph.x = 0;
    barSkill.txtBox.setText("0%");
    btnPause.gotoAndStop("OFF");
}

void View_Ingame_Controller::infoCrtInit() {
    infoCrt->init(Launcher, *this);
}

void View_Ingame_Controller::devRun(int slot) {
    // Set before init, which would otherwise open the lobby.
    devRun_ = true;
    init(Launcher);
    infoCrt->NumUseCrt = slot;
    infoCrt->selectSetting(slot);
    gameStart();
}

void View_Ingame_Controller::useCrtSlot(int slot) {
    // Only records the slot; the character is selected when init passes NumUseCrt to
    // selectSetting.
    infoCrt->NumUseCrt = slot;
}

void View_Ingame_Controller::setAutopilot(bool on) {
    if (!autopilot_) autopilot_ = std::make_unique<Autopilot>(*this);
    autopilot_->attach(on);
    Launcher.botPlays(on);
}

void View_Ingame_Controller::gameStart() {
    restartTimer_->reset();  // a run started by other means replaces the pending one
    restartOnActivate_ = false;
    Launcher.gameStarted(0, crtCase.NumCrt);
    resetGame();
    if (crtCase.Crt) crtCase.Crt->init(*this);
    infoCrt->tarCrtSetting();
    run.missionMeter = Launcher.gameMissionMeter(run.missionMeter);
    if (crtCase.numChildren() == 1) {
        // The battery flash sits above the runner and turns with it.
        effects->effGetBA.x = 0;
        effects->effGetBA.y = -200;
        crtCase.addChild(effects->effGetBA);
    }
    barSkill.visible = btnPause.visible = true;
    BABox.y = 80;
    scoreBox.y = 190;
    btnL.visible = btnR.visible = true;
    for (int i = 0; i < 2; ++i) {
        Mc_Wall& wall = *wallList[i];
        wallSetting(wall);
        wall.z = float(i * 10000 + 40000);
        wall.visible = true;
    }
    wallCase.addChildAt(*wallList[1], 0);  // the farther wall is drawn behind
    rotationCrt();
    effects->guideOn();
    if (eng::Clip* monster = infoStage->monster()) monster->gotoAndPlay("IN");
    gamePlayOn(true);
    pauseEnabled_ = true;
    Launcher.setNmView("Ingame");
    infoSnd_.effect("gameStart");
    if (devRun_) infoSnd_.bgmIngameControl(true);
}

// The last argument is the name under which the constructor added the operation to operations_, so
// the two strings have to stay identical.
void View_Ingame_Controller::openGuide() {
    Launcher.confirmControl(*this, "ALERT", "DO NOT EAT", Launcher.languageText("Lobby", "Desc_9"),
                            "clickOkGuide");
}

void View_Ingame_Controller::gameOver() {
    pauseEnabled_ = false;
    btnPause.visible = false;
    crtCase.addChild(effects->effBoom);
    effects->effBoom.init(0, -100);
    // The run's pickups are kept even if the game dies before the result stores them;
    // nothing waits on this store, so the fall and the offer go on unchanged.
    Launcher.infoSQL().SQLUPDATEQuietControl(Info_SQL::Column::Battery,
                                             Launcher.infoUserData().Battery);
    if (!run.blnUseContinue && Launcher.infoUserData().Battery >= economy::kContinuePrice) {
        run.blnUseContinue = true;
        Launcher.display().addChild(*popupContinue);
        popupContinue->init(Launcher, *this);
    } else {
        gotoResult();
    }
}

void View_Ingame_Controller::gameContinue() {
    if (infoSnd_.blnBgmOn) infoSnd_.bgmIngameControl(true);
    infoSnd_.effect("waveClear");
    for (auto& wall : wallList) {
        wall->blnHit = true;
        wall->gotoAndPlay("BREAK");
        wall->mcItem.mc.gotoAndPlay("GET");
    }
    effRingControl();
    bgShakeControl(24);
    run.SP = 30;
    run.HP = 1;
    resetSteering();
    gamePlayOn(true);
    pauseEnabled_ = true;
    btnPause.visible = true;
    if (crtCase.Crt) crtCase.Crt->gotoAndPlay("RUN");
}

void View_Ingame_Controller::gotoResult() {
    barSkill.visible = false;
    BABox.y = 170;
    scoreBox.y = 280;
    btnL.visible = btnR.visible = false;
    if (run.Score > Launcher.infoUserData().Score_0) run.blnBestScore = true;
    Launcher.gameEnded(run.Score);
    resultStandIn();
}

void View_Ingame_Controller::resultStandIn() {
    Launcher.setNmView("Result");
    if (devRun_) {
        LobbyStore store(Launcher);
        store.storeBattery();
        if (run.blnBestScore) store.storeBestScore(static_cast<long long>(run.Score));
        restartTimer_->reset();
        restartTimer_->start();
    } else {
        showResult();
    }
}

void View_Ingame_Controller::btnPauseDw(float x, float y) {
    if (!pauseEnabled_ || run.HP == 0) return;
    if (btnPause.currentLabel() == "OFF" && x > -45 && x < 45 && y > -45 && y < 45) {
        infoSnd_.effect("turn");
        pauseControl("OFF");
    } else if (btnPause.currentLabel() == "ON" && x > -450 && x < -150 && y > 430 && y < 730) {
        infoSnd_.effect("turn");
        pauseControl("ON");
    }
}

void View_Ingame_Controller::bgShakeControl(int cnt) {
    if (run.blnBgShake) {
        rangeShake_ += cnt;
        return;
    }
    run.blnBgShake = true;
    angleShake_ = 0;
    rangeShake_ = 8 + cnt;
    shakeListener_ = Launcher.platform().stage().onTick.add([this] { shakeStep(); });
}

void View_Ingame_Controller::shakeStep() {
    // Without shake the shake still runs its course, so everything else keeps its timing.
    if (comfort_.shake) y += float(rangeShake_ * std::sin(double(angleShake_)));
    angleShake_ += 4;
    if (--rangeShake_ <= 0) stopShake();
}

void View_Ingame_Controller::stopShake() {
    Launcher.platform().stage().onTick.remove(shakeListener_);
    y = 0;
    run.blnBgShake = false;
}

void View_Ingame_Controller::skillTimerControl(int getTic) {
    run.ticSkill = 10 / getTic;
    skillTimer->reset();
    skillTimer->start();
}

void View_Ingame_Controller::skillTimerTick() {
    if (run.blnGameStop) return;
    run.cntSkill -= run.ticSkill;
    if (run.cntSkill <= 0) {
        skillTimer->reset();
        run.cntSkill = 0;
        if (crtCase.Crt && crtCase.Crt->currentLabel() != "DEATH") crtCase.Crt->skillOffControl();
    }
    showGauge();
}

void View_Ingame_Controller::showGauge() {
    barSkill.mcGraph.x = float(std::lround(run.cntSkill / 0.625));
    char buf[8];
    const int n = std::snprintf(buf, sizeof buf, "%d%%", run.cntSkill);
    barSkill.txtBox.setText(std::string_view(buf, size_t(n)));
}

void View_Ingame_Controller::effRingControl() {
    effects->effRingControl();
}

void View_Ingame_Controller::effTxtMissionSuccessControl(float getY) {
    effects->effTxtMissionSuccessControl(getY);
}

// The id check allows one listener at most; a second would run loopEnter twice per tick and double
// both speed and metres. It depends on the id being negative again after a removal, or the loop
// could not be attached a second time.
void View_Ingame_Controller::attachLoop(bool on) {
    eng::Stage& stage = Launcher.platform().stage();
    if (on && loopListener_ < 0)
        loopListener_ = stage.onTick.add([this] { loopEnter(); });
    else if (!on)
        stage.onTick.remove(loopListener_);
}

void View_Ingame_Controller::gamePlayOn(bool on) {
    attachInput(on);
    run.blnGameStop = !on;
    attachLoop(on);
    if (!on) {
        btnL.gotoAndStop("OFF");
        btnR.gotoAndStop("OFF");
    }
}

void View_Ingame_Controller::attachInput(bool on) {
    eng::Stage& stage = Launcher.platform().stage();
    if (on) {
        // The key listener's id stands for the whole set, because it is attached on touch and
        // mouse platforms alike. A repeated call therefore adds no duplicates.
        if (keyDownListener_ >= 0) return;
        if (stage.touchCapable) {
            touchBeginListener_ =
                stage.onTouchBegin.add([this](const eng::TouchEvent& e) { touchBegin(e); });
            touchEndListener_ =
                stage.onTouchEnd.add([this](const eng::TouchEvent& e) { touchEnd(e); });
        } else {
            mouseDownListener_ =
                stage.onMouseDown.add([this](float x, float y) { mouseDown(x, y); });
            mouseUpListener_ = stage.onMouseUp.add([this](float, float) { mouseUp(); });
        }
        // Arrow keys steer on every platform that has them.
        keyDownListener_ = stage.onKeyDown.add([this](eng::Key k) { keyDown(k); });
        keyUpListener_ = stage.onKeyUp.add([this](eng::Key k) { keyUp(k); });
    } else {
        stage.onTouchBegin.remove(touchBeginListener_);
        stage.onTouchEnd.remove(touchEndListener_);
        stage.onMouseDown.remove(mouseDownListener_);
        stage.onMouseUp.remove(mouseUpListener_);
        stage.onKeyDown.remove(keyDownListener_);
        stage.onKeyUp.remove(keyUpListener_);
    }
}

void View_Ingame_Controller::loopEnter() {
    if (!run.blnSkillOn && run.SP < run.SPMax) ++run.SP;
    roadCase.rotation = float(roadCase.rotation + steering.arRoad);
    loopRoad();
    loopWall();
    steer();
    if (run.blnSkillOn && crtCase.Crt) crtCase.Crt->skillControl();
    ++run.cntMeter;
    showMetres(run.cntMeter);
    run.Score = run.cntMeter;
}

// "1,234 m", formatted without allocating: it changes every tick.
void View_Ingame_Controller::showMetres(long long metres) {
    char text[40];
    const size_t n = GameShell::formatMoneyInto(metres, text);
    std::memcpy(text + n, " m", 2);
    scoreBox.txtScore.setText(std::string_view(text, n + 2));
}

void View_Ingame_Controller::loopRoad() {
    for (int i = 9; i >= 0; --i) {
        Sp_Road& ring = *roadList[i];
        ring.z -= float(run.SP);
        if (ring.z <= -800) {
            // Rings above have moved this tick already, rings below have not.
            ring.z = (i > 0 ? roadList[i - 1]->z : roadList[9]->z) + 1200;
            ringCase.addChildAt(ring, 0);
        }
    }
}

void View_Ingame_Controller::smokeControl() {
    infoResource->smokeControl();
}

eng::Random& View_Ingame_Controller::random() {
    return Launcher.random();
}

void View_Ingame_Controller::pauseForBackground() {
    // A wave change holds the run itself; the pause waits until it lets go.
    if (run.HP != 0 && run.blnGameStop && btnPause.currentLabel() == "OFF" &&
        effects->wrTransBg.parent())
        pauseOnRelease_ = true;
    else
        pauseControl("OFF");
}

void View_Ingame_Controller::waveChangeReleased() {
    run.blnGameStop = false;
    attachLoop(true);
    if (crtCase.Crt) crtCase.Crt->play();
    if (pauseOnRelease_) {
        pauseOnRelease_ = false;
        pauseControl("OFF");
    }
}

void View_Ingame_Controller::resultActivated() {
    if (!restartOnActivate_) return;
    restartOnActivate_ = false;
    gameStart();
}

bool View_Ingame_Controller::continueShown() const {
    return popupContinue->blnUse;
}

void View_Ingame_Controller::continueGamePlayOn(bool active) {
    popupContinue->focusChanged(active);
}

void View_Ingame_Controller::pauseControl(std::string_view strStatus) {
    if (run.HP == 0) return;
    if (strStatus == "OFF" && !run.blnGameStop) {
        if (crtCase.Crt) crtCase.Crt->stop();
        gamePlayOn(false);
        btnPause.gotoAndStop("ON");
        effects->popupGuide.setShaded(true);
    } else if (strStatus == "ON" && run.blnGameStop) {
        if (crtCase.Crt) crtCase.Crt->play();
        gamePlayOn(true);
        btnPause.gotoAndStop("OFF");
        effects->popupGuide.setShaded(false);
    }
}

namespace {
eng::Json slotJson(const TouchSlot& s) {
    eng::Json j = eng::Json::object();
    j["NumID"] = s.NumID;
    j["StrValue"] = s.StrValue;
    return j;
}
}  // namespace

void View_Ingame_Controller::dump(eng::Json& j) const {
    j["SP"] = run.SP;
    j["SPMax"] = run.SPMax;
    j["HP"] = run.HP;
    j["cntMeter"] = run.cntMeter;
    j["Score"] = run.Score;
    j["cntWave"] = run.cntWave;
    j["blnGameStop"] = run.blnGameStop;
    j["touchX"] = steering.touchX;
    j["blnMoveDwL"] = steering.blnMoveDwL;
    j["blnMoveDwR"] = steering.blnMoveDwR;
    j["angleCrt"] = run.angleCrt;
    j["arRoad"] = steering.arRoad;
    j["roadRotation"] = double(roadCase.rotation);
    eng::Json& rings = j["rings"] = eng::Json::array();
    for (const auto& r : roadList) rings.push(double(r->z));
    j["TP1"] = slotJson(steering.TP1);
    j["TP2"] = slotJson(steering.TP2);
    // The steering buttons take their touches from the stage's listeners, not a hook.
    const bool steers = keyDownListener_ >= 0;
    j["btnL"] = buttonJson(btnL, btnL.currentLabel(), true);
    j["btnL"]["live"] = shownOnTree(btnL) && steers && !steering.blnMoveDwL;
    j["btnR"] = buttonJson(btnR, btnR.currentLabel(), true);
    j["btnR"]["live"] = shownOnTree(btnR) && steers && !steering.blnMoveDwR;
    j["btnPause"] =
        buttonJson(btnPause, btnPause.currentLabel(), pauseEnabled_ && run.HP != 0,
                   btnPause.pressZone.visible ? &btnPause.pressZone : &btnPause.resumeZone);
    j["scoreBox"]["txtScore"] = scoreBox.txtScore.text();
    j["scoreBox"]["txtWave"] = scoreBox.txtWave.text();
    j["BABox"]["txtBox"] = BABox.txtBox.text();
    j["barSkill"]["label"] = barSkill.currentLabel();
    j["barSkill"]["txtBox"] = barSkill.txtBox.text();
    j["cntSkill"] = run.cntSkill;
    j["blnSkillOn"] = run.blnSkillOn;
    j["ticSkill"] = run.ticSkill;
    j["blnUseContinue"] = run.blnUseContinue;
    j["blnBestScore"] = run.blnBestScore;
    j["blnBgShake"] = run.blnBgShake;
    j["rangeShake"] = rangeShake_;
    j["layerY"] = double(y);
    j["numMissionClear"] = run.numMissionClear;
    j["missionMeter"] = run.missionMeter;
    eng::Json& crt = j["crt"];
    crt["NumCrt"] = crtCase.NumCrt;
    crt["currentLabel"] = crtCase.Crt ? crtCase.Crt->currentLabel() : "";
    crt["currentFrame"] = crtCase.Crt ? crtCase.Crt->currentFrame() : 0;
    crt["blnGraph"] = crtCase.Crt ? crtCase.Crt->blnGraph : false;
    crt["ticGraph"] = crtCase.Crt ? crtCase.Crt->ticGraph : 0;
    crt["ticBA"] = crtCase.Crt ? crtCase.Crt->ticBA : 0;
    eng::Json& walls = j["walls"] = eng::Json::array();
    for (const auto& w : wallList) {
        eng::Json wj = eng::Json::object();
        wj["z"] = double(w->z);
        wj["rotation"] = double(w->rotation);
        wj["pattern"] = w->pattern();
        wj["layout"] = w->mcItem.currentFrame();
        wj["cntRo"] = w->cntRo;
        wj["visible"] = w->visible;
        wj["blnHit"] = w->blnHit;
        wj["blnMissionCrt"] = w->blnMissionCrt;
        wj["item"] = w->mcItem.mc.currentLabel();
        walls.push(std::move(wj));
    }
    j["stage"] = infoStage->shownStage();
    popupLobby->dump(j["popupLobby"]);
    popupContinue->dump(j);
    popupSetting->dump(j["popupSetting"]);
    // Only while the settings view or the comfort view is up: the dumps of every other
    // screen stay as they were.
    if (popupComfort->blnUse || (popupSetting->blnUse && popupSetting->settingElementsShown()))
        popupComfort->dump(j["popupComfort"]);
    dumpMini(j);
}

extern "C" IngameRoot* zorvane_create_ingame(GameShell& launcher) {
    return new View_Ingame_Controller(launcher);
}
