#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/DatabaseSupport.h"
#include "platform/GameServiceFake.h"
#include "platform/WebGetFake.h"
#include "run/Popup_Setting.h"
#include "shell/Popup_Privacy.h"
#include "support/GameApp.h"

namespace {

using Chain = std::vector<std::string>;

// The whole start-up on the headless app, from the cover's first frame to the lobby.
class StartUpChain : public ::testing::Test {
  protected:
    std::unique_ptr<GameApp> start(bool skipIntro = true,
                                   std::function<void(GameApp&)> beforeStart = {}) {
        GameApp::Options o;
        o.dataDir = dir.path;
        o.wholeStart = true;
        o.skipIntro = skipIntro;
        // The game service is its scriptable fake, which answers a tick after a request.
        o.beforeStart = [beforeStart = std::move(beforeStart)](GameApp& a) {
            fakeService(a, {"on"});
            if (beforeStart) beforeStart(a);
        };
        return std::make_unique<GameApp>(o);
    }
    // Ticks until the condition holds; the number of ticks, or -1 when it never did.
    static int tickUntil(GameApp& app, const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (done()) return i;
            app.tick();
        }
        return done() ? max : -1;
    }
    static bool inLobby(GameApp& app) { return app.shell().nmView() == "Lobby"; }
    static bool atLogin(GameApp& app) {
        return app.shell().cover() && app.shell().cover()->currentLabel() == "LOGIN";
    }
    static void waitForConsentDialog(GameApp& app) {
        ASSERT_GE(tickUntil(app, [&] { return app.shell().ingame() != nullptr; }), 0);
        Popup_Privacy& p = app.ingame().popupPrivacy();
        // A first start asks the language before the consent: the new player taps ENGLISH.
        ASSERT_GE(tickUntil(app,
                            [&] {
                                app.tapLanguage("ENGLISH");
                                return p.blnUse && p.enabled();
                            }),
                  0);
    }
    // Ticks both boxes of the consent dialog once it is shown (a first start only).
    static void consent(GameApp& app) {
        ASSERT_GE(tickUntil(app, [&] { return app.shell().infoSQL().blnInit; }), 0);
        if (app.shell().infoUserData().blnPrivacy) return;
        waitForConsentDialog(app);
        Popup_Privacy& p = app.ingame().popupPrivacy();
        p.btnTermsDw();
        p.btnPrivacyDw();
    }
    static void fakeService(GameApp& app, const std::vector<std::string>& words) {
        std::string error;
        ASSERT_TRUE(app.shell().context().fakes.apply("gameservice", words, error)) << error;
    }
    static void press(GameApp& app, const eng::DisplayObject& o) {
        const eng::Rect r = o.screenBounds();
        app.stage().mouseDown((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
        app.stage().mouseUp((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }
    // The chain's steps after the first n.
    static Chain after(GameApp& app, size_t n) {
        const Chain& c = app.shell().chain();
        return n < c.size() ? Chain(c.begin() + long(n), c.end()) : Chain{};
    }
    // The fake service's requests by kind: a leaderboard load asks once per board.
    static Chain requests(GameApp& app) {
        Chain kinds;
        for (const std::string& c : app.shell().infoGame().fake()->calls()) {
            const std::string kind = c.rfind("signIn", 0) == 0       ? "signin"
                                     : c.rfind("loadScores", 0) == 0 ? "scores"
                                     : c == "loadAchievements"       ? "achievements"
                                                                     : c;
            if (kinds.empty() || kinds.back() != kind || kind != "scores") kinds.push_back(kind);
        }
        return kinds;
    }
    static const Popup_Confirm& dialog(GameApp& app) { return app.ingame().popupConfirm(); }
    static bool dialogShown(GameApp& app) { return app.shell().ingame() && dialog(app).blnUse; }

    // Lives as long as the test, so it outlasts the apps created in the body. GameApp removes only
    // a folder it made itself, which leaves the data here for the next app.
    TempFolder dir;
};

TEST_F(StartUpChain, FirstStartRunsEveryStepInOrderIntoTheLobby) {
    auto app = start(false);
    CoverSet& cover = *app->shell().cover();
    EXPECT_EQ(app->shell().chain(), Chain{"init"});
    EXPECT_EQ(cover.currentFrame(), 2);
    ASSERT_GE(tickUntil(*app, [&] { return cover.currentFrame() == 88; }), 0);
    EXPECT_FALSE(cover.verBox.visible);
    EXPECT_EQ(app->shell().ingame(), nullptr) << "the module loads at frame 139";
    app->tick();
    EXPECT_TRUE(cover.verBox.visible);
    EXPECT_EQ(cover.verBox.txtBox.text(), "Ver 1.0.27");

    // No language stored: the Language view waits for the player's choice, and neither
    // time nor the back key takes it away.
    ASSERT_GE(tickUntil(*app, [&] { return app->languageViewShown(); }), 0);
    const Chain asked{"init", "IngameLoad", "IngameInitCom", "DBLoadCom", "LanguageNameCom"};
    EXPECT_EQ(app->shell().chain(), asked);
    EXPECT_EQ(app->shell().nmView(), "Cover");
    app->tick(120);
    app->ingame().settingBackKey();
    app->ingame().popupSetting->closeEvent();
    app->tick(30);
    EXPECT_TRUE(app->languageViewShown());
    EXPECT_EQ(app->shell().chain(), asked);
    EXPECT_FALSE(app->ingame().popupPrivacy().blnUse);
    EXPECT_EQ(app->shell().infoSQL().nmLanguage, kNoLanguage);

    // The tap on ENGLISH: both the view's close and the pack's load reach LanguageCom;
    // the consent is asked once.
    ASSERT_TRUE(app->tapLanguage("ENGLISH"));
    waitForConsentDialog(*app);
    EXPECT_FALSE(app->ingame().settingShown());
    EXPECT_EQ(app->shell().chain(), (Chain{"init", "IngameLoad", "IngameInitCom", "DBLoadCom",
                                           "LanguageNameCom", "LanguageCom", "LanguageCom"}));
    EXPECT_EQ(app->shell().infoLanguage().Language, "ENGLISH");
    // Analytics has not started: not even its first screen view is made yet.
    const auto analyticsDump = [&] {
        eng::Json j;
        app->shell().infoAnalytics().dump(j);
        return j.dump();
    };
    EXPECT_EQ(analyticsDump().find("App_Start"), std::string::npos);
    EXPECT_FALSE(app->shell().infoAnalytics().consent());
    consent(*app);

    // The sign-in succeeds at once: the cover never offers the choice.
    bool choiceShown = false;
    ASSERT_GE(tickUntil(*app,
                        [&] {
                            choiceShown = choiceShown || atLogin(*app);
                            return inLobby(*app);
                        }),
              0);
    EXPECT_FALSE(choiceShown);
    EXPECT_EQ(after(*app, 7),
              (Chain{"PrivacyCom", "SVRCom", "GameSignInCom", "DBLoadCom_IDInfo", "GameInfoLoadCom",
                     "GameInfoLoadCom", "GameReadyCom", "LobbyStart"}));
    Launcher_Controller& shell = app->shell();
    EXPECT_EQ(shell.cover(), nullptr);
    EXPECT_EQ(shell.infoSVR().requests(), 1);
    EXPECT_TRUE(shell.infoGame().CheckSignIn());
    EXPECT_NE(shell.infoUserData().UserID, "GuestID");
    EXPECT_EQ(requests(*app), (Chain{"signin", "scores", "achievements"}));
    EXPECT_TRUE(shell.infoGame().missionsArmed());
    EXPECT_TRUE(shell.infoAnalytics().consent());
    EXPECT_NE(analyticsDump().find("App_Start"), std::string::npos);
    EXPECT_FALSE(app->ingame().popupPrivacy().blnUse);
    EXPECT_FALSE(shell.loading.blnUse);
}

// Only the chain writes the cover's load line: a first start shows each of its texts in
// turn, as the steps and the objects they wait for come along (texts that follow each
// other within one tick show only the last).
TEST_F(StartUpChain, TheCoverShowsTheLoadLinesInTheirOrder) {
    auto app = start(false);
    CoverSet& cover = *app->shell().cover();
    Chain lines;
    auto note = [&] {
        if (!app->shell().cover()) return;
        const std::string line = cover.txtLoad.text();
        if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
    };
    ASSERT_GE(tickUntil(*app,
                        [&] {
                            note();
                            return app->shell().infoSQL().blnInit;
                        }),
              0);
    waitForConsentDialog(*app);
    note();
    app->ingame().popupPrivacy().btnTermsDw();
    app->ingame().popupPrivacy().btnPrivacyDw();
    ASSERT_GE(tickUntil(*app,
                        [&] {
                            note();
                            return inLobby(*app);
                        }),
              0);
    EXPECT_EQ(lines,
              (Chain{"Loading resources...", "Loading Database...", "Loading language info...",
                     "Select Language...", "Checking latest notice...", "Signing in Google+...",
                     "Loading user info database...", "Loading Google achievement info...",
                     "Game will start soon!"}));
}

TEST_F(StartUpChain, SecondStartAsksNeitherLanguageNorConsent) {
    {
        auto first = start();
        consent(*first);
        ASSERT_GE(tickUntil(*first, [&] { return inLobby(*first); }), 0);
    }
    auto app = start(false);
    ASSERT_GE(tickUntil(*app, [&] { return inLobby(*app); }), 0);
    EXPECT_EQ(app->shell().chain(),
              (Chain{"init", "IngameLoad", "IngameInitCom", "DBLoadCom", "LanguageCom",
                     "PrivacyCom", "SVRCom", "GameSignInCom", "DBLoadCom_IDInfo", "GameInfoLoadCom",
                     "GameInfoLoadCom", "GameReadyCom", "LobbyStart"}));
    EXPECT_EQ(app->shell().infoLanguage().Language, "ENGLISH");
    EXPECT_TRUE(app->shell().infoAnalytics().consent()) << "the stored consent reaches analytics";
}

TEST_F(StartUpChain, AFailedSignInLeavesTheChoiceAndTheGuestIsAskedSeriously) {
    auto app = start(true, [this](GameApp& a) { fakeService(a, {"signin", "fail"}); });
    consent(*app);
    ASSERT_GE(tickUntil(*app, [&] { return atLogin(*app); }), 0);
    Launcher_Controller& shell = app->shell();
    CoverSet& cover = *shell.cover();
    EXPECT_EQ(dialog(*app).txtTitle.text(), "OOPS!");
    EXPECT_EQ(dialog(*app).txtDesc.text(), shell.languageText("Games", "Desc_3"));
    EXPECT_FALSE(shell.loading.blnUse);
    app->ingame().popupConfirm().btnOkC();
    EXPECT_EQ(cover.txtLoad.text(), "Sign in...");
    EXPECT_TRUE(cover.btnLogin.visible);
    EXPECT_TRUE(cover.btnGuest.visible);

    // Cancel keeps the choice; OK goes on as a guest.
    for (bool ok : {false, true}) {
        app->sounds().clear();
        app->tick(6);  // the button's press animation is over
        press(*app, cover.btnGuest);
        ASSERT_TRUE(dialog(*app).blnUse);
        EXPECT_EQ(dialog(*app).kind(), "CONFIRM");
        EXPECT_EQ(dialog(*app).txtTitle.text(), "Seriously?");
        EXPECT_EQ(dialog(*app).txtDesc.text(), shell.languageText("Games", "Desc_4"));
        EXPECT_EQ(dialog(*app).nmFnOk, "btnRemove");
        EXPECT_EQ(app->sounds().played().front(), "turn");
        if (!ok) {
            app->ingame().popupConfirm().btnCancelC();
            EXPECT_EQ(cover.currentLabel(), "LOGIN");
            EXPECT_TRUE(cover.buttonsEnabled());
            continue;
        }
        app->ingame().popupConfirm().btnOkC();
        EXPECT_EQ(cover.currentLabel(), "STANDBY");
        EXPECT_FALSE(cover.buttonsEnabled());
        EXPECT_EQ(cover.txtLoad.text(), "Loading user info database...");
    }
    const size_t n = shell.chain().size();
    ASSERT_GE(tickUntil(*app, [&] { return inLobby(*app); }), 0);
    // A guest loads no game-service data.
    EXPECT_EQ(after(*app, n), (Chain{"DBLoadCom_IDInfo", "GameReadyCom", "LobbyStart"}));
    EXPECT_EQ(shell.infoUserData().UserID, "GuestID");
    EXPECT_EQ(requests(*app), Chain{"signin"});
}

TEST_F(StartUpChain, WithoutTheServiceOnlyTheGuestGoesOn) {
    auto app = start(true, [this](GameApp& a) { fakeService(a, {"unsupported"}); });
    consent(*app);
    ASSERT_GE(tickUntil(*app, [&] { return atLogin(*app); }), 0);
    const std::string desc1(app->shell().languageText("Games", "Desc_1"));
    EXPECT_EQ(dialog(*app).txtTitle.text(), "ALERT");
    EXPECT_EQ(dialog(*app).txtDesc.text(), desc1);
    app->ingame().popupConfirm().btnOkC();
    app->shell().cover()->btnLoginC();  // the sign-in button only says so again
    EXPECT_TRUE(dialog(*app).blnUse);
    EXPECT_EQ(dialog(*app).txtDesc.text(), desc1);
    EXPECT_TRUE(atLogin(*app));
}

TEST_F(StartUpChain, FailedLoadsAreNamedAndOkRetriesOnlyThem) {
    auto app = start(true, [this](GameApp& a) {
        fakeService(a, {"scores", "fail"});
        fakeService(a, {"achievements", "fail"});
    });
    consent(*app);
    Launcher_Controller& shell = app->shell();
    ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app); }), 0);
    EXPECT_EQ(dialog(*app).kind(), "CONFIRM");
    EXPECT_EQ(dialog(*app).txtTitle.text(), "NETWORK ERROR : 3010, 3030");
    EXPECT_EQ(dialog(*app).txtDesc.text(), shell.languageText("Games", "Desc_6"));
    EXPECT_EQ(dialog(*app).nmFnOk, "DBLoadCom_IDInfo");
    EXPECT_FALSE(shell.loading.blnUse);

    struct Try {
        std::vector<std::string> fake;
        Chain calls;        // the requests the retry makes
        const char* title;  // the next error, or nullptr for the lobby
    };
    const Try tries[] = {
        {{"scores", "ok"}, {"scores", "achievements"}, "NETWORK ERROR : 3030"},
        {{"achievements", "ok"}, {"achievements"}, nullptr},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.title ? t.title : "lobby");
        fakeService(*app, t.fake);
        const size_t before = requests(*app).size();
        app->ingame().popupConfirm().btnOkC();
        EXPECT_FALSE(dialog(*app).blnUse);
        ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app) || inLobby(*app); }), 0);
        const Chain all = requests(*app);
        EXPECT_EQ(Chain(all.begin() + long(before), all.end()), t.calls);
        if (t.title) {
            EXPECT_EQ(dialog(*app).txtTitle.text(), t.title);
            continue;
        }
        EXPECT_TRUE(inLobby(*app));
        EXPECT_TRUE(shell.infoGame().missionsArmed());
    }
}

// Both loads failed and are tried again: the first to succeed must not meet the other's
// failure of the last try and raise the error once more.
TEST_F(StartUpChain, ARetriedLoadShowsItsOwnLine) {
    const struct {
        const char* service;
        const char* line;
    } cases[] = {{"scores", "Loading Google leaderboard info..."},
                 {"achievements", "Loading Google achievement info..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        auto app = start(true, [&](GameApp& a) { fakeService(a, {c.service, "fail"}); });
        consent(*app);
        ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app); }), 0);
        fakeService(*app, {c.service, "ok"});
        app->ingame().popupConfirm().btnOkC();
        EXPECT_EQ(app->shell().cover()->txtLoad.text(), c.line);
    }
}

// Both loads failed and are tried again: the first to succeed must not meet the other's
// failure of the last try and raise the error once more.
TEST_F(StartUpChain, ARetryForgetsTheLastOutcomesBeforeEitherLoadEnds) {
    auto app = start(true, [this](GameApp& a) {
        fakeService(a, {"scores", "fail"});
        fakeService(a, {"achievements", "fail"});
    });
    consent(*app);
    ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app); }), 0);
    // The leaderboards answer first; the achievements a few ticks later.
    fakeService(*app, {"scores", "ok"});
    fakeService(*app, {"achievements", "ok", "after", "5"});
    // Counted before OK, so the retry's own DBLoadCom_IDInfo is the first step compared.
    // GameReadyCom follows only the second GameInfoLoadCom, when both loads have ended.
    const size_t n = app->shell().chain().size();
    app->ingame().popupConfirm().btnOkC();
    ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app) || inLobby(*app); }), 0);
    EXPECT_TRUE(inLobby(*app)) << dialog(*app).txtTitle.text();
    EXPECT_EQ(after(*app, n), (Chain{"DBLoadCom_IDInfo", "GameInfoLoadCom", "GameInfoLoadCom",
                                     "GameReadyCom", "LobbyStart"}));
}

// With the service down the player can still play: cancel, or the back key, goes on to
// the lobby with the local data and without missions.
TEST_F(StartUpChain, CancelOrBackOnTheLoadErrorPlaysOnWithoutMissions) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "cancel");
        auto app = start(true, [this](GameApp& a) { fakeService(a, {"achievements", "fail"}); });
        consent(*app);
        ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app); }), 0);
        EXPECT_EQ(dialog(*app).txtTitle.text(), "NETWORK ERROR : 3030");
        if (backKey)
            app->stage().keyDown(eng::Key::Back);
        else
            app->ingame().popupConfirm().btnCancelC();
        EXPECT_FALSE(dialog(*app).blnUse);
        EXPECT_FALSE(app->platform.quitRequested());
        ASSERT_GE(tickUntil(*app, [&] { return inLobby(*app); }), 0);
        EXPECT_FALSE(app->shell().infoGame().missionsArmed());
        EXPECT_EQ(app->shell().chain().back(), "LobbyStart");
    }
}

TEST_F(StartUpChain, TheSecondEntryStartsANewUserAtTheSignInChoice) {
    auto app = start();
    consent(*app);
    ASSERT_GE(tickUntil(*app, [&] { return inLobby(*app); }), 0);
    Launcher_Controller& shell = app->shell();
    shell.infoUserData().Battery = 1234;
    shell.infoGame().AppRestart();
    ASSERT_NE(shell.cover(), nullptr);
    EXPECT_EQ(shell.nmView(), "Cover");
    EXPECT_EQ(shell.cover()->currentFrame(), 2);
    EXPECT_TRUE(app->sounds().music().empty()) << "the lobby music stops for the intro";
    const size_t n = shell.chain().size();
    ASSERT_GE(tickUntil(*app, [&] { return atLogin(*app); }), 0);
    EXPECT_EQ(after(*app, n), Chain{"IngameLoad"});
    EXPECT_EQ(shell.cover()->txtLoad.text(), "Sign in...");
    EXPECT_EQ(shell.infoUserData().Battery, 5000);
    EXPECT_EQ(shell.infoUserData().UserID, "GuestID");
    EXPECT_FALSE(app->sounds().music().empty());
    EXPECT_EQ(shell.infoSVR().requests(), 1) << "the notice check is not asked again";

    // Signing in from the cover goes on through the new user's row to the lobby.
    app->shell().cover()->btnLoginC();
    ASSERT_GE(tickUntil(*app, [&] { return inLobby(*app); }), 0);
    EXPECT_EQ(after(*app, n),
              (Chain{"IngameLoad", "GameSignInCom", "DBLoadCom_IDInfo", "GameInfoLoadCom",
                     "GameInfoLoadCom", "GameReadyCom", "LobbyStart"}));
    EXPECT_TRUE(shell.infoGame().CheckSignIn());
}

// An optional update is offered: the cover waits at the choice beneath the question,
// and nobody is signed in on their behalf.
TEST_F(StartUpChain, AnOfferedUpdateLeavesTheChoiceWithoutSigningIn) {
    std::ifstream in(std::string(ZV_RESOURCE_DIR) + "/notice/XML/ZRV/info_notice.xml");
    std::ostringstream doc;
    doc << in.rdbuf();
    std::string body = doc.str();
    body.replace(body.find("<G>1.0.27</G>"), 13, "<G>1.0.99</G>");
    auto app = start(true, [&](GameApp& a) {
        a.shell().infoSVR().setWebGet(std::make_unique<FakeWebGet>(
            a.stage(), FakeWebGet::Script(FakeWebGet::Answer::Document, body)));
    });
    consent(*app);
    ASSERT_GE(tickUntil(*app, [&] { return dialogShown(*app); }), 0);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "UPDATE NOTICE");
    EXPECT_TRUE(atLogin(*app));
    EXPECT_EQ(app->shell().chain().back(), "SVRCom");
    EXPECT_TRUE(requests(*app).empty());
    EXPECT_TRUE(app->shell().cover()->buttonsEnabled());
    EXPECT_FALSE(app->shell().loading.blnUse);
}

TEST_F(StartUpChain, TheBackKeyOnTheCoverWaitsForTheModuleThenAsksToQuit) {
    auto app = start(false);
    app->stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(app->platform.quitRequested());
    ASSERT_GE(tickUntil(*app, [&] { return app->shell().ingame() != nullptr; }), 0);
    app->stage().keyDown(eng::Key::Back);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "EXIT...?");
}

}  // namespace
