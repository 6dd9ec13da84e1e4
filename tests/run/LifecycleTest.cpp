#include <gtest/gtest.h>

#include "data/DatabaseSupport.h"
#include "engine/Bitmap.h"
#include "engine/Timer.h"
#include "run/RunEffects.h"
#include "run/RunFixture.h"

namespace {

class Lifecycle : public ::testing::Test, public RunFixture {};

TEST_F(Lifecycle, TheContinueIsOfferedOnceAndOnlyWithAThousandBattery) {
    struct Case {
        int battery;
        bool offered;
    };
    for (const Case c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.battery);
        RunFixture f;
        f.fakeVideo({"ready"});
        f.startRun(1);
        f.user.Battery = c.battery;
        f.fall();
        EXPECT_EQ(f.popup.blnUse, c.offered);
        EXPECT_EQ(f.app.shell().nmView(), c.offered ? "Ingame" : "Result");
    }
    // Declined the first time, the second fall goes straight to the result.
    startRun(1);
    fallToPopup();
    press(popup.btnHome);
    app.tick(40);
    ASSERT_EQ(app.shell().nmView(), "Result");
    startRun(1);
    EXPECT_FALSE(root.run.blnUseContinue);
    fallToPopup();
    press(popup.btnContinue);
    app.tick(40);
    ASSERT_EQ(root.run.HP, 1);
    fall();
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(app.shell().nmView(), "Result");
}

TEST_F(Lifecycle, OnlyAScoreAboveTheBestIsANewBest) {
    struct Case {
        int score, best;
        bool blnBestScore;
    };
    for (const Case c : {Case{120, 119, true}, Case{120, 120, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.score);
        startRun(1);
        user.Score_0 = c.best;
        user.Battery = 0;
        tickClear(c.score);
        fall();
        EXPECT_EQ(root.run.Score, c.score);
        EXPECT_EQ(root.run.blnBestScore, c.blnBestScore);
        EXPECT_EQ(app.shell().nmView(), "Result");
    }
}

// The developer run's stand-in for the result stores what the result stores, the best
// through the database's MAX, and its next run waits for the application to come back.
TEST_F(Lifecycle, TheDeveloperResultStoresTheBestAndRestartsInTheForegroundOnly) {
    const auto stored = [&] {
        settle(app);
        return DbFile(app.dataDir + "/Zorvane.db")
            .rows("SELECT Battery, BestScore FROM UserData WHERE UserName = 'GuestID'");
    };
    struct Case {
        int score;
        const char* stored;
    };
    const Case cases[] = {{120, "0|120"}, {50, "0|120"}};  // a lower best never lowers it
    startRun(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        user.Score_0 = 0;
        user.Battery = 0;  // no offer
        holdWallsBack();
        tickClear(c.score);
        fall();
        ASSERT_EQ(app.shell().nmView(), "Result");
        ASSERT_TRUE(root.run.blnBestScore);
        app.stage().deactivate();
        app.tick(120);  // past the restart's second
        EXPECT_EQ(app.shell().nmView(), "Result");
        EXPECT_EQ(stored(), std::vector<std::string>{c.stored});
        app.stage().activate();
        app.tick();
        EXPECT_EQ(app.shell().nmView(), "Ingame");
        EXPECT_EQ(root.run.HP, 1);
    }
}

TEST_F(Lifecycle, AContinuePutsTheRunnerBackWithBothWallsBroken) {
    startRun(1);
    root.run.cntMeter = 1500;
    root.run.cntWave = 2;
    root.run.SPMax = 76;
    tickClear(100);
    const int metres = root.run.cntMeter, wave = root.run.cntWave, spMax = root.run.SPMax;
    fallToPopup();
    press(popup.btnContinue);
    app.tick(Popup_Continue::kOutEnd - Popup_Continue::kInEnd + 1);
    ASSERT_FALSE(popup.blnUse);
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_EQ(root.run.cntWave, wave);
    EXPECT_EQ(root.run.SPMax, spMax);
    EXPECT_GE(root.run.cntMeter, metres);
    EXPECT_EQ(root.crtCase.Crt->currentLabel(), "RUN");
    EXPECT_TRUE(root.btnPause.visible);
    for (auto& w : root.wallList) {
        EXPECT_TRUE(w->blnHit);
        EXPECT_EQ(w->currentLabel(), "BREAK");
    }
    const int sp = root.run.SP, kept = root.run.cntMeter;
    EXPECT_LE(sp, 33);
    EXPECT_LE(kept, metres + 3);
    app.tick(10);  // walls in flight cannot hurt: the root goes on
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_EQ(root.run.SP, sp + 10);
    EXPECT_EQ(root.run.cntMeter, kept + 10);
}

TEST_F(Lifecycle, TheBackKeyPausesAndResumesButNotDuringAFall) {
    startRun(1);
    tickClear(5);
    app.stage().keyDown(eng::Key::Back);
    EXPECT_TRUE(root.run.blnGameStop);
    EXPECT_EQ(root.btnPause.currentLabel(), "ON");
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(root.run.blnGameStop);
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");
    root.crtCase.Crt->attackedControl(*root.wallList[0]);
    app.stage().keyDown(eng::Key::Back);
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");
    app.tick(10);
    EXPECT_EQ(root.crtCase.Crt->currentLabel(), "DEATH");
}

TEST_F(Lifecycle, ThePauseButtonTakesItsWholeSquareButNothingDuringAWaveChange) {
    startRun(1);
    tickClear(5);
    pressAt(660 + 44, 80 - 44);  // a corner, outside the round art
    EXPECT_EQ(root.btnPause.currentLabel(), "ON");
    pressAt(660 + 44, 80 - 44);  // outside the resume square
    EXPECT_EQ(root.btnPause.currentLabel(), "ON");
    pressAt(360, 660);
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");
    root.run.cntMeter = 1250;
    root.effects->waveTransition();
    app.tick(30);
    ASSERT_TRUE(root.run.blnGameStop);
    pressAt(660, 80);
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");
}

TEST_F(Lifecycle, GoingToTheBackgroundInAWaveChangePausesWhenItLetsGo) {
    startRun(1);
    root.run.cntMeter = 1250;
    root.effects->waveTransition();
    app.tick(30);
    app.stage().deactivate();
    app.stage().activate();
    EXPECT_EQ(root.btnPause.currentLabel(), "OFF");
    app.tick(70);  // past frame 90 of the wave change
    EXPECT_TRUE(root.run.blnGameStop);
    EXPECT_EQ(root.btnPause.currentLabel(), "ON");
    const int metres = root.run.cntMeter;
    app.tick(60);
    EXPECT_EQ(root.run.cntMeter, metres);
}

TEST_F(Lifecycle, ShakesAddUpAndMoveTheInGameLayerOnly) {
    startRun(1);
    root.bgShakeControl(24);
    app.tick(3);
    const int left = root.rangeShake();
    EXPECT_EQ(left, 32 - 3);
    root.bgShakeControl(24);
    EXPECT_EQ(root.rangeShake(), left + 24);
    bool moved = false;
    for (int i = 0; i < 60 && root.run.blnBgShake; ++i) {
        app.tick();
        moved = moved || root.y != 0;
        EXPECT_EQ(root.BABox.y, 80);
        EXPECT_EQ(root.btnL.y, 1100);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(root.run.blnBgShake);
    EXPECT_EQ(root.y, 0);
    // The head-up display lies in the shell's display, above the in-game layer.
    Launcher_Controller& shell = app.shell();
    for (const eng::DisplayObject* hud : std::initializer_list<const eng::DisplayObject*>{
             &root.BABox, &root.scoreBox, &root.barSkill, &root.btnL, &root.btnR, &root.btnPause}) {
        ASSERT_TRUE(shell.contains(*hud));
        EXPECT_GT(shell.childIndex(*hud), shell.childIndex(root));
    }
}

TEST_F(Lifecycle, TheHeadUpDisplayDrawsOverTheTunnel) {
    startRun(1);
    eng::Shape cover;  // something of the tunnel over the whole screen
    cover.rect(eng::Color::rgb(0xff0000), -360, -640, 720, 1280);
    root.roadCase.addChild(cover);
    eng::Image shot;
    app.platform.captureScreen(shot);
    root.roadCase.removeChild(cover);
    struct Point {
        int x, y;
        const char* what;
    };
    for (const Point p : {Point{270, 118, "battery icon"}, Point{697, 80, "pause button"},
                          Point{678, 1100, "right button"}}) {
        const uint8_t* px = &shot.rgba[size_t(p.y * shot.width + p.x) * 4];
        EXPECT_FALSE(px[0] == 255 && px[1] == 0 && px[2] == 0) << p.what;
    }
}

TEST_F(Lifecycle, FromAFullGaugeTheCountdownLastsItsSeconds) {
    for (int seconds : {1, 2, 5}) {
        SCOPED_TRACE(seconds);
        startRun(1);
        root.run.cntSkill = 100;
        root.skillTimerControl(seconds);
        EXPECT_EQ(root.run.ticSkill, 10 / seconds);
        tickClear(seconds * 60 - 2);
        EXPECT_GT(root.run.cntSkill, 0);
        tickClear(4);
        EXPECT_EQ(root.run.cntSkill, 0);
        EXPECT_EQ(root.barSkill.txtBox.text(), "0%");
        EXPECT_FALSE(root.skillTimer->running());
    }
}

TEST_F(Lifecycle, ACountdownLeftFromARunDoesNotReachTheNextOne) {
    Crt_Base& crt = startRun(3);
    crt.attackedControl(*root.wallList[0]);  // the rush starts the countdown
    ASSERT_TRUE(root.run.blnSkillOn);
    tickClear(30);
    root.gameStart();  // a new root before the rush ran out
    EXPECT_EQ(root.run.cntSkill, 0);
    EXPECT_FALSE(root.skillTimer->running());
    tickClear(200);
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_EQ(crt.currentLabel(), "RUN");
}

TEST_F(Lifecycle, TheGuideAlertStartsTheRun) {
    root.init(app.shell());
    root.openGuide();
    Popup_Confirm& dialog = root.popupConfirm();
    ASSERT_TRUE(dialog.blnUse);
    EXPECT_EQ(dialog.kind(), "ALERT");
    EXPECT_EQ(dialog.txtTitle.text(), "DO NOT EAT");
    press(dialog.btnOk);
    EXPECT_EQ(app.shell().nmView(), "Ingame");
    EXPECT_FALSE(root.run.blnGameStop);
}

}  // namespace
