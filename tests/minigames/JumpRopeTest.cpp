#include "minigames/MiniFixture.h"

namespace {

struct JumpRope : MiniFixture {
    MiniGame_3& rope = static_cast<MiniGame_3&>(start(3));
    void tickUntil(std::string_view label) {
        // The limit of 200 ticks keeps a label that never comes from hanging the test. A failed
        // ASSERT leaves only this helper, so the calling test still goes on.
        for (int i = 0; i < 200 && rope.crt.currentLabel() != label; ++i) app.tick();
        ASSERT_EQ(rope.crt.currentLabel(), label);
    }
};

TEST(JumpRopeTest, TimeRowFromTenSecondsToTimesUp) {
    JumpRope f;
    EXPECT_EQ(f.row(2), "10:00");
    f.toGo();
    EXPECT_EQ(f.row(2), "10:00");
    f.app.tick();
    EXPECT_EQ(f.row(2), "9.99 sec");
    f.app.tick(596);
    EXPECT_FALSE(f.rope.blnGameOver);
    f.app.tick(5);  // 10 s after "GO"
    EXPECT_TRUE(f.rope.blnGameOver);
    EXPECT_EQ(f.root.run.cntMeter, 0);
    EXPECT_EQ(f.row(2), "TIMES UP");
    f.toResult(200);  // the last jump plays out
    EXPECT_EQ(f.currentPhase(), MiniGame_Base::Phase::Result);
}

// Nothing moves in the rope's tunnel: no step of its own, and never the run's loop.
TEST(JumpRopeTest, TheTunnelStandsStill) {
    JumpRope f;
    f.toGo();
    const float ring = f.root.roadList[0]->z;
    f.app.tick(120);
    EXPECT_FLOAT_EQ(f.root.roadList[0]->z, ring);
    EXPECT_EQ(f.root.run.SP, 0);
    EXPECT_LT(f.root.run.cntMeter, 1000);  // the clock, counting down
}

TEST(JumpRopeTest, PressBeforeGoDoesNothing) {
    JumpRope f;
    f.app.tick(20);
    f.key(eng::Key::Up);
    f.pressAt(f.rope.btnRope);
    EXPECT_EQ(f.rope.btnRope.currentFrame(), 1);
    EXPECT_EQ(f.root.run.Score, 0);
    EXPECT_EQ(f.rope.crt.currentLabel(), "READY");
}

TEST(JumpRopeTest, PressesInOneJumpCountAndCombo) {
    JumpRope f;
    f.toGo();
    f.tickUntil("SAFE");
    for (int i = 1; i <= 3; ++i) {
        f.key(eng::Key::Up);
        EXPECT_EQ(f.root.run.Score, i);
        EXPECT_EQ(f.rope.cntCombo, i);
        EXPECT_EQ(f.rope.crtRunner.mcTxtCombo.mc.digit[0].currentLabel(), "N" + std::to_string(i));
    }
    EXPECT_EQ(f.row(1), "3");
    EXPECT_TRUE(f.played("smash"));
    f.tickUntil("JUMP");  // the landing and the next jump
    EXPECT_EQ(f.rope.cntCombo, 0);
}

TEST(JumpRopeTest, PressOnTheGroundTrips) {
    JumpRope f;
    f.toGo();
    f.app.tick();
    ASSERT_EQ(f.rope.crt.currentLabel(), "JUMP");  // the take-off, not yet in the air
    f.key(eng::Key::Up);
    EXPECT_EQ(f.rope.crt.currentLabel(), "ATTACKED");
    EXPECT_TRUE(f.played("disappoint_s"));
    EXPECT_EQ(f.root.miniGames->effTxtCongra->shown(), "OOPS");
    f.app.tick(10);
    f.key(eng::Key::Up);  // during the trip: the button only
    EXPECT_EQ(f.rope.btnRope.currentLabel(), "ON");
    EXPECT_EQ(f.root.run.Score, 0);
    EXPECT_EQ(f.rope.crt.currentFrame(), 53);
}

TEST(JumpRopeTest, ComboOfAThousandKeepsTheLastNumber) {
    JumpRope f;
    auto& combo = f.rope.crtRunner.mcTxtCombo;
    combo.hitTxtControl(999);
    // The digits set by 999 must survive this call.
    combo.hitTxtControl(1000);
    EXPECT_EQ(combo.mc.currentFrame(), 3);
    for (const auto& d : combo.mc.digit) EXPECT_EQ(d.currentLabel(), "N9");
}

}  // namespace
