#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "characters/Crt_Base.h"
#include "run/Info_Resource.h"
#include "run/Info_Stage.h"
#include "run/RunEffects.h"
#include "support/GameApp.h"

namespace {

class StageEffects : public ::testing::Test {
  protected:
    void SetUp() override { root.devRun(1); }

    // Every ring, both backgrounds and the monster in the tunnel are those of set n.
    void expectTunnelShows(int n) {
        SCOPED_TRACE("set " + std::to_string(n));
        EXPECT_EQ(stage.shownStage(), n);
        for (size_t i = 0; i < root.roadList.size(); ++i) {
            const Sp_Road& road = *root.roadList[i];
            ASSERT_EQ(road.numChildren(), 1) << "ring " << i;
            EXPECT_EQ(road.sp, stage.ringList(n)[i].get()) << "ring " << i;
            EXPECT_EQ(&road.childAt(0), road.sp) << "ring " << i;
        }
        ASSERT_EQ(root.bgFar.numChildren(), 1);
        EXPECT_EQ(&root.bgFar.childAt(0), &stage.bgFarOf(n));
        ASSERT_EQ(root.bgClose.numChildren(), 1);
        EXPECT_EQ(&root.bgClose.childAt(0), &stage.bgCloseOf(n));
        ASSERT_EQ(root.mstCase.numChildren(), 1);
        EXPECT_EQ(&root.mstCase.childAt(0), &stage.mstOf(n));
        EXPECT_EQ(stage.monster(), &stage.mstOf(n));
    }
    bool onTopOfRoot(const eng::DisplayObject& o) {
        return &root.childAt(root.numChildren() - 1) == &o;
    }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Info_Stage& stage = *root.infoStage;
    Info_Resource& smoke = *root.infoResource;
    RunEffects& fx = *root.effects;
};

TEST_F(StageEffects, ReachingWaveTwoShowsItsTitleSwitchesAtFrame25AndResumesAt90) {
    WrTransBg& trans = fx.wrTransBg;
    Crt_Base& runner = *root.crtCase.Crt;
    const int startMetres = root.run.cntMeter;
    root.run.cntWave = 2;
    fx.waveTransition();
    EXPECT_EQ(trans.parent(), static_cast<eng::Container*>(app.launcher.get()));
    EXPECT_EQ(trans.currentFrame(), 2);
    EXPECT_EQ(trans.mc.currentLabel(), "W2");
    EXPECT_TRUE(root.run.blnGameStop);

    app.tick(22);  // frame 24: the root still moves, in the old set
    EXPECT_EQ(root.run.cntMeter, startMetres + 22);
    expectTunnelShows(1);

    app.tick();  // frame 25
    expectTunnelShows(2);
    EXPECT_FALSE(runner.isPlaying());
    const int heldMetres = root.run.cntMeter;
    const float heldRing = root.roadList[0]->z;

    app.tick(64);  // frame 89: held, and no pause is possible
    root.pauseControl("OFF");
    EXPECT_TRUE(root.run.blnGameStop);
    EXPECT_EQ(root.run.cntMeter, heldMetres);
    EXPECT_EQ(root.roadList[0]->z, heldRing);
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");

    app.tick();  // frame 90
    EXPECT_FALSE(root.run.blnGameStop);
    EXPECT_TRUE(runner.isPlaying());
    app.tick();
    EXPECT_EQ(root.run.cntMeter, heldMetres + 1);

    app.tick(15);  // frame 106
    EXPECT_EQ(trans.parent(), nullptr);
    EXPECT_EQ(trans.currentFrame(), 1);
    EXPECT_FALSE(trans.isPlaying());
    EXPECT_EQ(stage.monster()->currentLabel(), "IN");
    EXPECT_TRUE(stage.monster()->isPlaying());
    expectTunnelShows(2);
}

TEST_F(StageEffects, ResetGameBringsBackSetOneAndLeavesNothingOfTheOldSet) {
    stage.stageSetting(4);
    expectTunnelShows(4);
    stage.monster()->gotoAndPlay("IN");
    root.resetGame();
    expectTunnelShows(1);
    EXPECT_EQ(stage.monster()->currentFrame(), 1);
    EXPECT_FALSE(stage.monster()->isPlaying());
    for (const auto& ring : stage.ringList(4)) EXPECT_EQ(ring->parent(), nullptr);
    EXPECT_EQ(stage.bgFarOf(4).parent(), nullptr);
    EXPECT_EQ(stage.bgCloseOf(4).parent(), nullptr);
    EXPECT_EQ(stage.mstOf(4).parent(), nullptr);
}

TEST_F(StageEffects, SteeringSmokeSendsAPuffFromTheRunnerEverySecondTickAndReusesTheRing) {
    root.run.SPMax = root.run.SP = 57;  // puffs step 11 a tick
    app.sounds().clear();
    const EffSmoke& first = *smoke.SmokeList[0];
    for (int call = 1; call <= 40; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        if (call == 11) {  // 9 ticks after its launch: still flying towards the viewer
            EXPECT_TRUE(first.blnUse);
            EXPECT_EQ(first.z, -110);
        }
        if (call == 12) {  // 10 ticks: done and free again
            EXPECT_FALSE(first.blnUse);
            EXPECT_EQ(first.parent(), nullptr);
            EXPECT_EQ(first.currentFrame(), 1);
        }
        const int index = smoke.cntSmoke;
        root.smokeControl();
        if (call % 2 == 1) {
            EXPECT_EQ(smoke.cntSmoke, index);
        } else {
            EXPECT_EQ(smoke.cntSmoke, (index + 1) % 20);
            const EffSmoke& puff = *smoke.SmokeList[index];
            EXPECT_TRUE(puff.blnUse);
            EXPECT_TRUE(onTopOfRoot(puff));
            EXPECT_EQ(puff.x, root.crtCase.x);
            const float dy = puff.y - root.crtCase.y;
            EXPECT_TRUE(dy >= -25 && dy <= 24 && dy == std::floor(dy)) << dy;
            EXPECT_EQ(puff.SP, 11);
            EXPECT_EQ(puff.z, -11);
        }
        app.tick();
    }
    EXPECT_EQ(std::count(app.sounds().played().begin(), app.sounds().played().end(), "turn"), 20);
    EXPECT_EQ(smoke.cntSmoke, 0);

    root.smokeControl();
    root.smokeControl();  // the 21st launch
    EXPECT_TRUE(first.blnUse);
    EXPECT_EQ(first.currentFrame(), 2);
    EXPECT_TRUE(onTopOfRoot(first));
    EXPECT_EQ(smoke.cntSmoke, 1);
}

TEST_F(StageEffects, APuffStillInFlightIsSkippedAndTheIndexMovesOn) {
    for (int i = 0; i < 40; ++i) root.smokeControl();  // all twenty in flight
    const EffSmoke& first = *smoke.SmokeList[0];
    const float x = first.x, y = first.y;
    root.run.angleCrt = 0.8;
    root.rotationCrt();
    app.sounds().clear();
    root.smokeControl();
    root.smokeControl();
    EXPECT_EQ(smoke.cntSmoke, 1);
    EXPECT_EQ(first.x, x);
    EXPECT_EQ(first.y, y);
    EXPECT_EQ(first.z, -first.SP);
    EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"turn"});
}

TEST_F(StageEffects, ASecondRingFlashRestartsTheSameFlashFromOn) {
    const art::EffRing& ring = fx.effRing;
    root.effRingControl();
    EXPECT_EQ(ring.parent(), &root);
    EXPECT_EQ(ring.x, 360);
    EXPECT_EQ(ring.y, 640);
    EXPECT_EQ(ring.currentLabel(), "ON");
    app.tick(5);
    root.smokeControl();
    root.smokeControl();  // a puff now lies above the flash
    root.effRingControl();
    EXPECT_EQ(ring.currentFrame(), ring.frameOfLabel("ON"));
    EXPECT_TRUE(onTopOfRoot(ring));
    app.tick(9);  // the first flash would have ended by now
    EXPECT_EQ(ring.parent(), &root);
    app.tick();
    EXPECT_EQ(ring.parent(), nullptr);
    EXPECT_EQ(ring.currentFrame(), 1);
    EXPECT_FALSE(ring.isPlaying());
}

// The one-shot effects: where each is shown, and the frame at which it leaves.
TEST_F(StageEffects, OneShotEffectsLeaveAtTheirLastFrameAndRest) {
    root.gamePlayOn(false);  // no wall comes near while the effects play
    eng::Container* shell = app.launcher.get();
    struct Case {
        const char* name;
        eng::Clip& clip;
        std::function<void()> start;
        eng::Container* shownIn;
        float x, y;
        int lastFrame;
    };
    const Case cases[] = {
        {"effRing", fx.effRing, [&] { root.effRingControl(); }, &root, 360, 640, 12},
        {"effBoom", fx.effBoom,
         [&] {
             root.crtCase.addChild(fx.effBoom);
             fx.effBoom.init(0, -100);
         },
         &root.crtCase, 0, -100, 18},
        {"effTxtMissionSuccess", fx.effTxtMissionSuccess,
         [&] { root.effTxtMissionSuccessControl(600); }, &root, 360, 600, 80},
        {"effLight", fx.effLight,
         [&] {
             fx.effLight.x = 100;
             fx.effLight.y = 200;
             root.addChild(fx.effLight);
             fx.effLight.gotoAndPlay("ON");
         },
         &root, 100, 200, 71},
        {"popupGuide", fx.popupGuide, [&] { fx.guideOn(); }, shell, 360, 1100, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        EXPECT_EQ(c.clip.parent(), c.shownIn);
        EXPECT_EQ(c.clip.x, c.x);
        EXPECT_EQ(c.clip.y, c.y);
        EXPECT_EQ(c.clip.currentLabel(), "ON");
        app.tick(c.lastFrame - 3);
        EXPECT_EQ(c.clip.parent(), c.shownIn);
        app.tick();
        EXPECT_EQ(c.clip.parent(), nullptr);
        EXPECT_EQ(c.clip.currentFrame(), 1);
        EXPECT_FALSE(c.clip.isPlaying());
    }
}

TEST_F(StageEffects, MissionSuccessPlaysItsSoundAndTheBatteryFlashComesBackToRest) {
    app.sounds().clear();
    root.effTxtMissionSuccessControl();
    EXPECT_EQ(fx.effTxtMissionSuccess.y, 360);
    EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"missionClear"});

    art::EffGetBA& flash = fx.effGetBA;
    ASSERT_EQ(flash.parent(), &root.crtCase);
    flash.gotoAndPlay(2);
    app.tick(flash.totalFrames());
    EXPECT_EQ(flash.parent(), &root.crtCase);
    EXPECT_EQ(flash.currentFrame(), 1);
    EXPECT_FALSE(flash.isPlaying());
}

TEST_F(StageEffects, ThePausePanelShadesTheSteeringGuideLikeTheButtonsBeneathIt) {
    // The guide stands above the root in the shell's display: the panel cannot cover it.
    art::Popup_Guide& guide = fx.popupGuide;
    app.tick(20);
    ASSERT_TRUE(guide.parent());
    const float shown = guide.alpha;
    ASSERT_GT(shown, 0.9f);
    root.pauseControl("OFF");
    app.tick();
    EXPECT_LT(guide.alpha, shown / 2);
    root.pauseControl("ON");
    app.tick();
    EXPECT_GT(guide.alpha, 0.9f);
}

}  // namespace
