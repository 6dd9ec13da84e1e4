#pragma once
#include <array>
#include <memory>

#include "art/MiniArt.h"
#include "engine/Timer.h"
#include "minigames/Crt_Mini.h"
#include "minigames/MiniGame_Run.h"

// The hurdle race: after the countdown, a sprint over eight hurdles to the finish line
// against a clock of hundredths; a press before "GO" is a false start.
class MiniGame_2 : public MiniGame_Run {
  public:
    MiniGame_2(GameShell& launcher, MiniHost& ingame, MiniGames& games);
    ~MiniGame_2() override;

    static constexpr int kHurdles = 8;
    static constexpr float kFinishDepth = 69000;
    // The clock's last count: a race that runs so long ends there as a finish, so that
    // it ends at all and still beats the "no best" value of 100000.
    static constexpr long long kClockLimit = 99999;
    static float hurdleDepth(int i) { return 10000 + 7000 * float(i); }

    Crt_Mini2 crtRunner;
    eng::Clip* lineStart = nullptr;
    std::array<std::unique_ptr<art::WallMini2Art>, kHurdles> wallList;
    eng::Timer scoreTimer;

    void gameStart() override;
    void moveJump() override;
    void loopEnter() override;

  protected:
    void initRunner() override { crtRunner.init(*Ingame, *this); }
    void firstEntry() override;
    void placeObjects() override;
    StartRows startRows() const override { return {"RECORD", "0 sec", "SPEED", "0"}; }
    bool pressAccepted() const override;
    void afterPress() override { checkFoul(); }
    void clockControl(bool run) override;
    bool newBest() const override;
    std::string_view storedBestText(char (&buf)[mini_text::kBufferSize]) const override;
    void removeObjects() override;
    void dumpGame(eng::Json& out) const override;

  private:
    void checkFoul();
    void loopWall();
    void judgeHurdle(art::WallMini2Art& hurdle);
    void scoreT();
    // The outcome is fixed by the finish line (or the clock's limit): the clock stops.
    void crossFinish();
};
