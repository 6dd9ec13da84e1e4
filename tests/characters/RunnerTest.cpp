#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "characters/Mc_Wall.h"
#include "support/GameApp.h"

namespace {

// One app with the in-game root, its roster and a wall to be hit.
struct RunFixture {
    // A root of the slot, both walls far down the tunnel.
    Crt_Base& startRun(int slot) {
        root.devRun(slot);
        wall.gotoAndStop(1);
        holdWallsBack();
        return roster.runner(slot);
    }
    void holdWallsBack() {
        for (int i = 0; i < 2; ++i) root.wallList[i]->z = float(kFar + i * 10000);
    }
    // Ticks of a root that no wall reaches.
    void tickClear(int n) {
        for (int i = 0; i < n; ++i) {
            holdWallsBack();
            app.tick();
        }
    }
    static constexpr int kFar = 30000;
    int played(std::string_view sound) {
        const auto& p = app.sounds().played();
        return int(std::count(p.begin(), p.end(), sound));
    }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Info_Crt& roster = *root.infoCrt;
    Mc_Wall& wall = *root.wallList[0];
};

class Runner : public ::testing::Test, public RunFixture {};

TEST_F(Runner, PlainRunnersStartWithTheirOwnValues) {
    struct Case {
        int slot, HP, ticBA;
        std::string_view label;
    };
    for (const Case c : {Case{1, 1, 5, "RUN"}, Case{2, 2, 5, "SKILL"}, Case{4, 1, 5, "RUN"},
                         Case{5, 2, 10, "SKILL"}}) {
        SCOPED_TRACE(c.slot);
        Crt_Base& crt = roster.runner(c.slot);
        crt.ticBA = 99;
        crt.blnGraph = true;
        crt.ticGraph = 7;
        startRun(c.slot);
        EXPECT_EQ(crt.Ingame, &root);
        EXPECT_EQ(root.run.HP, c.HP);
        EXPECT_EQ(crt.ticBA, c.ticBA);
        EXPECT_FALSE(crt.blnGraph);
        EXPECT_EQ(crt.ticGraph, 0);
        EXPECT_EQ(crt.currentLabel(), c.label);
        EXPECT_TRUE(crt.isPlaying());
    }
}

TEST_F(Runner, ShieldTakesTheFirstHitAndTheSecondKills) {
    struct Case {
        int slot, attackedTicks;
    };
    for (const Case c : {Case{2, 18}, Case{5, 35}}) {
        SCOPED_TRACE(c.slot);
        Crt_Base& crt = startRun(c.slot);
        crt.attackedControl(wall);
        EXPECT_EQ(root.run.HP, 1);
        EXPECT_EQ(wall.currentLabel(), "BREAK");
        EXPECT_EQ(wall.z, kFar);
        EXPECT_EQ(crt.currentLabel(), "ATTACKED");
        EXPECT_EQ(crt.ticBA, 5);  // Crt_5's double battery ends with its shield
        EXPECT_FALSE(root.run.blnGameStop);

        tickClear(c.attackedTicks);
        EXPECT_EQ(crt.currentFrame(), 1);  // runs on without the shield
        EXPECT_TRUE(crt.isPlaying());

        wall.gotoAndStop(1);
        crt.attackedControl(wall);
        EXPECT_EQ(root.run.HP, 0);
        EXPECT_EQ(wall.z, 0);
        EXPECT_EQ(wall.currentLabel(), "READY");
        EXPECT_EQ(crt.currentLabel(), "DEATH");
    }
}

TEST_F(Runner, Crt_4DodgesAboutHalfOfManyHitsEachDrawnAnew) {
    Crt_Base& crt = startRun(4);
    app.sounds().clear();
    int dodged = 0;
    for (int i = 0; i < 1000; ++i) {
        root.run.HP = 1;
        wall.gotoAndStop(1);
        wall.z = kFar;
        crt.attackedControl(wall);
        if (crt.currentLabel() == "SKILL") {
            ++dodged;
            ASSERT_EQ(root.run.HP, 1);
            ASSERT_EQ(wall.currentLabel(), "BREAK");
            ASSERT_EQ(wall.z, kFar);
        } else {
            ASSERT_EQ(crt.currentLabel(), "DEATH");
            ASSERT_EQ(root.run.HP, 0);
            ASSERT_EQ(wall.z, 0);
        }
    }
    EXPECT_GT(dodged, 450);
    EXPECT_LT(dodged, 550);
    EXPECT_EQ(played("skillOn"), dodged);
    EXPECT_EQ(played("crash"), 1000 - dodged);
}

// A segment's last frame hands over to the next: again while the root goes on, its
// resting frame while the root is held.
TEST_F(Runner, LoopsGoRoundAndRestWhileTheRunIsHeld) {
    struct Case {
        int slot;
        std::string_view label;
        int length;
        std::string_view next;
        int heldFrame;  // 0: goes on regardless
    };
    const Case cases[] = {
        {0, "RUN", 22, "RUN", 0},      {1, "RUN", 22, "RUN", 1},      {2, "SKILL", 22, "SKILL", 23},
        {2, "ATTACKED", 19, "RUN", 1}, {4, "RUN", 26, "RUN", 1},      {4, "SKILL", 16, "RUN", 1},
        {5, "RUN", 33, "RUN", 1},      {5, "SKILL", 33, "SKILL", 34}, {5, "ATTACKED", 36, "RUN", 1},
    };
    ASSERT_TRUE(app.toLobby());  // the lobby shows its own slot once, on entry
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.label);
        roster.selectSetting(c.slot);
        Crt_Base& crt = roster.runner(c.slot);
        for (bool held : {false, true}) {
            root.run.blnGameStop = held;
            crt.gotoAndPlay(c.label);
            app.tick(c.length - 2);
            EXPECT_EQ(crt.currentLabel(), c.label);
            app.tick();
            if (held && c.heldFrame) {
                EXPECT_EQ(crt.currentFrame(), c.heldFrame);
                EXPECT_FALSE(crt.isPlaying());
            } else {
                EXPECT_EQ(crt.currentFrame(), crt.frameOfLabel(c.next));
                EXPECT_TRUE(crt.isPlaying());
            }
        }
    }
}

// From the first frame of "DEATH" to the end of the root, for the runner of the root.
TEST(RunnerFall, StopsTheRunAndEndsItOnTheGameOverFrame) {
    struct Case {
        int slot;
        bool byHit;  // else the fall is played directly: the hits of 3 and 6 start a rush
        int ticks, gameOverFrame;
        std::vector<int> deathAt;     // ticks after the fall's start
        std::string_view laterLabel;  // 20 ticks after the end; empty: stopped there
    };
    const Case cases[] = {
        {1, true, 41, 76, {32}, {}},
        {2, true, 41, 105, {32}, {}},
        {4, true, 7, 50, {0}, "DEATH_LOOP"},
        {5, true, 35, 138, {27}, {}},
        {3, false, 32, 110, {32}, {}},
        {6, false, 76, 176, {76}, {}},
        {7, true, 96, 179, {96}, {}},
        {8, true, 12, 93, {0, 12}, {}},
        {9, true, 5, 84, {0, 5}, "DEATH_LOOP"},
        {10, true, 72, 155, {48}, {}},
        {11, true, 74, 174, {31}, "DEATH"},
        {12, true, 93, 214, {22, 71}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        RunFixture f;  // nothing left over from the root that ended before
        Crt_Base& crt = f.startRun(c.slot);
        f.root.infoSnd().bgmIngameControl(true);
        f.app.sounds().clear();
        if (c.byHit) {
            for (int tries = 0; crt.currentLabel() != "DEATH" && tries < 64; ++tries) {
                f.root.run.HP = 1;  // past the shield
                crt.attackedControl(f.wall);
            }
            EXPECT_EQ(f.root.run.HP, 0);
            EXPECT_EQ(f.wall.z, 0);
        } else {
            crt.gotoAndPlay("DEATH");
        }
        ASSERT_EQ(crt.currentLabel(), "DEATH");
        EXPECT_EQ(f.root.run.SP, 0);
        EXPECT_TRUE(f.root.run.blnGameStop);
        EXPECT_EQ(f.app.sounds().music(), "");
        EXPECT_EQ(f.played("crash"), 1);

        // gameOver hides the pause button: it shows the tick the root ends.
        std::vector<int> deathAt;
        if (f.played("death")) deathAt.push_back(0);
        for (int t = 1; t <= c.ticks; ++t) {
            ASSERT_TRUE(f.root.btnPause.visible) << "ended early, tick " << t;
            const int before = f.played("death");
            f.app.tick();
            if (f.played("death") > before) deathAt.push_back(t);
        }
        EXPECT_FALSE(f.root.btnPause.visible);
        EXPECT_EQ(crt.currentFrame(), c.gameOverFrame);
        EXPECT_EQ(crt.isPlaying(), !c.laterLabel.empty());
        EXPECT_EQ(deathAt, c.deathAt);
        EXPECT_EQ(f.played("crash"), 1);
        f.app.tick(20);
        if (c.laterLabel.empty()) {
            EXPECT_EQ(crt.currentFrame(), c.gameOverFrame);
        } else {
            EXPECT_EQ(crt.currentLabel(), c.laterLabel);
            EXPECT_TRUE(crt.isPlaying());
        }
    }
}

// A mission character falls on its wall while the root goes on.
TEST_F(Runner, AFallOutsideTheRunLeavesTheRunAloneAndEndsAtRest) {
    for (int slot = 1; slot <= 11; ++slot) {
        SCOPED_TRACE(slot);
        startRun(12);  // no mission of its own
        Crt_Base& crt = roster.runner(slot);
        crt.Ingame = &root;
        app.stage().addChild(crt);
        crt.gotoAndPlay("RUN");
        tickClear(5);
        app.sounds().clear();
        const int sp = root.run.SP;
        crt.gotoAndPlay("DEATH");
        EXPECT_EQ(root.run.SP, sp);
        EXPECT_FALSE(root.run.blnGameStop);
        tickClear(200);
        EXPECT_EQ(crt.currentFrame(), 1);
        EXPECT_FALSE(crt.isPlaying());
        EXPECT_FALSE(root.run.blnGameStop);
        EXPECT_TRUE(root.btnPause.visible);
        EXPECT_EQ(played("crash"), 0);
        EXPECT_EQ(played("death"), 0);
        app.stage().removeChild(crt);
    }
}

TEST_F(Runner, HitBoxCoversTheBodyAndIsNotDrawn) {
    for (int slot = 0; slot < Info_Crt::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        Crt_Base& crt = roster.runner(slot);
        ASSERT_NE(crt.mcHit, nullptr);
        auto* box = dynamic_cast<eng::Shape*>(crt.mcHit);
        ASSERT_NE(box, nullptr);
        for (const auto& path : box->paths()) EXPECT_EQ(path.color.a, 0);
        roster.selectSetting(slot);
        root.run.angleCrt = 0;
        root.rotationCrt();  // at the bottom of the rim, upright
        const eng::Rect r = crt.mcHit->screenBounds();
        EXPECT_NEAR(r.x1 - r.x0, 70, 1);
        EXPECT_NEAR(r.y1 - r.y0, 130, 1);
        EXPECT_LT(r.y1, root.crtCase.y);
        EXPECT_GT(r.y0, root.crtCase.y - 170);
    }
}

}  // namespace
