// A steady state makes no heap allocation: not in the game's code, not in the C libraries
// under it (the font renderer), with every frame drawn as the window draws it.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/ComfortOptions.h"
#include "engine/TextField.h"
#include "run/Popup_Comfort.h"
#include "run/Popup_Setting.h"
#include "support/AllocationCounter.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace {

constexpr int kWarmTicks = 600;  // glyphs rendered, buffers grown, the first waves seen
constexpr int kSteadyTicks = 3000;
// A quarter of the logical size keeps thousands of drawn frames quick under the sanitizers;
// the drawing code root is the same.
constexpr float kPixelsPerUnit = 0.25f;

::testing::AssertionResult noAllocations(const zvtest::AllocationReport& r, int steps) {
    if (r.total == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << r.total << " allocations over " << steps << " ticks, the first " << r.atFirstStep
           << " at tick " << r.firstStep;
}

// A root that cannot end: the shielded runner of slot 2 gets its shield back before every
// tick, so a wall hit breaks the wall and the runner runs on; the autopilot steers.
struct UnendingRun {
    explicit UnendingRun(DrawnScreen& s, const ComfortOptions& comfort = {}) : screen(s) {
        root.setComfort(comfort);
        root.setAutopilot(true);
    }
    void step() {
        root.run.HP = 2;
        app.sounds().clear();
        app.tick();
        screen.draw(app.stage());
    }
    GameApp app{7, true, 2};
    View_Ingame_Controller& root = app.ingame();
    DrawnScreen& screen;
};

// The first sight of a text renders its glyphs once; a second play of the same seeded root
// through the same screen shows only glyphs drawn before, so any allocation is the tick's.
TEST(SteadyRun, ThousandsOfRunningTicksAllocateNothing) {
    DrawnScreen screen{kPixelsPerUnit};
    {
        UnendingRun first(screen);
        for (int i = 0; i < kWarmTicks + kSteadyTicks; ++i) first.step();
    }
    UnendingRun game(screen);
    for (int i = 0; i < kWarmTicks; ++i) game.step();
    const int metresBefore = game.root.run.cntMeter;
    const long long glyphsBefore = screen.glyphs().stats().rendered;
    const auto report = zvtest::countAllocations(kSteadyTicks, [&](int) { game.step(); });
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_EQ(screen.glyphs().stats().rendered, glyphsBefore);
    // The root went on all along: no fall, no restart, and it passed a wave or two.
    EXPECT_FALSE(game.root.run.blnGameStop);
    EXPECT_GT(game.root.run.cntMeter, metresBefore);
    EXPECT_GE(game.root.run.cntWave, 2);
}

TEST(SteadyRun, APausedRunAllocatesNothing) {
    DrawnScreen screen{kPixelsPerUnit};
    UnendingRun game(screen);
    for (int i = 0; i < kWarmTicks; ++i) game.step();
    game.root.pauseControl("OFF");
    for (int i = 0; i < 60; ++i) game.step();  // the pause's own texts are drawn once
    ASSERT_TRUE(game.root.run.blnGameStop);
    const auto report = zvtest::countAllocations(kSteadyTicks, [&](int) { game.step(); });
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_TRUE(game.root.run.blnGameStop);
    EXPECT_EQ(game.root.btnPause.currentLabel(), "ON");
}

// The cover hands over to the lobby, which then stands over the flowing tunnel: the
// screen every player rests on.
TEST(SteadyScreens, TheLobbyAtRestAllocatesNothing) {
    GameApp app;
    DrawnScreen screen{kPixelsPerUnit};
    auto step = [&](int) {
        app.tick();
        screen.draw(app.stage());
    };
    ASSERT_TRUE(app.toLobby());
    for (int i = 0; i < kWarmTicks; ++i) step(i);
    const auto report = zvtest::countAllocations(kSteadyTicks, step);
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_EQ(app.shell().nmView(), "Lobby");
}

// The settings screen standing in each of its views over the cover's place.
TEST(SteadyScreens, TheSettingsScreenAtRestAllocatesNothing) {
    GameApp app;
    app.tick(140);
    app.shell().retireCover();
    DrawnScreen screen{kPixelsPerUnit};
    auto step = [&](int) {
        app.tick();
        screen.draw(app.stage());
    };
    for (const char* view : {"Setting", "Language"}) {
        SCOPED_TRACE(view);
        app.ingame().openSetting(view);
        for (int i = 0; i < 60; ++i) step(i);
        const auto report = zvtest::countAllocations(kSteadyTicks, step);
        EXPECT_TRUE(noAllocations(report, kSteadyTicks));
        EXPECT_TRUE(app.ingame().popupSetting->blnUse);
    }
}

// Without shake, with softer flashes and another wall palette, a run is as steady.
TEST(SteadyRun, ARunWithEveryComfortOptionAllocatesNothing) {
    ComfortOptions comfort;
    comfort.shake = false;
    comfort.reduceFlashes = true;
    comfort.walls = ComfortOptions::WallPalette::Tritanopia;
    DrawnScreen screen{kPixelsPerUnit};
    {
        UnendingRun first(screen, comfort);
        for (int i = 0; i < kWarmTicks + kSteadyTicks; ++i) first.step();
    }
    UnendingRun game(screen, comfort);
    for (int i = 0; i < kWarmTicks; ++i) game.step();
    const auto report = zvtest::countAllocations(kSteadyTicks, [&](int) { game.step(); });
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_GE(game.root.run.cntWave, 2);
}

TEST(SteadyScreens, TheComfortViewAtRestAllocatesNothing) {
    GameApp app;
    app.tick(140);
    app.shell().retireCover();
    app.ingame().openSetting("Setting");
    app.ingame().openComfort();
    DrawnScreen screen{kPixelsPerUnit};
    auto step = [&](int) {
        app.tick();
        screen.draw(app.stage());
    };
    for (int i = 0; i < 60; ++i) step(i);
    const auto report = zvtest::countAllocations(kSteadyTicks, step);
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_TRUE(app.ingame().popupComfort->blnUse);
}

// The desktop's video panel playing its film of a run, a long one that outlasts the count.
TEST(SteadyScreens, TheVideoPanelPlayingItsFilmAllocatesNothing) {
    GameApp::Options o;
    o.settings = {{"video.length_ms", "120000"}};
    GameApp app(o);
    ASSERT_TRUE(app.toLobby());
    app.tick(181);
    struct : VideoOwner {
        void VungleDismissed(bool) override {}
    } owner;
    Info_Vungle& video = app.shell().infoVungle();
    ASSERT_TRUE(video.Vungle_ShowPreload(owner));
    DrawnScreen screen{kPixelsPerUnit};
    auto step = [&](int) {
        app.tick();
        screen.draw(app.stage());
    };
    for (int i = 0; i < kWarmTicks; ++i) step(i);
    const auto report = zvtest::countAllocations(kSteadyTicks, step);
    EXPECT_TRUE(noAllocations(report, kSteadyTicks));
    EXPECT_TRUE(video.blnAdOn);
}

}  // namespace

namespace {

// The run's distance, as the score box shows it, drawn at a phone's 1080 x 1920 while it
// climbs through ten thousand metres: once its first digits are drawn, the digits and the
// comma it comes to later allocate nothing.
TEST(SteadyRun, ADistanceClimbingOverTenThousandDrawnFramesAllocatesNothing) {
    DrawnScreen screen{1080.0f / 720.0f};
    eng::Container root;
    eng::TextField txtScore(64, eng::Color{255, 255, 255, 255});
    txtScore.bold = true;
    txtScore.x = 360;
    txtScore.y = 100;
    root.addChild(txtScore);
    txtScore.setText("0 m");
    screen.draw(root);
    constexpr int kFrames = 10000;
    char text[32];
    const auto report = zvtest::countAllocations(kFrames, [&](int i) {
        const int metres = i + 1;
        if (metres < 1000)
            std::snprintf(text, sizeof text, "%d m", metres);
        else
            std::snprintf(text, sizeof text, "%d,%03d m", metres / 1000, metres % 1000);
        txtScore.setText(text);
        screen.draw(root);
    });
    EXPECT_TRUE(noAllocations(report, kFrames));
    EXPECT_EQ(txtScore.text(), "10,000 m");
}

}  // namespace
