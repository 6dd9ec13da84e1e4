#include "minigames/MiniFixture.h"

namespace {

struct HurdleRace : MiniFixture {
    MiniGame_2& race = static_cast<MiniGame_2&>(start(2));
    art::WallMini2Art& hurdle(int i) { return *race.wallList[size_t(i)]; }
};

TEST(HurdleRaceTest, FalseStart) {
    HurdleRace f;
    f.app.tick(30);
    f.key(eng::Key::Left);
    EXPECT_EQ(f.root.run.SP, 20);  // the step is taken
    EXPECT_TRUE(f.race.blnFoul);
    EXPECT_TRUE(f.race.blnGameOver);
    EXPECT_EQ(f.root.miniGames->effTxtRSG->parent(), nullptr);
    EXPECT_EQ(f.root.miniGames->effTxtCongra->shown(), "FOUL");
    EXPECT_TRUE(f.played("disappoint"));
    f.toResult();
    EXPECT_FALSE(f.played("cntGo"));
    EXPECT_EQ(f.root.run.cntMeter, 0);  // the clock never ran
    EXPECT_EQ(f.row(0), "FOUL !!");
    EXPECT_EQ(f.row(1), "-");
    EXPECT_EQ(f.root.run.Score, 0);
}

TEST(HurdleRaceTest, FirstStepAfterGoAndRefusedPresses) {
    HurdleRace f;
    f.toGo();
    f.key(eng::Key::Right);
    EXPECT_EQ(f.root.run.SP, 20);
    EXPECT_FALSE(f.race.blnFoul);
    f.key(eng::Key::Up);
    EXPECT_EQ(f.race.crt.currentLabel(), "JUMP");
    f.app.tick(5);
    f.key(eng::Key::Left);  // in the air: no step, no button animation
    EXPECT_EQ(f.race.btnL->currentFrame(), 1);
}

// A standing hurdle is judged only while it lies strictly between -300 and 0.
TEST(HurdleRaceTest, HurdleJudgedOnlyInItsWindow) {
    for (float after : {0.0f, -1.0f, -299.0f, -300.0f}) {
        SCOPED_TRACE(after);
        HurdleRace f;
        f.toGo();
        f.key(eng::Key::Left);
        f.root.run.SP = 101;  // 100 after the friction of the next tick
        f.hurdle(0).z = after + 100;
        f.app.tick();
        const bool judged = after < 0 && after > -300;
        EXPECT_EQ(f.hurdle(0).currentLabel(), judged ? "OFF" : "ON");
        EXPECT_EQ(f.race.crt.currentLabel(), judged ? "FOUL" : "RUN");
    }
}

TEST(HurdleRaceTest, KnockedOrCleared) {
    HurdleRace f;
    f.toGo();
    f.key(eng::Key::Left);
    f.root.run.SP = 51;
    f.hurdle(0).z = 10;
    f.app.sounds().clear();
    f.app.tick();
    EXPECT_EQ(f.hurdle(0).currentLabel(), "OFF");
    EXPECT_EQ(f.root.run.SP, 0);  // the fall costs the whole speed
    EXPECT_EQ(f.race.touchX, 0);
    EXPECT_TRUE(f.played("crash"));
    EXPECT_TRUE(f.played("disappoint_s"));
    EXPECT_EQ(f.root.miniGames->effTxtCongra->shown(), "OOPS");
    f.key(eng::Key::Left);
    EXPECT_EQ(f.root.run.SP, 0);  // no step until the runner runs again
    f.app.tick(70);
    f.key(eng::Key::Left);
    EXPECT_EQ(f.root.run.SP, 20);

    f.key(eng::Key::Up);
    while (f.race.crt.currentLabel() != "SAFE") f.app.tick();
    f.root.run.SP = 51;
    f.hurdle(1).z = 10;
    f.app.sounds().clear();
    f.app.tick();
    EXPECT_EQ(f.hurdle(1).currentLabel(), "ON");
    EXPECT_TRUE(f.played("waveClear"));
    EXPECT_EQ(f.root.miniGames->effTxtCongra->shown(), "PERFECT");
}

TEST(HurdleRaceTest, FinishAfter875ClockTicks) {
    HurdleRace f;
    f.toGo();
    f.key(eng::Key::Left);
    f.root.run.cntMeter = 874;
    f.race.scoreTimer.onTimer();
    EXPECT_EQ(f.row(1), "8.75 sec");
    f.race.goal->z = 1;
    f.root.run.SP = 20;
    f.race.loopEnter();  // the line reaches the runner: the clock stops there
    EXPECT_TRUE(f.race.blnGameOver);
    EXPECT_FALSE(f.race.scoreTimer.running());
    f.toResult();
    EXPECT_EQ(f.root.run.Score, 875);
    EXPECT_EQ(f.row(1), "8.75 sec");
    EXPECT_EQ(f.row(0), "BEST !!!");  // against the default best of 1000.00 sec
    EXPECT_EQ(f.race.crt.currentLabel(), "READY");
}

// A race nobody runs ends when the clock reaches 999.99 s, still a best.
TEST(HurdleRaceTest, ClockLimitEndsTheRace) {
    HurdleRace f;
    f.toGo();
    f.root.run.cntMeter = MiniGame_2::kClockLimit - 1;
    f.race.scoreTimer.onTimer();
    EXPECT_TRUE(f.race.blnGameOver);
    f.toResult();
    EXPECT_EQ(f.root.run.Score, 99999);
    EXPECT_EQ(f.row(1), "999.99 sec");
    EXPECT_TRUE(f.root.run.blnBestScore);
}

}  // namespace
