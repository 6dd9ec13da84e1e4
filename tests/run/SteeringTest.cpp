#include <gtest/gtest.h>

#include "support/GameApp.h"

namespace {

// A root with the walls far away, so only the steering acts.
class Steering : public ::testing::Test {
  protected:
    void SetUp() override {
        root.devRun(1);
        root.run.SPMax = root.run.SP = 30;
    }
    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    eng::Stage& stage = app.stage();
};

TEST_F(Steering, HoldingLeftSpinsUpToExactlyMinusTwelveOnThe31stTick) {
    stage.keyDown(eng::Key::Left);
    app.tick(30);
    EXPECT_LT(root.steering.arRoad, -11.99);
    EXPECT_NE(root.steering.arRoad, -12.0);  // a rounding hair past it
    app.tick();
    EXPECT_EQ(root.steering.arRoad, -12.0);
    app.tick(200);
    EXPECT_EQ(root.steering.arRoad, -12.0);
    EXPECT_GT(root.run.angleCrt, -1.5);
    EXPECT_LT(root.run.angleCrt, -1.49);
    EXPECT_EQ(root.btnL.currentLabel(), "ON");
}

TEST_F(Steering, AfterReleaseAngleAndSpinComeBackToExactlyZero) {
    stage.keyDown(eng::Key::Right);
    app.tick(10);
    EXPECT_GT(root.run.angleCrt, 0.5);
    stage.keyUp(eng::Key::Right);
    const int metres = root.run.cntMeter;
    app.tick(90);
    EXPECT_EQ(root.run.angleCrt, 0.0);
    EXPECT_EQ(root.steering.arRoad, 0.0);
    EXPECT_EQ(root.run.cntMeter, metres + 90);
    EXPECT_EQ(root.btnR.currentLabel(), "OFF");
}

TEST_F(Steering, RunnerSitsOnTheRimFacingTheCentre) {
    root.run.angleCrt = 0;
    root.rotationCrt();
    EXPECT_FLOAT_EQ(root.crtCase.x, 360);
    EXPECT_FLOAT_EQ(root.crtCase.y, 960);
    EXPECT_NEAR(root.crtHitL.x, 327.1, 0.05);
    EXPECT_NEAR(root.crtHitR.x, 392.9, 0.05);
    EXPECT_NEAR(root.crtHitL.y, 857.5, 0.05);
    root.run.angleCrt = -1.2;
    root.rotationCrt();
    EXPECT_NEAR(root.crtCase.rotation, 1.2 * 180 / M_PI, 1e-3);
}

TEST_F(Steering, TwoFingersTheLastPressedSteersAndReleaseHandsBack) {
    stage.touchBegin(5, 100, 1100);
    stage.touchBegin(6, 600, 1100);
    EXPECT_EQ(root.steering.touchX, 2);
    EXPECT_EQ(root.steering.TP1.StrValue, "L");
    EXPECT_EQ(root.steering.TP2.StrValue, "R");
    stage.touchEnd(6, 600, 1100);
    EXPECT_EQ(root.steering.touchX, 1);
    EXPECT_EQ(root.btnL.currentLabel(), "ON");
    EXPECT_EQ(root.btnR.currentLabel(), "OFF");
    stage.touchEnd(5, 100, 1100);
    EXPECT_EQ(root.steering.touchX, 0);
}

TEST_F(Steering, ThirdTouchAndSecondPressOnAHeldSideTakeNoSlot) {
    stage.touchBegin(1, 100, 1100);
    stage.touchBegin(2, 150, 1000);  // left again: ignored
    EXPECT_TRUE(root.steering.TP2.isFree());
    stage.touchEnd(2, 150, 1000);
    EXPECT_EQ(root.steering.touchX, 1);
    stage.touchBegin(3, 600, 1100);
    stage.touchBegin(4, 360, 1100);  // both slots taken
    EXPECT_EQ(root.steering.TP1.NumID, 1);
    EXPECT_EQ(root.steering.TP2.NumID, 3);
    stage.touchEnd(4, 360, 1100);
    EXPECT_EQ(root.steering.touchX, 2);
}

TEST_F(Steering, SkillZoneTakesASlotAndLeavesTheSteering) {
    stage.touchBegin(1, 360, 1100);
    EXPECT_EQ(root.steering.TP1.StrValue, "S");
    EXPECT_EQ(root.steering.touchX, 0);
    stage.touchEnd(1, 360, 1100);
    EXPECT_TRUE(root.steering.TP1.isFree());
}

TEST_F(Steering, PressZones) {
    using Z = View_Ingame_Controller::Zone;
    // The limits are exclusive: y must be above 950, and x below 230 is left, between 260 and 460
    // is skill, above 490 is right. The strips between them belong to no zone.
    const std::tuple<float, float, Z> cases[] = {
        {100, 951, Z::Left},   {100, 950, Z::None},   {229.9f, 1100, Z::Left}, {230, 1100, Z::None},
        {260, 1100, Z::None},  {261, 1100, Z::Skill}, {460, 1100, Z::None},    {490, 1100, Z::None},
        {491, 1100, Z::Right}, {700, 1279, Z::Right},
    };
    for (const auto& [x, y, zone] : cases)
        EXPECT_EQ(View_Ingame_Controller::zoneAt(x, y), zone) << x << "," << y;
}

TEST_F(Steering, SideHeldThroughAPauseIsStillHeldAfter) {
    stage.touchBegin(1, 100, 1100);
    root.pauseControl("OFF");
    stage.touchEnd(1, 100, 1100);  // input detached: not seen
    root.pauseControl("ON");
    EXPECT_EQ(root.steering.touchX, 1);
    EXPECT_TRUE(root.steering.blnMoveDwL);
}

TEST(MouseSteering, PressSteersAndAnyReleaseStops) {
    GameApp app;
    app.stage().touchCapable = false;
    View_Ingame_Controller& root = app.ingame();
    root.devRun(1);
    app.stage().mouseDown(100, 1100);
    EXPECT_EQ(root.steering.touchX, 1);
    app.stage().mouseDown(600, 1100);
    EXPECT_EQ(root.steering.touchX, 2);
    EXPECT_TRUE(root.steering.blnMoveDwL && root.steering.blnMoveDwR);
    app.stage().mouseUp(0, 0);
    EXPECT_EQ(root.steering.touchX, 0);
    EXPECT_FALSE(root.steering.blnMoveDwL || root.steering.blnMoveDwR);
}

TEST(Tunnel, RingsKeepTheirSpacingAndRecycleBehindTheLast) {
    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(root.roadList[i]->z, i * 1200 - 800);
    root.run.SP = 30;
    root.loopRoad();  // ring 0 passes -800 and goes behind ring 9
    EXPECT_EQ(root.roadList[0]->z, root.roadList[9]->z + 1200);
    EXPECT_EQ(root.ringCase.childIndex(*root.roadList[0]), 0);
    // Ring 1 recycles behind ring 0 as it stood before its own move: the gap widens by SP.
    for (int t = 0; t < 40; ++t) root.loopRoad();
    EXPECT_EQ(root.roadList[1]->z - root.roadList[0]->z, 1200 + 30);
    EXPECT_EQ(root.ringCase.childIndex(*root.roadList[1]), 0);
}

}  // namespace
