#pragma once
#include "art/MiniArt.h"
#include "minigames/Crt_Mini.h"
#include "minigames/MiniGame_Run.h"

// The long jump: a run-up by alternating steps to the take-off board, a jump judged by
// the board's zones at the runner's point, and a flight until the speed is spent.
class MiniGame_1 : public MiniGame_Run {
  public:
    MiniGame_1(GameShell& launcher, MiniHost& ingame, MiniGames& games);
    ~MiniGame_1() override;

    static constexpr float kBoardDepth = 20000;
    static constexpr long long kTakeOff = 695;     // the flight starts 695 - the board's depth
    static constexpr double kMissionScore = 4000;  // 40.00 m feeds the mission of slot 12

    Crt_Mini1 crtRunner;
    art::GoalMini1Art board;  // `goal`

    void gameStart() override {}
    void moveJump() override;
    void loopEnter() override;
    void loopRoad();
    // Where the runner's point falls on the board now: foul zone, perfect zone.
    bool pointInHit() const;
    bool pointInSafe() const;

  protected:
    void initRunner() override { crtRunner.init(*Ingame, *this); }
    void placeObjects() override;
    StartRows startRows() const override { return {"RECORD", "0 m", "SPEED", "0"}; }
    bool hasCountdown() const override { return false; }
    bool pressAccepted() const override;
    bool newBest() const override;
    std::string_view storedBestText(char (&buf)[mini_text::kBufferSize]) const override;
    std::string_view plainResultSound() const override;
    void afterResultSound() override;
    void removeObjects() override;
    void dumpGame(eng::Json& out) const override;

  private:
    void loopWall();
    void scoreControl();
    eng::Vec2 runnerPoint() const;
};
