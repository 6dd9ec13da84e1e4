#pragma once
#include <functional>
#include <string_view>

#include "core/NamedOperations.h"
#include "engine/Events.h"
#include "engine/Json.h"
#include "engine/Stage.h"
#include "minigames/MiniStageArt.h"
#include "minigames/MiniText.h"

class GameShell;
class MiniHost;
class MiniGames;
class ScoreBox_Mini;
namespace art {
class MiniButtonArt;
}

// The frame the three sports games share: entry, transition, guide, start, controls,
// pause, the finish with its result line and the hand-over to the result screen. Each
// game is created once with the in-game root and reused on every entry.
class MiniGame_Base : public ConfirmOwner {
  public:
    // Where a game is in its life, for the dump and the bots.
    enum class Phase { None, Entering, Guide, Playing, Finishing, Result };

    MiniGame_Base(GameShell& launcher, MiniHost& ingame, MiniGames& games, int numGame,
                  eng::Clip& runner);
    ~MiniGame_Base() override;

    GameShell* Launcher = nullptr;
    MiniHost* Ingame = nullptr;
    MiniGames* Games = nullptr;  // the owner, with the art and the effects
    eng::DisplayObject* bgFar = nullptr;
    MiniStageArt::RingList* ringList = nullptr;
    ScoreBox_Mini* scoreBox = nullptr;
    eng::Clip& crt;
    eng::DisplayObject* goal = nullptr;
    art::MiniButtonArt* btnJump = nullptr;
    bool blnGameOver = false;  // the outcome is fixed: the controls stay off
    bool blnFoul = false;
    const int numGame;

    void init(GameShell& getLauncher, MiniHost& getIngame);
    void viewSetting();
    void openGuide();
    void clickOkGuide();
    // Games 2 and 3: "GO" of the countdown starts the clock.
    virtual void gameStart() = 0;
    virtual void gamePlayOn(bool blnPlayOn);
    void pauseControl(std::string_view strStatus);
    // A press on the pause button, relative to its origin.
    void btnPauseDw(float x, float y);
    void finishControl();
    void resultControl();
    void removeControl();

    Phase phase() const { return phase_; }
    // The controls (buttons and arrow keys) are on.
    bool controlsOn() const { return controlsOn_; }
    std::string_view stateLabel() const;
    bool countdownRuns() const;
    void dump(eng::Json& out) const;

  protected:
    struct StartRows {
        std::string_view title1, desc1, title2, desc2;
    };
    // The game's own part of each step.
    virtual void firstEntry() {}
    virtual void placeObjects() = 0;
    virtual void placeButtons() = 0;
    // The runner's init: it keeps the root and the game, and plays "READY".
    virtual void initRunner() = 0;
    virtual void resetGame() {}
    virtual StartRows startRows() const = 0;
    virtual bool hasCountdown() const { return true; }
    virtual void hookButtons(bool on) = 0;
    virtual void keyDw(eng::Key k) = 0;
    // Stops the clock (games 2 and 3), or starts it again.
    virtual void clockControl(bool /*run*/) {}
    virtual bool newBest() const = 0;
    virtual std::string_view storedBestText(char (&buf)[mini_text::kBufferSize]) const = 0;
    // The sound when the result is neither a foul nor a new best.
    virtual std::string_view plainResultSound() const { return "clap"; }
    virtual void afterResultSound() {}
    virtual void removeButtons() = 0;
    virtual void removeObjects() = 0;
    virtual void dumpGame(eng::Json& out) const = 0;

    // Attaches or detaches every control (buttons and arrow keys) exactly once.
    void btnControl(bool on);
    eng::Json buttonJsonOf(const art::MiniButtonArt* button) const;
    void sound(std::string_view name) const;
    void judgement(std::string_view label);
    eng::Stage& stage() const;
    // The texts of the score box that change during play, without allocating.
    void showRow(int row, std::string_view text);
    char text_[mini_text::kBufferSize] = {};

  private:
    void hookPause(bool on);
    void writeResultLine();

    Phase phase_ = Phase::None;
    bool created_ = false;
    bool pauseHooked_ = false;
    bool controlsOn_ = false;
    eng::ListenerId keyListener_ = -1;
    std::function<void(const eng::PointerEvent&)> runPauseHandler_;
    uint32_t resultColour_ = 0;
};
