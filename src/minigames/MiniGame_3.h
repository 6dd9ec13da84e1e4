#pragma once
#include "art/MiniArt.h"
#include "engine/Timer.h"
#include "minigames/Crt_Mini.h"
#include "minigames/MiniGame_Base.h"

// The jump rope: from "GO" the runner skips by itself for 10 seconds; a press while it
// is in the air passes the rope under it, a press on the ground trips it.
class MiniGame_3 : public MiniGame_Base {
  public:
    MiniGame_3(GameShell& launcher, MiniHost& ingame, MiniGames& games);
    ~MiniGame_3() override;

    static constexpr long long kTime = 1000;  // hundredths of a second

    class BtnRope : public art::MiniButtonArt {
      public:
        BtnRope() : art::MiniButtonArt(Icon::Rope) {}
    };

    Crt_Mini3 crtRunner;
    BtnRope btnRope;           // `btnJump`
    art::GoalMini3Art target;  // `goal`
    eng::Timer scoreTimer;
    int cntCombo = 0;
    int cntTrip = 0;  // trips in this game, for the dump

    void gameStart() override;
    void moveJump();

  protected:
    void initRunner() override { crtRunner.init(*Ingame, *this); }
    void placeObjects() override;
    void placeButtons() override;
    void resetGame() override;
    StartRows startRows() const override { return {"RECORD", "0", "TIME LIMIT", "10:00"}; }
    void hookButtons(bool on) override;
    void keyDw(eng::Key k) override;
    void clockControl(bool run) override;
    bool newBest() const override;
    std::string_view storedBestText(char (&buf)[mini_text::kBufferSize]) const override;
    void removeButtons() override;
    void removeObjects() override;
    void dumpGame(eng::Json& out) const override;

  private:
    void scoreT();
};
