#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "art/HudArt.h"
#include "art/WallArt.h"
#include "characters/CrtCase.h"
#include "characters/RunContext.h"
#include "characters/RunState.h"
#include "core/ComfortOptions.h"
#include "core/NamedOperations.h"
#include "data/Info_Snd.h"
#include "engine/Events.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "lobby/LobbyHost.h"
#include "minigames/MiniHost.h"
#include "run/Sp_Road.h"
#include "run/Steering.h"
#include "shell/IngameRoot.h"
#include "shell/Popup_Confirm.h"
#include "shell/Popup_Privacy.h"

class GameShell;
class Autopilot;
class Lobby;
class Crt_Base;
class Info_Crt;
class Info_Stage;
class Info_Resource;
class Mc_Wall;
class Popup_Continue;
class Popup_Setting;
class Popup_Comfort;
class RunEffects;
class RunFilm;
class MiniGames;
namespace eng {
class Timer;
}

// The in-game root: the tunnel, the runner, the head-up display and the run loop.
class View_Ingame_Controller : public IngameRoot,
                               public ConfirmOwner,
                               public RunContext,
                               public LobbyHost,
                               public MiniHost {
  public:
    explicit View_Ingame_Controller(GameShell& launcher);
    ~View_Ingame_Controller() override;

    // The run's shared fields.
    RunState run;

    // The display tree.
    eng::Container roadCase, ringCase, wallCase, mstCase, bgFar, bgClose;
    CrtCase crtCase;
    art::CrtBasicArt crtBasic;
    eng::Shape crtHitL, crtHitR;
    std::array<std::unique_ptr<Sp_Road>, 10> roadList;
    std::array<std::unique_ptr<Mc_Wall>, 2> wallList;

    // Owned parts of the run.
    std::unique_ptr<Info_Crt> infoCrt;
    std::unique_ptr<Info_Stage> infoStage;
    std::unique_ptr<Info_Resource> infoResource;  // the smoke pool
    std::unique_ptr<RunEffects> effects;          // the run's one-of-a-kind effects
    std::unique_ptr<eng::Timer> skillTimer;
    std::unique_ptr<Lobby> popupLobby;  // the lobby and the result screen
    std::unique_ptr<Popup_Continue> popupContinue;
    std::unique_ptr<Popup_Setting> popupSetting;  // the settings and language screen
    std::unique_ptr<Popup_Comfort> popupComfort;  // the comfort view over the settings view

    // The sports games with their art and the effects only they use.
    std::unique_ptr<MiniGames> miniGames;

    // The head-up display (in the shell's display).
    art::BABoxArt BABox;
    art::ScoreBoxArt scoreBox;
    art::BarSkillArt barSkill;
    art::BtnLRArt btnL, btnR;
    art::BtnPauseArt btnPause;

    Steering steering;

    void init(GameShell& launcher) override;
    void gamePlayOn(bool blnPlayOn) override;
    void loopEnter();
    void loopRoad() override;
    void rotationCrt();
    void resetGame() override;
    void openGuide();
    void clickOkGuide() { gameStart(); }
    void gameStart() override;
    void gameOver() override;
    void gameContinue();
    void gotoResult();
    void bgShakeControl(int cnt = 0) override;
    void skillTimerControl(int getTic) override;
    void effRingControl() override;
    void effTxtMissionSuccessControl(float getY = 360) override;
    // Attaches or detaches the per-tick loop alone (the wave change), input untouched.
    void attachLoop(bool on);
    int waveSetting();
    void wallSetting(Mc_Wall& tar);
    void loopWall();
    void pauseControl(std::string_view strStatus) override;
    std::string_view pauseButtonLabel() const override { return btnPause.currentLabel(); }
    void pauseForBackground() override;
    // The wave change lets the run go on (its frame 90).
    void waveChangeReleased();
    bool continueShown() const override;
    void continueGamePlayOn(bool active) override;
    void resultActivated() override;
    // The settings screen.
    void openSetting(std::string_view view) override;
    bool settingShown() const override;
    void settingBackKey() override;
    // The comfort options in use; a change shows at once on the walls and effects.
    const ComfortOptions& comfort() const { return comfort_; }
    void setComfort(const ComfortOptions& options);
    // The comfort view, over the settings view.
    void openComfort();

    // Input.
    void touchBegin(const eng::TouchEvent& e);
    void touchEnd(const eng::TouchEvent& e);
    void mouseDown(float x, float y);
    void mouseUp();
    void keyDown(eng::Key k);
    void keyUp(eng::Key k);
    void moveSkill();
    void smokeControl() override;

    Popup_Confirm& popupConfirm() override { return popupConfirm_; }
    Popup_Privacy& popupPrivacy() override { return popupPrivacy_; }
    Info_Snd& infoSnd() override { return infoSnd_; }
    GameShell& launcher() { return Launcher; }
    // What the runners, their walls and the roster reach of the run.
    RunState& runState() override { return run; }
    CrtCase& runnerCase() override { return crtCase; }
    void showSkillBar(std::string_view label) override { barSkill.gotoAndStop(label); }
    void turnRoad(float degrees) override { roadCase.rotation += degrees; }
    eng::Random& random() override;
    void devRun(int slot) override;
    void useCrtSlot(int slot) override;
    void setAutopilot(bool on) override;
    void dump(eng::Json& out) const override;
    void infoCrtInit() override;
    double gameScore() const override { return run.Score; }

    // The sports games (View_Ingame_Controller_Mini.cpp).
    void minigamePause(std::string_view nmView) override;
    void pauseKey() override;
    void retryKey() override;
    bool takesArrowKeys() const override;
    std::string_view defaultButton() const override;
    void devMini(int numGame) override;
    void setMiniAutopilot(bool on) override;

    // One tick of the steering rules: the runner's angle swings towards the side held
    // (0 none, 1 left, 2 right) or back to rest, and the tunnel's spin follows.
    static void steeringStep(int side, double& angle, double& spin);

    // The zone a press at (x, y) falls in.
    enum class Zone { None, Left, Right, Skill };
    static Zone zoneAt(float x, float y);

    void btnPauseDw(float x, float y);  // relative to the button's origin
    int rangeShake() const { return rangeShake_; }

    // The lobby and the result screen.
    void openLobby();
    void lobbyHud() override;
    void lobbyToRun() override;
    void showResult() override;
    // The lobby's entry into a sports game, and its way back out of one.
    void miniGameStart(int numGame) override;
    void miniGameRemove(int numGame) override;
    void resultBackKey() override;
    void languageChanged() override;
    void resultSubmitCom() override;
    void resultACHCom() override;
    void coverRestarted() override;

    // What the lobby and the sports games reach the root by (View_Ingame_Controller_Lobby.cpp,
    // View_Ingame_Controller_Mini.cpp).
    eng::Container& display() override { return *this; }
    Info_Crt& roster() override;
    art::ScoreBoxArt& scoreBoxHud() override { return scoreBox; }
    art::BABoxArt& batteryBoxHud() override { return BABox; }
    void hideSteeringButtons() override;
    eng::Container& objectLayer() override { return wallCase; }
    art::BtnPauseArt& pauseButton() override { return btnPause; }
    art::EffLight& effLight() override;
    void dressTunnel(eng::DisplayObject& bg, const MiniHost::RingList& rings) override;
    void hideWalls() override;
    void placeRunner(eng::Clip& runner) override;
    void miniHud() override;

  private:
    // Where a run ends until the result screen exists: a developer run starts over.
    void resultStandIn();
    void buildMinigames();
    void dumpMini(eng::Json& out) const;
    void buildTunnel();
    void testWall(Mc_Wall& wall);
    void pickBattery(art::BatteryItemArt& item, Crt_Base& runner);
    void showGauge();
    void showMetres(long long metres);
    void skillTimerTick();
    void shakeStep();
    void stopShake();
    void placeHud();
    void steer();
    void pressLeft();
    void pressRight();
    void steeringReleased();
    void attachInput(bool on);
    void resetSteering();

    GameShell& Launcher;
    Info_Snd infoSnd_;
    Popup_Confirm popupConfirm_;
    Popup_Privacy popupPrivacy_;

    eng::ListenerId loopListener_ = -1;
    eng::ListenerId touchBeginListener_ = -1, touchEndListener_ = -1;
    eng::ListenerId mouseDownListener_ = -1, mouseUpListener_ = -1;
    eng::ListenerId keyDownListener_ = -1, keyUpListener_ = -1;
    eng::ListenerId shakeListener_ = -1;
    bool blnMissionStart_ = false;
    bool pauseEnabled_ = false;
    bool pauseOnRelease_ = false;  // the application went to the background in a wave change
    bool devRun_ = false;
    bool restartOnActivate_ = false;  // a developer run's restart came due in the background
    int angleShake_ = 0;
    int rangeShake_ = 0;
    std::array<std::string_view, 5> waveTexts_;
    std::unique_ptr<eng::Timer> restartTimer_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<RunFilm> film_;  // what the desktop's video panel shows
    int devMini_ = 0;
    ComfortOptions comfort_;
    void buildLobby();
};
