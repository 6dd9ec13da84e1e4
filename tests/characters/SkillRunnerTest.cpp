#include <gtest/gtest.h>

#include <cmath>

#include "run/RunFixture.h"

namespace {

class SkillRunner : public ::testing::Test, public RunFixture {
  protected:
    // The metres one clear tick adds.
    int metresPerTick() {
        const int before = root.run.cntMeter;
        tickClear(1);
        return root.run.cntMeter - before;
    }
    // What the pickup step does when the gauge fills.
    void fillGauge(Crt_Base& crt) {
        root.run.cntSkill = 100;
        crt.skillOn();
    }
    Mc_Wall& wall = *root.wallList[0];
};

TEST_F(SkillRunner, StartWithTheirOwnValues) {
    struct Case {
        int slot, HP, ticBA;
        bool blnGraph;
        int ticGraph;
        std::string_view label;
    };
    const Case cases[] = {
        {3, 1, 5, false, 0, "RUN"},  {6, 2, 5, false, 0, "RUN"},  {7, 1, 5, true, 10, "RUN"},
        {8, 1, 5, true, 10, "RUN"},  {9, 1, 5, true, 10, "RUN"},  {10, 1, 5, true, 20, "RUN"},
        {11, 1, 5, true, 20, "RUN"}, {12, 2, 5, true, 0, "DASH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Crt_Base& crt = root.infoCrt->runner(c.slot);
        crt.ticBA = 99;
        startRun(c.slot);
        EXPECT_EQ(root.run.HP, c.HP);
        EXPECT_EQ(crt.ticBA, c.ticBA);
        EXPECT_EQ(crt.blnGraph, c.blnGraph);
        EXPECT_EQ(crt.ticGraph, c.ticGraph);
        EXPECT_EQ(crt.currentLabel(), c.label);
    }
}

// A full gauge: the speed, the protection and the metres during the skill, and what
// is left when the countdown runs out.
TEST_F(SkillRunner, TimedSkillsSlowOrRushUntilTheCountdownRunsOut) {
    struct Case {
        int slot, wave, seconds, sp, hp, metres, hpAfter;
        std::string_view after;
    };
    const Case cases[] = {
        {7, 1, 1, 30, 1, 1, 1, "RUN"},
        {10, 3, 2, 46, 1, 1, 1, "RUN"},
        {8, 1, 1, 300, 2, 2, 2, "SKILL_END"},
        {11, 5, 2, 300, 2, 2, 2, "SKILL_END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Crt_Base& crt = startRun(c.slot);
        root.run.cntWave = c.wave;
        root.run.SPMax = c.wave < 5 ? 16 * (c.wave - 1) + 60 : 124;
        fillGauge(crt);
        EXPECT_TRUE(root.run.blnSkillOn);
        EXPECT_EQ(root.run.SP, c.sp);
        EXPECT_EQ(root.run.HP, c.hp);
        EXPECT_EQ(metresPerTick(), c.metres);
        EXPECT_EQ(root.run.SP, c.sp);  // the climb is held
        tickClear(c.seconds * 60 - 3);
        EXPECT_TRUE(root.run.blnSkillOn);
        tickClear(3);
        EXPECT_FALSE(root.run.blnSkillOn);
        EXPECT_EQ(root.run.SP, root.run.SPMax);
        EXPECT_EQ(root.run.HP, c.hpAfter);
        EXPECT_EQ(crt.currentLabel(), c.after);
        EXPECT_EQ(metresPerTick(), 1);
    }
}

TEST_F(SkillRunner, ARushBreaksWallsUntilItsEndAnimationIsOver) {
    Crt_Base& crt = startRun(8);
    fillGauge(crt);
    crt.attackedControl(wall);
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    tickClear(62);
    ASSERT_EQ(crt.currentLabel(), "SKILL_END");
    wall.gotoAndStop(1);
    crt.attackedControl(wall);
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    EXPECT_EQ(root.run.HP, 2);
    tickClear(50);
    EXPECT_EQ(crt.currentLabel(), "RUN");
    EXPECT_EQ(root.run.HP, 1);
    crt.attackedControl(wall);
    EXPECT_EQ(crt.currentLabel(), "DEATH");
}

TEST_F(SkillRunner, Crt_9ShieldTakesTheNextHitAndRisesAgain) {
    Crt_Base& crt = startRun(9);
    fillGauge(crt);
    EXPECT_EQ(root.run.HP, -1);
    EXPECT_EQ(crt.currentLabel(), "SKILL");
    EXPECT_FALSE(root.run.blnSkillOn);  // no countdown
    EXPECT_EQ(played("shield"), 1);
    crt.skillOn();  // a full gauge while the shield holds changes nothing
    EXPECT_EQ(played("shield"), 1);
    crt.attackedControl(wall);
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    EXPECT_EQ(crt.currentLabel(), "ATTACKED");
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_EQ(root.run.cntSkill, 0);
    fillGauge(crt);
    EXPECT_EQ(root.run.HP, -1);
    root.run.HP = 1;
    crt.attackedControl(wall);
    EXPECT_EQ(crt.currentLabel(), "DEATH");
}

TEST_F(SkillRunner, Crt_3RushesOnceForTripleBatteryAndFallsAtItsEnd) {
    Crt_Base& crt = startRun(3);
    crt.attackedControl(wall);
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    EXPECT_EQ(crt.currentLabel(), "SKILL");
    EXPECT_EQ(crt.ticBA, 15);
    EXPECT_EQ(root.run.SP, 300);
    EXPECT_EQ(metresPerTick(), 2);
    wall.gotoAndStop(1);
    crt.attackedControl(wall);  // during the rush: breaks, starts nothing
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    tickClear(120);
    EXPECT_EQ(crt.currentLabel(), "DEATH");
    EXPECT_EQ(root.run.HP, 0);
    EXPECT_TRUE(root.run.blnGameStop);
    tickClear(40);
    EXPECT_TRUE(popup.blnUse);
    EXPECT_EQ(crt.ticBA, 5);
}

TEST_F(SkillRunner, Crt_6SecondRushEndsInTheFall) {
    Crt_Base& crt = startRun(6);
    crt.attackedControl(wall);
    EXPECT_EQ(metresPerTick(), 2);
    tickClear(122);
    ASSERT_EQ(crt.currentLabel(), "SKILL_END");
    EXPECT_EQ(root.run.SP, root.run.SPMax);
    EXPECT_EQ(root.run.HP, 2);
    crt.attackedControl(wall);  // breaks without a rush
    EXPECT_FALSE(root.run.blnSkillOn);
    tickClear(60);
    EXPECT_EQ(root.run.HP, 1);
    crt.attackedControl(wall);
    EXPECT_TRUE(root.run.blnSkillOn);
    EXPECT_EQ(root.run.SP, 300);
    tickClear(122);
    EXPECT_EQ(crt.currentLabel(), "DEATH");
    EXPECT_EQ(root.run.HP, 0);
    tickClear(80);
    EXPECT_FALSE(root.run.blnSkillOn);
    EXPECT_TRUE(popup.blnUse);
}

TEST_F(SkillRunner, Crt_12DashesFiveSecondsThenWarpsAtEveryTouch) {
    Crt_Base& crt = startRun(12);
    EXPECT_EQ(root.run.SP, 400);
    EXPECT_EQ(metresPerTick(), 5);
    crt.attackedControl(wall);
    EXPECT_EQ(wall.currentLabel(), "BREAK");
    touchAt(360, 1100);  // the skill zone: nothing during the dash
    EXPECT_EQ(root.roadCase.rotation, 0);
    tickClear(5 * 60);
    EXPECT_EQ(crt.currentLabel(), "DASH_END");
    EXPECT_FALSE(crt.blnGraph);
    EXPECT_EQ(metresPerTick(), 1);
    tickClear(51);
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_EQ(root.barSkill.currentLabel(), "TRUE");
    for (int press = 1; press <= 3; ++press) {
        const float before = root.roadCase.rotation;
        touchAt(360, 1100);
        EXPECT_FLOAT_EQ(std::fmod(root.roadCase.rotation - before + 360, 360), 180) << press;
        EXPECT_EQ(crt.currentLabel(), "SKILL");
    }
    root.gameStart();
    EXPECT_EQ(root.barSkill.currentLabel(), "FALSE");
}

}  // namespace
