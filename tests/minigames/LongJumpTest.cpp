#include <climits>

#include "minigames/MiniFixture.h"
#include "services/Info_GoogleGame.h"

namespace {

struct LongJump : MiniFixture {
    MiniGame_1& jump = static_cast<MiniGame_1&>(start(1));
    // A run-up that leaves the given speed.
    void runUpTo(int sp) {
        key(eng::Key::Left);
        root.run.SP = sp;
    }
    void toEnd() { toResult(); }
};

// At 15 and with the board at a known depth: the runner's point (360, 960) falls in the
// board's foul zone, its perfect zone or neither.
TEST(LongJumpTest, TakeOffsAtAKnownSpeed) {
    struct Case {
        float depth;
        bool foul;
        int flightSpeed;
        const char* judgement;
        const char* sound;
    };
    const Case cases[] = {
        {20, true, 15, "FOUL", "disappoint_s"},
        {200, false, 45, "PERFECT", "waveClear"},
        {600, false, 38, "OOPS", nullptr},  // 37.5, halves upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judgement);
        LongJump f;
        f.runUpTo(15);
        f.jump.board.z = c.depth;
        EXPECT_EQ(f.jump.pointInHit(), c.foul);
        f.app.sounds().clear();
        f.key(eng::Key::Up);
        EXPECT_TRUE(f.jump.blnGameOver);
        EXPECT_EQ(f.jump.blnFoul, c.foul);
        EXPECT_EQ(f.root.run.SP, c.flightSpeed);
        EXPECT_EQ(f.root.run.cntMeter, 695 - (long long)c.depth);
        EXPECT_EQ(f.root.miniGames->effTxtCongra->shown(), c.judgement);
        EXPECT_EQ(f.jump.crt.currentLabel(), "JUMP");
        if (c.sound) {
            EXPECT_TRUE(f.played(c.sound));
        }
        f.key(eng::Key::Left);  // the controls are off after the jump
        EXPECT_EQ(f.root.run.SP, c.flightSpeed);
        f.toEnd();
        EXPECT_EQ(f.row(0), c.foul ? "FOUL !!" : "BEST !!!");
        EXPECT_EQ(f.root.run.Score, c.foul ? 0 : double(f.root.run.cntMeter / 10));
    }
}

TEST(LongJumpTest, JumpBeforeTheFirstStep) {
    LongJump f;
    f.key(eng::Key::Up);
    EXPECT_EQ(f.root.run.cntMeter, -19305);
    f.app.sounds().clear();
    f.toEnd();
    EXPECT_EQ(f.root.run.Score, -1930);
    EXPECT_EQ(f.row(1), "-19.30 m");
    EXPECT_EQ(f.row(0), "0.00 m");  // "YOUR BEST" with no best yet
    EXPECT_FALSE(f.root.run.blnBestScore);
    EXPECT_TRUE(f.played("disappoint"));
}

TEST(LongJumpTest, RunningPastTheBoardJumpsFromWhereItIs) {
    LongJump f;
    f.runUpTo(15);
    f.jump.board.z = 4;  // friction leaves 14: the board ends at -10
    f.app.tick();
    EXPECT_TRUE(f.jump.blnGameOver);
    EXPECT_EQ(f.root.run.cntMeter, 705);
    EXPECT_FLOAT_EQ(f.jump.board.z, 0);
    EXPECT_TRUE(f.jump.blnFoul);  // over the board is over the line
}

TEST(LongJumpTest, BoardReachedInAStumbleWaitsForAPress) {
    LongJump f;
    f.runUpTo(30);
    f.key(eng::Key::Left);  // a stumble: 15
    ASSERT_EQ(f.jump.crt.currentLabel(), "ATTACKED_L");
    f.jump.board.z = 5;
    f.app.tick();
    EXPECT_FALSE(f.jump.blnGameOver);
    EXPECT_FLOAT_EQ(f.jump.board.z, 0);
    f.app.tick(40);
    EXPECT_FLOAT_EQ(f.jump.board.z, 0);  // not moved any more
    f.key(eng::Key::Up);
    EXPECT_EQ(f.root.run.cntMeter, 695);
}

// A flight of many presses outgrows 32 bits; its count and text stay right.
TEST(LongJumpTest, LongFlightsCountIn64Bits) {
    LongJump f;
    f.runUpTo(15);
    f.jump.board.z = 600;
    f.key(eng::Key::Up);
    f.root.run.SP = 2000000000;
    f.app.tick(2);
    const long long expected = 95LL + 2000000000LL + 1999999998LL;
    EXPECT_EQ(f.root.run.cntMeter, expected);
    EXPECT_EQ(f.row(1), "4000000.09 m");
    EXPECT_EQ(f.root.run.Score, double(expected / 10));
}

TEST(LongJumpTest, FortyMetresFeedTheMission) {
    struct Case {
        double score;
        bool foul;
        int stepTotal;  // 0 for a one-step achievement
        int stepCurrent;
        bool clear;
        bool fed;
    };
    const Case cases[] = {{4000, false, 5, 0, false, true},
                          {3999, false, 5, 0, false, false},
                          {5000, true, 5, 0, false, false},
                          {4000, false, 5, 5, false, false},  // the achievement is complete
                          {4000, false, 0, 0, false, true},   // one step, still locked
                          {4000, false, 0, 0, true, false}};  // one step, unlocked
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.stepTotal << " " << c.clear);
        LongJump f;
        Info_GoogleGame& service = f.app.shell().infoGame();
        ::ACHData& mission = service.ACHData[std::string(service.missionAchievementId(12))];
        ASSERT_EQ(mission.StepTotal, 5);
        mission.StepTotal = c.stepTotal;
        mission.StepCurrent = c.stepCurrent;
        mission.BlnClear = c.clear;
        f.jump.blnFoul = c.foul;
        f.root.run.Score = c.score;
        f.app.sounds().clear();
        f.jump.finishControl();
        f.toEnd();
        EXPECT_EQ(f.root.run.numMissionClear, c.fed ? 12 : 0);
        EXPECT_EQ(f.played("missionClear"), c.fed);
    }
}

}  // namespace
