// The frame the three sports games share: entry, guide, countdown, steps, pause, result.
#include "characters/Crt_Base.h"
#include "minigames/MiniFixture.h"
#include "services/Info_SNS.h"

namespace {

TEST(MiniFrame, EntryDressesTheTunnelAndOpensTheGuide) {
    MiniFixture f;
    MiniGame_Base& g = f.enter(1);
    EXPECT_EQ(f.app.shell().nmView(), "Minigame1");
    EXPECT_EQ(f.root.popupConfirm().txtTitle.text(), "DoVo ROZUDA");
    // "*" name "*", then the rules, line by line.
    EXPECT_EQ(f.root.popupConfirm().txtDesc.text().rfind("*LONG JUMP*\r", 0), 0u);
    EXPECT_NE(f.root.popupConfirm().txtDesc.text().back(), '\r');
    EXPECT_EQ(f.root.roadList[0]->sp, f.root.miniGames->art.ringList_Mini[0].get());
    EXPECT_TRUE(f.root.crtCase.contains(g.crt));
    EXPECT_FALSE(f.root.BABox.visible);
    EXPECT_FALSE(f.root.scoreBox.visible);
    EXPECT_TRUE(f.root.btnPause.visible);
    EXPECT_EQ(f.row(1), "0 m");
    EXPECT_EQ(f.box().mc.txtTitle2.text(), "SPEED");
    f.okGuide();
    EXPECT_FALSE(f.app.shell().loading.blnUse);
    EXPECT_TRUE(f.played("miniIntro"));
    EXPECT_EQ(g.stateLabel(), "playing");
}

// The judgement of the long jump is made at the runner holder's rest point, even in a
// game entered before any run has placed it.
TEST(MiniFrame, RunnerHolderStandsAtItsRestPoint) {
    MiniFixture f;
    f.root.run.angleCrt = 0.9;  // as a run may leave it
    f.root.rotationCrt();
    f.enter(1);
    EXPECT_FLOAT_EQ(f.root.crtCase.x, 360);
    EXPECT_FLOAT_EQ(f.root.crtCase.y, 960);
}

TEST(MiniFrame, CountdownFramesFromTheGuidesOk) {
    MiniFixture f;
    MiniGame_Base& g = f.enter(2);
    f.okGuide();
    f.app.sounds().clear();
    EXPECT_TRUE(f.root.miniGames->effTxtRSG->blnUse);
    struct Step {
        int ticks;
        const char* sound;
    };
    // From frame 2 at the OK: "READY" at frame 6, "SET" at 64, "GO" at 122.
    for (const Step& s : {Step{4, "cntReady"}, Step{58, "cntSet"}, Step{58, "cntGo"}}) {
        f.app.tick(s.ticks - 1);
        EXPECT_FALSE(f.played(s.sound)) << s.sound;
        f.app.tick();
        EXPECT_TRUE(f.played(s.sound)) << s.sound;
    }
    EXPECT_FALSE(f.root.miniGames->effTxtRSG->blnUse);
    EXPECT_EQ(g.stateLabel(), "playing");
    f.app.tick(74);
    EXPECT_EQ(f.root.miniGames->effTxtRSG->parent(), nullptr);  // gone at its frame 196
}

TEST(MiniFrame, StepsFrictionAndStumbles) {
    MiniFixture f;
    MiniGame_Base& g = f.start(1);
    f.app.tick(5);
    EXPECT_EQ(f.root.run.SP, 0);  // nothing moves before the first step
    f.key(eng::Key::Left);
    EXPECT_EQ(f.root.run.SP, 15);
    EXPECT_EQ(g.crt.currentLabel(), "RUN");
    f.key(eng::Key::Right);
    EXPECT_EQ(f.root.run.SP, 20);
    f.app.tick(30);
    EXPECT_EQ(f.root.run.SP, 10);  // friction stops at 10
    f.root.run.SP = 15;
    f.key(eng::Key::Right);  // two right steps in a row: a stumble, 7.5 rounded up
    EXPECT_EQ(f.root.run.SP, 8);
    EXPECT_EQ(g.crt.currentLabel(), "ATTACKED_R");
    EXPECT_TRUE(f.played("death"));
    f.key(eng::Key::Left);  // refused in the stumble
    EXPECT_EQ(f.root.run.SP, 8);
    f.app.tick(40);
    f.key(eng::Key::Right);  // after a stumble either side is a step
    EXPECT_EQ(f.root.run.SP, 15);
}

TEST(MiniFrame, PauseZonesHaveStrictBounds) {
    struct Case {
        float x, y;
        bool pauses;
    };
    // Stage points: the button's square is x 615..705, y 35..125, open at the edges.
    const Case offCases[] = {{660, 80, true},   {616, 36, true},  {704, 124, true},
                             {615, 80, false},  {705, 80, false}, {660, 35, false},
                             {660, 125, false}, {360, 640, false}};
    // The resume square is x 210..510, y 510..810.
    const Case onCases[] = {{360, 660, true},  {211, 511, true},  {509, 809, true},
                            {210, 660, false}, {510, 660, false}, {360, 510, false},
                            {360, 810, false}, {660, 80, false}};
    MiniFixture f;
    MiniGame_Base& g = f.start(1);
    for (const Case& c : offCases) {
        g.btnPauseDw(c.x - 660, c.y - 80);
        EXPECT_EQ(f.root.btnPause.currentLabel() == "ON", c.pauses) << c.x << "," << c.y;
        if (c.pauses) g.pauseControl("ON");
    }
    g.pauseControl("OFF");
    for (const Case& c : onCases) {
        g.btnPauseDw(c.x - 660, c.y - 80);
        EXPECT_EQ(f.root.btnPause.currentLabel() == "OFF", c.pauses) << c.x << "," << c.y;
        if (c.pauses) g.pauseControl("OFF");
    }
}

// A fall leaves HP at 0; the run's pause handler refuses then, the game's must not.
TEST(MiniFrame, PauseWorksAfterARunLeftHpAtZero) {
    MiniFixture f;
    f.root.run.HP = 0;
    MiniGame_Base& g = f.start(1);
    f.pressAt(f.root.btnPause.pressZone);
    EXPECT_EQ(f.root.btnPause.currentLabel(), "ON");
    EXPECT_TRUE(f.root.run.blnGameStop);
    f.key(eng::Key::Left);
    EXPECT_EQ(f.root.run.SP, 0);  // the controls are off while paused
    f.pressAt(f.root.btnPause.resumeZone);
    EXPECT_EQ(f.root.btnPause.currentLabel(), "OFF");
    EXPECT_EQ(g.stateLabel(), "playing");
}

// Going to the background during the transition or the guide pauses the game: it starts
// paused, and the resume square brings it to play.
TEST(MiniFrame, PauseBeforeTheStartHoldsIntoPlay) {
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        MiniFixture f;
        MiniGame_Base& g = f.enter(n);
        f.app.stage().deactivate();
        EXPECT_EQ(f.root.btnPause.currentLabel(), "ON");
        f.app.stage().activate();
        f.okGuide();
        EXPECT_EQ(g.stateLabel(), "paused");
        f.app.tick(200);
        EXPECT_EQ(f.root.run.cntMeter, 0);  // no countdown ran out, no clock ran
        f.pressAt(f.root.btnPause.resumeZone);
        EXPECT_EQ(f.root.btnPause.currentLabel(), "OFF");
        EXPECT_FALSE(f.root.run.blnGameStop);
        f.key(eng::Key::Left);
        if (n == 1) {
            EXPECT_EQ(f.root.run.SP, 15);
        }
        if (n == 2) {  // still in the countdown: a false start
            EXPECT_TRUE(g.blnFoul);
        }
    }
}

TEST(MiniFrame, PausedCountdownWaitsForTheResume) {
    MiniFixture f;
    MiniGame_Base& g = f.start(3);
    f.app.tick(10);
    g.pauseControl("OFF");
    f.app.tick(300);
    EXPECT_TRUE(f.root.miniGames->effTxtRSG->blnUse);
    EXPECT_EQ(f.root.run.cntMeter, 1000);
    g.pauseControl("ON");
    f.toGo();
    f.app.tick(60);
    EXPECT_LT(f.root.run.cntMeter, 1000);
}

// A pause in the long jump's flight: the flight goes on after it, the controls stay off.
TEST(MiniFrame, PauseAfterTheOutcomeBringsNoControlsBack) {
    MiniFixture f;
    MiniGame_Base& g = f.start(1);
    f.key(eng::Key::Left);
    f.root.run.SP = 100;
    f.key(eng::Key::Up);
    f.app.tick(5);
    g.pauseControl("OFF");
    const long long flown = f.root.run.cntMeter;
    f.app.tick(30);
    EXPECT_EQ(f.root.run.cntMeter, flown);
    g.pauseControl("ON");
    EXPECT_EQ(g.stateLabel(), "over");
    const int sp = f.root.run.SP;
    f.key(eng::Key::Left);
    f.key(eng::Key::Up);
    f.app.tick();
    EXPECT_EQ(f.root.run.SP, sp - 2);  // the flight's own loss only
    EXPECT_GT(f.root.run.cntMeter, flown);
}

TEST(MiniFrame, BackKeyDoesNothingInPlay) {
    MiniFixture f;
    f.start(1);
    f.app.shell().backKey();
    EXPECT_FALSE(f.root.popupConfirm().blnUse);
    EXPECT_EQ(f.root.btnPause.currentLabel(), "OFF");
}

// The result line: a foul first, then a new best, else the stored best.
TEST(MiniFrame, ResultLineAndItsColour) {
    struct Case {
        int game;
        bool foul;
        double score, best;
        const char *title, *text;
        eng::Color colour;
        const char* sound;
    };
    const Case cases[] = {
        {1, true, 5000, 0, "RESULT", "FOUL !!", eng::Color::rgb(0xE34FFF), "disappoint"},
        {1, false, 5000, 4000, "RESULT", "BEST !!!", eng::Color::rgb(0xFF3C5B), "cheer"},
        {1, false, 3000, 4000, "YOUR BEST", "40.00 m", eng::Color::rgb(0x6FFF4F), "clap"},
        {1, false, 0, 4000, "YOUR BEST", "40.00 m", eng::Color::rgb(0x6FFF4F), "disappoint"},
        {2, true, 500, 100000, "RESULT", "FOUL !!", eng::Color::rgb(0xE34FFF), "disappoint"},
        {2, false, 875, 100000, "RESULT", "BEST !!!", eng::Color::rgb(0xFF3C5B), "cheer"},
        {2, false, 875, 875, "YOUR BEST", "8.75 sec", eng::Color::rgb(0x6FFF4F), "clap"},
        {3, false, 0, 0, "YOUR BEST", "0", eng::Color::rgb(0x6FFF4F), "clap"},
        {3, false, 1, 0, "RESULT", "BEST !!!", eng::Color::rgb(0xFF3C5B), "cheer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " " + std::to_string(c.score));
        MiniFixture f;
        Info_UserData& user = f.app.shell().infoUserData();
        (c.game == 1 ? user.Score_1 : c.game == 2 ? user.Score_2 : user.Score_3) = c.best;
        MiniGame_Base& g = f.start(c.game);
        g.blnFoul = c.foul;
        f.root.run.Score = c.score;
        f.app.sounds().clear();
        g.finishControl();
        EXPECT_EQ(f.box().mc.txtTitle0.text(), c.title);
        EXPECT_EQ(f.row(0), c.text);
        const eng::Color shown = f.box().mc.txtDesc0.color;
        EXPECT_TRUE(shown.r == c.colour.r && shown.g == c.colour.g && shown.b == c.colour.b);
        EXPECT_FALSE(f.root.btnPause.visible);
        f.app.tick(14);  // the score box's 15th frame
        EXPECT_EQ(g.phase(), MiniGame_Base::Phase::Result);
        EXPECT_TRUE(f.played(c.sound));
        EXPECT_EQ(f.root.run.blnBestScore, std::string(c.text) == "BEST !!!");
        if (c.foul) {
            EXPECT_EQ(f.root.run.Score, 0);
            EXPECT_EQ(f.row(1), "-");
        }
        EXPECT_EQ(g.btnJump->parent(), nullptr);
    }
}

// The share's picture of a sports game's result starts lower than a run's: the result's
// panel, the score box and its frame, lies whole inside it and above the buttons.
TEST(MiniFrame, TheResultPanelLiesInsideTheSharedPicture) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        MiniFixture f;
        MiniGame_Base& g = f.start(n);
        g.finishControl();
        f.toResult();
        Lobby& lobby = *f.root.popupLobby;
        for (int i = 0; i < 200 && lobby.currentFrame() != 38; ++i) f.app.tick();
        ASSERT_EQ(lobby.currentFrame(), 38);  // where the picture is taken
        const float top = Info_SNS::kShotTopMinigame;
        const float bottom = top + Info_SNS::kShotHeight;
        const float buttons = lobby.btnHome.screenBounds().y0;
        const eng::DisplayObject* parts[] = {&f.box(), &lobby.resultFrame};
        for (const eng::DisplayObject* part : parts) {
            const eng::Rect r = part->screenBounds();
            EXPECT_GE(r.y0, top);
            EXPECT_LE(r.y1, bottom);
            EXPECT_LT(r.y1, buttons);
        }
    }
}

TEST(MiniFrame, SecondEntryStartsClean) {
    MiniFixture f;
    auto& g = static_cast<MiniGame_2&>(f.start(2));
    f.toGo();
    f.root.run.SP = 50;
    f.app.tick(300);  // into the first hurdle, which falls
    g.finishControl();
    f.toResult();
    // Home from the result screen takes the game away and opens the lobby.
    Lobby& lobby = *f.root.popupLobby;
    for (int i = 0; i < 200 && !lobby.btnHome.onPress; ++i) f.app.tick();
    f.pressAt(lobby.btnHome);
    for (int i = 0; i < 200 && f.app.shell().nmView() != "Lobby"; ++i) f.app.tick();
    EXPECT_EQ(g.goal->parent(), nullptr);
    EXPECT_EQ(g.phase(), MiniGame_Base::Phase::None);
    f.enter(2);
    EXPECT_FALSE(g.blnGameOver);
    EXPECT_EQ(f.root.run.cntMeter, 0);
    EXPECT_EQ(f.row(1), "0 sec");
    for (int i = 0; i < MiniGame_2::kHurdles; ++i) {
        EXPECT_EQ(g.wallList[size_t(i)]->currentLabel(), "ON");
        EXPECT_FLOAT_EQ(g.wallList[size_t(i)]->z, MiniGame_2::hurdleDepth(i));
    }
}

}  // namespace
