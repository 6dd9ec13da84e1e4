#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "characters/Mc_Wall.h"
#include "support/GameApp.h"

namespace {

class Walls : public ::testing::Test {
  protected:
    void SetUp() override { root.devRun(1); }
    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Mc_Wall& wall0 = *root.wallList[0];
    Mc_Wall& wall1 = *root.wallList[1];
};

TEST_F(Walls, TheMetreCountChoosesWavePatternsAndSpeedCap) {
    struct Case {
        int metres, wave, spMax, lo, hi;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 60, 1, 1, "WAVE 1"},        {299, 1, 60, 1, 1, "WAVE 1"},
        {301, 1, 60, 1, 2, "WAVE 1"},      {900, 1, 60, 1, 3, "WAVE 1"},
        {901, 1, 60, 1, 4, "WAVE 1"},      {1200, 2, 76, 5, 5, "WAVE 2"},
        {1650, 2, 76, 5, 6, "WAVE 2"},     {2400, 3, 92, 9, 9, "WAVE 3"},
        {3599, 3, 92, 9, 12, "WAVE 3"},    {3700, 4, 108, 13, 13, "WAVE 4"},
        {4799, 4, 108, 13, 16, "WAVE 4"},  {4800, 5, 124, 1, 16, "INFINITE"},
        {9000, 5, 124, 1, 16, "INFINITE"},
    };
    for (const Case& c : cases) {
        root.run.cntWave = 1;
        root.run.SPMax = 60;
        root.run.cntMeter = c.metres;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(root.waveSetting());
        EXPECT_EQ(*seen.begin(), c.lo) << c.metres;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.metres;
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1) << c.metres;
        EXPECT_EQ(root.run.cntWave, c.wave) << c.metres;
        EXPECT_EQ(root.run.SPMax, c.spMax) << c.metres;
        EXPECT_EQ(root.scoreBox.txtWave.text(), c.text) << c.metres;
    }
}

TEST_F(Walls, ANewWaveStartsOnceAndNeverGoesBack) {
    app.sounds().clear();
    root.run.cntMeter = 1200;
    root.waveSetting();
    root.waveSetting();
    EXPECT_EQ(root.run.cntWave, 2);
    const auto& played = app.sounds().played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "waveClear"), 1);
    root.run.cntMeter = 500;  // a lower count (no such thing in a root) cannot lower the wave
    root.waveSetting();
    EXPECT_EQ(root.run.cntWave, 2);
    EXPECT_EQ(root.run.SPMax, 76);
}

TEST_F(Walls, RestZonesHideBothWallsAndSpareTheRunner) {
    const std::pair<int, bool> cases[] = {{1199, false}, {1200, true}, {1250, true},  {1299, true},
                                          {1300, false}, {4850, true}, {6000, false}, {100, false}};
    for (const auto& [metres, rest] : cases) {
        root.run.cntMeter = metres;
        wall0.visible = wall1.visible = true;
        wall0.blnHit = wall1.blnHit = false;
        root.wallSetting(wall0);
        EXPECT_EQ(wall1.visible, !rest) << metres;
        EXPECT_EQ(wall0.visible, !rest) << metres;
        EXPECT_EQ(wall0.blnHit && wall1.blnHit, rest) << metres;
    }
}

TEST_F(Walls, RecycledWallsGoTenThousandBehindTheOtherAndDrawBehind) {
    root.run.SP = 30;
    wall0.z = -700;
    wall1.z = 5000;
    root.loopWall();  // wall 0 passes -800 before wall 1 has moved
    EXPECT_EQ(wall0.z, 5000 + 10000);
    EXPECT_EQ(root.wallCase.childIndex(wall0), 0);
    wall1.z = -700;
    wall0.z = 5000;
    root.loopWall();  // wall 1 passes after wall 0 has moved
    EXPECT_EQ(wall1.z, 5000 - 120 + 10000);
    EXPECT_EQ(root.wallCase.childIndex(wall1), 0);
}

TEST_F(Walls, SettingAWallShowsItsPatternLayoutAndItem) {
    root.run.cntMeter = 1000;
    for (int i = 0; i < 50; ++i) {
        root.wallSetting(wall0);
        const int p = wall0.pattern();
        EXPECT_EQ(wall0.mcItem.currentFrame(), wall0.layoutOf(p));
        EXPECT_EQ(wall0.mcItem.mc.currentLabel(), "READY");
        EXPECT_EQ(int(wall0.rotation) % 90, 0);
        EXPECT_EQ(wall0.cntRo, 0);  // patterns 1 to 4 stand still
        EXPECT_TRUE(wall0.visible && !wall0.blnHit);
    }
    root.run.cntMeter = 1400;
    root.wallSetting(wall0);
    EXPECT_EQ(wall0.cntRo, 4);
    root.run.cntMeter = 3700;
    root.wallSetting(wall0);
    EXPECT_EQ(wall0.cntRo, 6);
}

TEST_F(Walls, APassedWallFadesBeforeItFillsTheScreenAndTheOneThatEndsTheRunStaysWhole) {
    root.run.cntMeter = 1000;  // a still pattern
    root.wallSetting(wall0);
    wall0.cntRo = 0;
    wall1.z = 30000;
    root.run.SP = 30;
    // A wall already decided sweeps past the runner towards the viewer.
    wall0.blnHit = true;
    wall0.z = 130;
    float last = 1;
    while (wall0.z > -650) {
        root.loopWall();
        SCOPED_TRACE("depth " + std::to_string(wall0.z));
        const double scale = eng::Projection::scaleAt(wall0.z);
        if (wall0.z >= 0) {
            EXPECT_EQ(wall0.alpha, 1);
        }
        EXPECT_LE(wall0.alpha, last);
        if (340 * scale > 734) {  // its rim past the corners
            EXPECT_EQ(wall0.alpha, 0);
        }
        last = wall0.alpha;
    }
    // One whose solid part meets the runner past the runner's depth: the root ends there.
    wall0.z = -100;
    bool found = false;
    for (int r = 0; r < 360 && !found; r += 5) {
        wall0.rotation = float(r);
        found = wall0.mc.mcHit.hitTestPoint(root.crtHitL.x, root.crtHitL.y) &&
                !wall0.mc.mcSafe.hitTestPoint(root.crtHitL.x, root.crtHitL.y);
    }
    ASSERT_TRUE(found);
    wall0.z = -100 + float(4 * root.run.SP);
    wall0.blnHit = false;
    root.run.HP = 1;
    root.loopWall();
    ASSERT_EQ(root.run.HP, 0);
    EXPECT_EQ(wall0.alpha, 1);
}

// A runner whose skill start can be counted.
class GaugeRunner : public Crt_Base {
  public:
    // ticGraph is what one pickup adds to the gauge and ticBA what it adds to the battery count,
    // so ten pickups give 100 percent and 50 batteries. The body doubles as the hit shape.
    GaugeRunner() : Crt_Base(1) {
        body.rect(eng::Color::rgb(0, 0), -35, -140, 70, 130);
        addChild(body);
        mcHit = &body;
        blnGraph = true;
        ticGraph = 10;
        ticBA = 5;
    }
    // Counts the call in place of starting a skill, so blnSkillOn stays under the test's control.
    void skillOn() override { ++skillOns; }
    int skillOns = 0;
    eng::Shape body;
};

TEST_F(Walls, TenPickupsFillTheGaugeAndStartTheSkillOnTheTenth) {
    GaugeRunner runner;
    root.crtCase.removeChildren();
    root.crtCase.addChild(runner);
    root.crtCase.Crt = &runner;
    root.run.SP = 0;  // the wall stays where it is put
    wall1.z = 40000;
    // Stand the runner under the item of the first wall.
    root.run.cntMeter = 0;
    root.wallSetting(wall0);
    wall0.z = 50;
    const eng::Rect item = wall0.mcItem.mc.screenBounds();
    root.run.angleCrt = std::atan2((item.x0 + item.x1) / 2 - 360, (item.y0 + item.y1) / 2 - 640);
    root.rotationCrt();
    const long long battery = app.shell().infoUserData().Battery;
    for (int pickup = 1; pickup <= 10; ++pickup) {
        wall0.blnHit = false;
        wall0.mcItem.mc.gotoAndStop(1);
        root.loopWall();
        ASSERT_EQ(wall0.mcItem.mc.currentLabel(), "GET") << pickup;
        EXPECT_EQ(root.run.cntSkill, pickup * 10);
        EXPECT_EQ(runner.skillOns, pickup == 10 ? 1 : 0) << pickup;
    }
    EXPECT_EQ(app.shell().infoUserData().Battery, battery + 50);
    EXPECT_EQ(root.barSkill.txtBox.text(), "100%");
    EXPECT_EQ(root.barSkill.mcGraph.x, 160);
    // During a timed skill the gauge is left alone.
    root.run.blnSkillOn = true;
    root.run.cntSkill = 40;
    wall0.blnHit = false;
    wall0.mcItem.mc.gotoAndStop(1);
    root.loopWall();
    EXPECT_EQ(root.run.cntSkill, 40);
    root.crtCase.removeChildren();
    root.crtCase.Crt = nullptr;
}

TEST_F(Walls, TheMissionCharacterWaitsForAWallOutsideTheRest) {
    root.run.missionCrt = &root.infoCrt->runner(2);
    root.run.missionMeter = 200;
    root.run.cntMeter = 1250;
    root.wallSetting(wall0);
    EXPECT_FALSE(wall0.blnMissionCrt);
    root.run.cntMeter = 1300;
    root.wallSetting(wall0);
    EXPECT_TRUE(wall0.blnMissionCrt);
    EXPECT_TRUE(wall0.contains(*root.run.missionCrt));
    EXPECT_FALSE(wall0.mcItem.visible);
    EXPECT_EQ(root.run.missionCrt->currentLabel(), "RUN");
    root.wallSetting(wall0);  // placed once: the next setting takes it off again
    EXPECT_FALSE(wall0.blnMissionCrt);
    EXPECT_FALSE(wall0.contains(*root.run.missionCrt));
    EXPECT_EQ(root.run.missionCrt->currentFrame(), 1);
}

}  // namespace
