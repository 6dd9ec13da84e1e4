#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "characters/Info_Crt.h"
#include "data/DatabaseSupport.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyText.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGame_Base.h"
#include "minigames/MiniGames.h"
#include "platform/GameServiceFake.h"
#include "platform/SocialFake.h"
#include "services/Info_GoogleGame.h"
#include "support/GameApp.h"

namespace {
// The app standing in its lobby, pressed by the boxes it draws.
struct LobbyFixture : testing::Test {
    void SetUp() override { ASSERT_TRUE(app.toLobby()); }

    void press(const eng::DisplayObject& target) { app.press(target); }
    // Presses a button and lets its press animation end.
    void tap(const eng::DisplayObject& target) {
        press(target);
        app.tick(8);
        settle(app);
    }
    // The carousel on a slot, its store written (the busy overlay is down again).
    void showSlot(int slot) {
        lobby.numSelectCrt = slot;
        lobby.viewSetting();
        settle(app);
    }
    const Popup_Confirm& dialog() { return root.popupConfirm(); }
    // A column of the guest's row as the database file holds it, once every write is in.
    std::string stored(const std::string& column) {
        settle(app);
        const auto rows =
            DbFile(app.dataDir + "/Zorvane.db")
                .rows("SELECT " + column + " FROM UserData WHERE UserName = '" + user.UserID + "'");
        return rows.size() == 1 ? rows[0] : "no row";
    }
    // A player signed in to the game service's scriptable fake, its data loaded.
    Info_GoogleGame& signIn() {
        Info_GoogleGame& g = app.shell().infoGame();
        std::string error;
        EXPECT_TRUE(g.useFake({"on"}, error)) << error;
        g.init(false);
        for (int i = 0; i < 10 && !g.CheckSignIn(); ++i) app.tick();
        // Off the cover the start-up's next step is ours to call: the player's row and the
        // service's data.
        app.shell().GameSignInCom();
        for (int i = 0; i < 120 && !(g.statusLoadLB == "Y" && g.statusLoadACH == "Y"); ++i)
            app.tick();
        EXPECT_TRUE(g.CheckSignIn());
        EXPECT_TRUE(g.missionsArmed());
        settle(app);
        EXPECT_FALSE(app.shell().loading.blnUse);
        return g;
    }
    long calls(Info_GoogleGame& g, std::string_view prefix) {
        const auto& c = g.fake()->calls();
        return std::count_if(c.begin(), c.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    // Sharing answers from the scriptable fake, signed in to Facebook.
    SocialFake& socialFake() {
        std::string error;
        app.shell().context().fakes.apply("social", {"signedin"}, error);
        return *app.shell().infoSNS().fake();
    }
    int played(std::string_view sound) {
        const auto& p = app.sounds().played();
        return int(std::count(p.begin(), p.end(), sound));
    }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Lobby& lobby = *root.popupLobby;
    Info_UserData& user = app.shell().infoUserData();
};

using LobbyTest = LobbyFixture;

TEST_F(LobbyTest, EndsOfTheCarouselShowTheirOwnButtons) {
    EXPECT_EQ(lobby.numSelectCrt, 1);
    tap(lobby.listCase.btnL);
    EXPECT_EQ(lobby.numSelectCrt, 0);
    EXPECT_EQ(lobby.btnStart.mc.currentLabel(), "RANDOM");
    EXPECT_FALSE(lobby.listCase.btnL.visible);
    EXPECT_TRUE(lobby.listCase.btnR.visible);
    EXPECT_EQ(root.infoCrt->NumUseCrt, 0);
    EXPECT_EQ(stored("NumUseCrt"), "0");
    showSlot(12);
    EXPECT_EQ(lobby.btnStart.mc.currentLabel(), "START");
    EXPECT_TRUE(lobby.listCase.btnL.visible);
    EXPECT_FALSE(lobby.listCase.btnR.visible);
    EXPECT_EQ(root.crtCase.NumCrt, 12);
    // Slots with a mini-game show its badge and price.
    for (int slot = 0; slot <= 12; ++slot) {
        showSlot(slot);
        const bool mini = slot == 3 || slot == 6 || slot == 10;
        EXPECT_EQ(lobby.btnMini.visible, mini) << slot;
        EXPECT_EQ(lobby.btnStart.iconMini.visible, mini) << slot;
    }
    EXPECT_EQ(lobby.btnMini.txtPrice.text(), "100");
}

TEST_F(LobbyTest, StripLandsExactlyOnTheSlotAfterThirtyTicks) {
    // Entry: from x 480 to slot 1 at 0.
    app.tick(20);
    EXPECT_EQ(lobby.photoX(), 0);
    tap(lobby.listCase.btnR);  // to slot 2, eight ticks in
    // The move counts down from 30 and the tap has used eight ticks of it.
    EXPECT_EQ(lobby.ticMove, 30 - 8);
    // Pressed while the strip is still moving: the new move gets a full 30 ticks from wherever the
    // strip is.
    tap(lobby.listCase.btnR);  // to slot 3 before landing: the count starts again
    EXPECT_EQ(lobby.ticMove, 30 - 8);
    app.tick(30 - 8 - 1);
    // One tick short of the end. Slots lie 96 apart, so slot 3 stands at -96 * (3 - 1) = -192, and
    // the exact comparison allows no rounding left over from the interrupted move.
    EXPECT_NE(lobby.photoX(), -192);
    app.tick();
    EXPECT_EQ(lobby.photoX(), -192);
    // Further ticks must not carry the strip past its slot.
    app.tick(5);
    EXPECT_EQ(lobby.photoX(), -192);
}

TEST_F(LobbyTest, RandomRunCostsFiveHundredOnceAndKeepsItsDrawnRunner) {
    showSlot(0);
    user.Battery = 500;
    press(lobby.btnStart);
    const int drawn = lobby.numSelectCrt;
    EXPECT_GE(drawn, 2);
    EXPECT_EQ(user.Battery, 0);
    EXPECT_EQ(stored("Battery"), "0");
    EXPECT_EQ(root.infoCrt->NumUseCrt, 0);
    EXPECT_EQ(lobby.currentLabel(), "OFF_LOBBY");
    // The lobby is leaving: neither a second RANDOM nor an arrow counts.
    user.Battery = 1000;
    app.tick(8);
    press(lobby.btnStart);
    press(lobby.listCase.btnR);
    EXPECT_EQ(user.Battery, 1000);
    EXPECT_EQ(lobby.numSelectCrt, drawn);
    app.tick(20);
    EXPECT_EQ(dialog().nmFnOk, "clickOkGuide");
    EXPECT_EQ(root.crtCase.NumCrt, drawn);
}

TEST_F(LobbyTest, TooLittleBatteryIsImpossible) {
    struct Case {
        int slot;
        long long battery;
    };
    for (const Case c : {Case{0, 499}, Case{3, 99}}) {
        SCOPED_TRACE(c.slot);
        showSlot(c.slot);
        user.Battery = c.battery;
        tap(c.slot == 0 ? static_cast<eng::DisplayObject&>(lobby.btnStart) : lobby.btnMini);
        ASSERT_TRUE(dialog().blnUse);
        EXPECT_EQ(dialog().kind(), "ALERT");
        EXPECT_EQ(dialog().txtTitle.text(), "IMPOSSIBLE");
        EXPECT_EQ(dialog().txtDesc.text(), app.shell().languageText("Lobby", "Desc_6"));
        EXPECT_EQ(user.Battery, c.battery);
        EXPECT_EQ(lobby.currentFrame(), 14);
        root.popupConfirm().btnOkC();
    }
}

TEST_F(LobbyTest, BatteryEqualToThePriceEntersTheMiniGameAndItsResult) {
    showSlot(6);
    user.Battery = 100;
    tap(lobby.btnMini);
    ASSERT_TRUE(dialog().blnUse);
    EXPECT_EQ(dialog().kind(), "CONFIRM");
    EXPECT_EQ(dialog().txtTitle.text(), "DoVo ROZUDA");
    EXPECT_EQ(dialog().nmFnOk, "clickOkMini");
    EXPECT_EQ(dialog().txtDesc.text(), "*HURDLE RACE*\r\rPlay for 100 batteries?");
    root.popupConfirm().btnOkC();
    EXPECT_EQ(user.Battery, 0);
    EXPECT_EQ(lobby.numSelectGame, 2);
    EXPECT_EQ(app.shell().nmView(), "Minigame2");
    EXPECT_FALSE(lobby.parent());
    // The hurdle race, ended at once by a false start, ends in the result screen, with the
    // game's score box over it.
    for (int i = 0; i < 60 && !dialog().blnUse; ++i) app.tick();
    root.popupConfirm().btnOkC();
    app.stage().keyDown(eng::Key::Left);
    for (int i = 0; i < 60 && app.shell().nmView() != "Result"; ++i) app.tick();
    EXPECT_EQ(app.shell().nmView(), "Result");
    EXPECT_GT(root.childIndex(*root.miniGames->art.scoreBox_Mini), root.childIndex(lobby));
    app.tick(12);
    EXPECT_TRUE(lobby.btnHome.onPress != nullptr);
    EXPECT_FALSE(lobby.btnRestart.visible);
    for (const eng::Shape& tape : lobby.mcTapes) EXPECT_FALSE(tape.visible);
}

TEST_F(LobbyTest, RandomDrawCoversTwoToTwelveOnly) {
    std::set<int> seen;
    for (int i = 0; i < 150; ++i) {
        showSlot(0);
        user.Battery = 500;
        press(lobby.btnStart);
        seen.insert(lobby.numSelectCrt);
        lobby.init_LOBBY(app.shell(), root);
        ASSERT_TRUE(app.toLobby());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(LobbyInfoLines, TitleAndDescriptionByLineCount) {
    struct Case {
        std::string_view text, title, desc;
    };
    // Lines are parted by carriage returns. Two and three lines give a title with everything after
    // it as description; with four, the description is the second line alone and the last two are
    // left out.
    const Case cases[] = {
        {"Runner", "Runner", ""},
        {"Runner\rfast", "Runner", "fast"},
        {"Runner\rfast\rbold", "Runner", "fast\rbold"},
        {"Runner\rfast\rbold\rfour", "Runner", "fast"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const InfoLines lines = infoLines(c.text);
        EXPECT_EQ(lines.title, c.title) << c.text;
        EXPECT_EQ(lines.desc, c.desc) << c.text;
    }
}

TEST_F(LobbyTest, RedrawForANewLanguageReplaysNoEntryAndNoAchievementCheck) {
    Info_GoogleGame& game = signIn();
    ACHData& mission = game.ACHData[game.ACHMissionList[3]];
    mission.StepCurrent = 1;
    root.run.numMissionClear = 3;
    root.languageChanged();
    app.tick(3);
    EXPECT_EQ(lobby.currentFrame(), 14);
    EXPECT_EQ(mission.StepCurrent, 1);
    EXPECT_TRUE(game.ACHSuccessList.empty());
    // A new entry does check.
    lobby.init_LOBBY(app.shell(), root);
    app.tick(3);
    EXPECT_EQ(mission.StepCurrent, 2);
}

TEST_F(LobbyTest, CrossPromotionOpensThePlatformsStorePage) {
    app.settings.set("promo.store.google", "https://example.com/google");
    app.settings.set("promo.store.apple", "https://example.com/apple");
    tap(lobby.btnAD);
    ASSERT_TRUE(dialog().blnUse);
    EXPECT_EQ(dialog().kind(), "AD");
    EXPECT_EQ(dialog().txtTitle.text(), "OUR ANOTHER GAME?");
    root.popupConfirm().btnOkC();
    EXPECT_EQ(app.platform.lastOpenedUrl(), "https://example.com/google");
    lobby.Device = "I";
    lobby.navigateToAD();
    EXPECT_EQ(app.platform.lastOpenedUrl(), "https://example.com/apple");
    tap(lobby.btnLB);
    EXPECT_EQ(dialog().txtDesc.text(), app.shell().languageText("Games", "Desc_8"));
}

// ---- Result ----

struct ResultTest : LobbyFixture {
    // A root of the slot shown, ended with a score.
    void runEndsWith(double score) {
        tap(lobby.btnStart);
        app.tick(20);
        ASSERT_TRUE(dialog().blnUse);  // the guide
        press(root.popupConfirm().btnOk);
        ASSERT_EQ(app.shell().nmView(), "Ingame");
        root.gamePlayOn(false);  // as a fall does
        root.run.Score = score;
        root.gotoResult();
    }
    bool buttonsOpen() { return lobby.btnHome.onPress != nullptr; }
};

TEST_F(ResultTest, SignedOutBestIsStoredAtOnceWithTheStamp) {
    user.Battery = 777;
    runEndsWith(1234);
    EXPECT_EQ(app.shell().nmView(), "Result");
    app.tick(10);
    EXPECT_FALSE(buttonsOpen());
    app.tick();
    EXPECT_EQ(lobby.currentFrame(), 38);
    EXPECT_TRUE(buttonsOpen());
    EXPECT_TRUE(lobby.btnRestart.visible);
    EXPECT_EQ(user.Score_0, 1234);
    EXPECT_EQ(stored("BestScore"), "1234");
    EXPECT_EQ(stored("Battery"), "777");
    EXPECT_EQ(lobby.mcStamp.currentLabel(), "ON");
    app.tick(24);
    EXPECT_EQ(played("crashWall"), 1);
}

TEST_F(ResultTest, EqualScoreGetsNoStamp) {
    // Set in memory alone, so the stored best is still 0 at the end: a best must be beaten, not
    // equalled, to be stamped or written.
    user.Score_0 = 500;
    runEndsWith(500);
    app.tick(12);
    EXPECT_TRUE(buttonsOpen());
    EXPECT_EQ(lobby.mcStamp.currentFrame(), 1);
    EXPECT_EQ(stored("BestScore"), "0");
}

TEST_F(ResultTest, SignedInBestIsStoredBeforeTheBoardAcceptsItAndNeverLowered) {
    Info_GoogleGame& game = signIn();
    lobby.store.storeBestScore(900);  // stored earlier, while memory says less
    settle(app);
    user.Score_0 = 100;
    runEndsWith(400);
    app.tick(11);
    // The best is on its way into the database before the board has answered.
    EXPECT_GT(app.shell().infoSQL().outstanding(), 0);
    EXPECT_EQ(calls(game, "submit"), 1);
    EXPECT_FALSE(buttonsOpen());
    EXPECT_EQ(stored("BestScore"), "900");  // and it never lowers the stored one
    EXPECT_EQ(user.Score_0, 400);
    EXPECT_TRUE(buttonsOpen());
    EXPECT_FALSE(app.shell().loading.blnUse);
}

TEST_F(ResultTest, RandomRunHasNoRestartAndHomeLeadsBackToSlotZero) {
    showSlot(0);
    runEndsWith(10);
    app.tick(12);
    EXPECT_FALSE(lobby.btnRestart.visible);
    tap(lobby.btnHome);
    EXPECT_TRUE(app.shell().loading.blnUse);
    app.tick(30);
    EXPECT_EQ(app.shell().nmView(), "Lobby");
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(lobby.numSelectCrt, 0);
    EXPECT_EQ(root.run.cntMeter, 0);
}

TEST_F(ResultTest, RestartStartsANewRunAtOnce) {
    runEndsWith(10);
    app.tick(12);
    press(lobby.btnRestart);
    EXPECT_EQ(app.shell().nmView(), "Ingame");
    EXPECT_FALSE(lobby.parent());
    EXPECT_EQ(lobby.currentFrame(), 1);
}

TEST_F(ResultTest, MiniGameBestLivesInMemoryOnly) {
    showSlot(3);
    tap(lobby.btnMini);
    root.popupConfirm().btnOkC();
    for (int i = 0; i < 60 && !root.popupConfirm().blnUse; ++i) app.tick();
    root.popupConfirm().btnOkC();  // the long jump's guide
    root.run.Score = 42;
    root.miniGames->minigame(1)->finishControl();
    app.tick(14 + 12);
    EXPECT_EQ(user.Score_1, 42);
    EXPECT_EQ(user.Score_0, 0);
    EXPECT_EQ(stored("BestScore"), "0");
    EXPECT_EQ(lobby.mcStamp.currentFrame(), 1);
}

TEST_F(ResultTest, PostingTheUntouchedPromptSendsAnEmptyText) {
    SocialFake& social = socialFake();
    runEndsWith(10);
    app.tick(12);
    tap(lobby.btnShare);
    press(lobby.btnShare);  // while it opens: no second handler
    app.tick(10);
    EXPECT_EQ(lobby.mcBubbleSNS.currentLabel(), "READY");
    press(lobby.mcBubbleSNS.mc.btnFb);
    EXPECT_EQ(lobby.mcBubbleSNS.currentLabel(), "POPUP_FB");
    Info_SNS& sns = app.shell().infoSNS();
    EXPECT_TRUE(lobby.mcBubbleSNS.photoCase.contains(sns.bmpScreenShot));
    EXPECT_EQ(lobby.mcBubbleSNS.txtDesc.text(), app.shell().languageText("SNS", "Desc_7"));
    press(lobby.mcBubbleSNS.btnPost);
    press(lobby.mcBubbleSNS.btnPost);
    app.tick(3);
    ASSERT_EQ(social.posts.size(), 1u);
    EXPECT_EQ(social.posts[0].network, "facebook");
    EXPECT_EQ(social.posts[0].text, "");
    EXPECT_EQ(lobby.mcBubbleSNS.currentFrame(), 1);
    EXPECT_FALSE(lobby.mcBubbleSNS.photoCase.contains(sns.bmpScreenShot));
    EXPECT_TRUE(root.BABox.visible);
    ASSERT_TRUE(dialog().blnUse);  // the outcome's alert
    root.popupConfirm().btnOkC();
    // Touching the prompt empties it; a typed text is posted as typed.
    tap(lobby.btnShare);
    app.tick(10);
    press(lobby.mcBubbleSNS.mc.btnFb);
    press(lobby.mcBubbleSNS.txtDescBack);  // anywhere on the field
    EXPECT_EQ(lobby.mcBubbleSNS.txtDesc.text(), "");
    lobby.mcBubbleSNS.txtDesc.setText("my root");
    press(lobby.mcBubbleSNS.btnPost);
    app.tick(3);
    ASSERT_EQ(social.posts.size(), 2u);
    EXPECT_EQ(social.posts.back().text, "my root");
}

TEST_F(ResultTest, BackKeyFollowsTheBubble) {
    runEndsWith(10);
    app.tick(12);
    tap(lobby.btnShare);
    // The eight ticks of the tap are not enough to open the bubble, so the key neither closes it
    // nor asks to quit.
    app.stage().keyDown(eng::Key::Back);  // still opening
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_NE(lobby.mcBubbleSNS.currentFrame(), 1);
    app.tick(10);
    app.stage().keyDown(eng::Key::Back);  // open: closes
    EXPECT_EQ(lobby.mcBubbleSNS.currentFrame(), 1);
    EXPECT_FALSE(dialog().blnUse);
    app.stage().keyDown(eng::Key::Back);  // closed: asks to quit
    EXPECT_TRUE(dialog().blnUse);
    EXPECT_EQ(dialog().txtTitle.text(), "EXIT...?");
}

TEST_F(ResultTest, HomeWhileSharingClosesTheEditorAndALateCloseChangesNothing) {
    runEndsWith(10);
    app.tick(12);
    tap(lobby.btnShare);
    app.tick(10);
    press(lobby.mcBubbleSNS.mc.btnFb);
    press(lobby.btnHome);
    EXPECT_EQ(lobby.mcBubbleSNS.currentFrame(), 1);
    EXPECT_FALSE(lobby.mcBubbleSNS.photoCase.contains(app.shell().infoSNS().bmpScreenShot));
    EXPECT_FALSE(app.shell().infoSNS().editorOpen());
    app.tick(30);
    ASSERT_EQ(app.shell().nmView(), "Lobby");
    root.BABox.visible = false;
    lobby.FBPostCloseEvent();
    EXPECT_FALSE(root.BABox.visible);
}

}  // namespace

namespace {

TEST_F(ResultTest, ShareChoicesFollowThePlatform) {
    struct Case {
        std::string_view device;
        bool twitterShown;
        int choice;               // 0 Facebook's place, 1 Twitter's, 2 Weibo's
        std::string_view posted;  // "" when the bubble just closes
    };
    const Case cases[] = {
        {"G", false, 1, "twitter"},  // the Twitter switch is for "I" only
        {"I", true, 1, "twitter"},
        {"I", false, 1, ""},
        {"G", true, 2, ""},
    };
    SocialFake& social = socialFake();
    runEndsWith(10);
    app.tick(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.twitterShown << " " << c.choice);
        lobby.Device = c.device;
        app.shell().infoSVR().blnVisibleTW = c.twitterShown;
        social.posts.clear();
        tap(lobby.btnShare);
        app.tick(10);
        const art::SharePanelArt& panel = lobby.mcBubbleSNS.mc;
        const eng::DisplayObject* places[] = {&panel.btnFb, &panel.btnTw, &panel.btnWb};
        // Where the choice stands, whether or not it is shown.
        const eng::Rect r = places[c.choice]->screenBounds();
        const float x = (r.x0 + r.x1) / 2, y = (r.y0 + r.y1) / 2;
        app.stage().touchBegin(5, x, y);
        EXPECT_EQ(lobby.mcBubbleSNS.currentFrame(), 1);
        EXPECT_TRUE(root.BABox.visible);
        app.tick(3);
        if (c.posted.empty()) {
            EXPECT_TRUE(social.posts.empty());
        } else {
            ASSERT_EQ(social.posts.size(), 1u);
            EXPECT_EQ(social.posts[0].network, c.posted);
        }
        if (dialog().blnUse) root.popupConfirm().btnOkC();
    }
}

TEST_F(ResultTest, MetMissionIsOneStepAndTheButtonsWaitForIt) {
    Info_GoogleGame& game = signIn();
    ACHData& mission = game.ACHData[game.ACHMissionList[2]];
    mission.StepCurrent = mission.StepTotal - 1;
    user.Score_0 = 100;
    runEndsWith(10);
    root.run.numMissionClear = 2;
    app.tick(11);
    EXPECT_FALSE(buttonsOpen());
    for (int i = 0; i < 5 && !buttonsOpen(); ++i) app.tick();
    EXPECT_TRUE(buttonsOpen());
    EXPECT_EQ(mission.StepCurrent, mission.StepTotal);
    EXPECT_EQ(calls(game, "submit"), 0);  // no new best, nothing sent
    app.shell().infoSVR().urlMarket = "https://example.com/review";
    tap(lobby.btnReview);
    EXPECT_EQ(app.platform.lastOpenedUrl(), "https://example.com/review");
}

}  // namespace

namespace {

// Sharing a run's result hides its boxes, and their frame and tapes go with them rather
// than standing empty; the editor leaves the tops of the four buttons in sight.
TEST_F(ResultTest, TheBubbleLeavesNoBareFrameAndTheEditorClearsTheButtons) {
    runEndsWith(10);
    app.tick(12);
    const auto shownFrame = [&] {
        bool tapes = true;
        for (const eng::Shape& t : lobby.mcTapes) tapes = tapes && t.visible;
        return lobby.resultFrame.visible && tapes;
    };
    ASSERT_TRUE(shownFrame());
    tap(lobby.btnShare);
    app.tick(10);
    EXPECT_FALSE(root.scoreBox.visible);
    EXPECT_FALSE(shownFrame());
    // The editor, then the way back: the boxes and their frame again.
    press(lobby.mcBubbleSNS.mc.btnFb);
    ASSERT_EQ(lobby.mcBubbleSNS.currentLabel(), "POPUP_FB");
    EXPECT_FALSE(shownFrame());
    const float editorBottom = lobby.mcBubbleSNS.editor.screenBounds().y1;
    for (const art::LobbyBtnArt* b :
         {&lobby.btnHome, &lobby.btnRestart, &lobby.btnShare, &lobby.btnReview}) {
        SCOPED_TRACE(b->txtBox.text());
        EXPECT_LT(editorBottom, b->screenBounds().y0);
    }
    lobby.FBPostCloseEvent();
    EXPECT_TRUE(root.scoreBox.visible);
    EXPECT_TRUE(shownFrame());
}

}  // namespace
