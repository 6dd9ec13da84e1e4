#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/GameServiceFake.h"
#include "services/Info_GoogleGame.h"
#include "support/GameApp.h"

namespace {

// Splits at white space, so a name such as "Ada Lovelace" reaches the fake as two words and is
// joined again there.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The game service object of the whole headless application, on its scriptable fake.
struct ServiceApp {
    // Applies one script line on top of the earlier ones. A refused line is recorded as a failure,
    // but the ASSERT returns from this helper alone.
    void fake(const std::string& line) {
        std::string error;
        ASSERT_TRUE(game.useFake(words(line), error)) << line << ": " << error;
    }
    // Signs in on the cover and lets the start-up's steps (the user's row, the loads) end.
    void signIn() {
        // Turning the fake on again keeps what was scripted before, so tests can set entries and
        // failures first and then call signIn.
        fake("on");
        game.init(false);
        settle();
        ASSERT_TRUE(game.CheckSignIn());
    }
    // Ticks until the game-service data has loaded or a message waits for the player.
    void settle() {
        // An open dialog ends the wait, even before the first tick. After 60 ticks the loop gives
        // up silently, so callers check the state themselves.
        for (int i = 0; i < 60 && !dialog().blnUse; ++i) {
            app.tick();
            if (game.statusLoadLB == "Y" && game.statusLoadACH == "Y") break;
        }
    }
    const std::vector<std::string>& calls() { return game.fake()->calls(); }
    // Compares whole call texts, arguments included: "submitScore" without its board and score
    // would match nothing.
    long countOf(const std::string& call) {
        return std::count(calls().begin(), calls().end(), call);
    }
    Popup_Confirm& dialog() { return app.ingame().popupConfirm(); }
    // An empty title means that no dialog is open.
    std::string title() { return dialog().blnUse ? dialog().txtTitle.text() : std::string(); }
    // A slot leads to an achievement id, and the id to its record. ACHData is both the record's
    // type and the name of the member that holds the records.
    ACHData& rec(int slot) { return game.ACHData[game.ACHMissionList[slot]]; }
    const std::string& id(int slot) { return game.ACHMissionList[slot]; }
    std::string text(const char* k) { return std::string(app.shell().languageText("Games", k)); }

    GameApp app;
    Info_GoogleGame& game = app.shell().infoGame();
};

// The helpers sit in a plain struct so that the table tests can also use them without a fixture.
class GameServiceOnFake : public ::testing::Test, public ServiceApp {};

TEST_F(GameServiceOnFake, SignInOnTheCoverLoadsTheBoardsAndAchievementsAndGoesOn) {
    fake("player p-77 Ada Lovelace");
    fake("entry 0 me 4321");
    fake("entry 2 someone-else 900");
    app.shell().infoUserData().Score_2 = 100000;
    signIn();
    Info_UserData& user = app.shell().infoUserData();
    EXPECT_EQ(user.UserID, "p-77");
    EXPECT_EQ(user.UserName, "Ada Lovelace");
    EXPECT_EQ(user.Score_0, 4321);
    EXPECT_EQ(user.Score_2, 100000) << "a board without the player's entry keeps its default";
    EXPECT_EQ(game.statusLoadLB, "Y");
    EXPECT_EQ(game.statusLoadACH, "Y");
    EXPECT_TRUE(game.missionsArmed());
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "Game will start soon!");
    EXPECT_EQ(rec(5).StepTotal, 5);
}

// Every message of the game service, as the player sees it.
TEST(GameServiceOnFakeCases, EachFailureShowsItsMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        std::function<void(ServiceApp&)> act;
        const char* title;
        const char* kind;
        const char* key;
        const char* ok;
    };
    auto start = [](ServiceApp& t) {
        t.game.init(false);
        t.settle();
    };
    auto queueStep = [](ServiceApp& t) {
        t.signIn();
        t.app.shell().setNmView("Result");
        ASSERT_TRUE(t.game.queueMissionStep(4));
        t.game.ACHUnlockReady();
        t.app.tick(2);
    };
    const Case cases[] = {
        {"not supported", {"unsupported"}, start, "ALERT", "ALERT", "Desc_1", ""},
        {"sign-in cancelled", {"signin cancel"}, start, "OOPS!", "ALERT", "Desc_3", ""},
        {"board load",
         {"scores fail"},
         start,
         "NETWORK ERROR : 3010",
         "CONFIRM",
         "Desc_6",
         "DBLoadCom_IDInfo"},
        {"achievement load",
         {"achievements fail"},
         start,
         "NETWORK ERROR : 3030",
         "CONFIRM",
         "Desc_6",
         "DBLoadCom_IDInfo"},
        {"both loads",
         {"scores fail", "achievements fail"},
         start,
         "NETWORK ERROR : 3010, 3030",
         "CONFIRM",
         "Desc_6",
         "DBLoadCom_IDInfo"},
        {"score submit",
         {"submit fail"},
         [](ServiceApp& t) {
             t.signIn();
             t.game.submitScore(0);
             t.app.tick(2);
         },
         "NETWORK ERROR : 3020",
         "CONFIRM",
         "Desc_7",
         "LBSubmit"},
        {"unlock",
         {"ach zv_ach_mission_4 locked 0 0 One step", "unlock fail"},
         queueStep,
         "NETWORK ERROR : 3040",
         "CONFIRM",
         "Desc_9",
         "ACHUnlockRetry"},
        {"increment",
         {"increment fail"},
         queueStep,
         "NETWORK ERROR : 3050",
         "CONFIRM",
         "Desc_9",
         "ACHUnlockRetry"},
        {"signed out",
         {},
         [](ServiceApp& t) {
             t.signIn();
             t.game.SignOut();
             t.app.tick(2);
         },
         "LOGOUT!",
         "ALERT",
         "Desc_5",
         "AppRestart"},
        {"sign-in from the settings",
         {},
         [](ServiceApp& t) { t.game.SignInConfirm(); },
         "LOGIN!",
         "CONFIRM",
         "Desc_2",
         "AppRestart"},
        {"leaderboards signed out",
         {},
         [](ServiceApp& t) { t.game.ShowLeaderboard(); },
         "ALERT",
         "ALERT",
         "Desc_8",
         ""},
        {"achievements signed out",
         {},
         [](ServiceApp& t) { t.game.ACHShow(); },
         "ALERT",
         "ALERT",
         "Desc_8",
         ""},
        {"no known achievement",
         {"achlist empty"},
         start,
         "ALERT",
         "ALERT",
         "Desc_10",
         "ACHLoadErrorCom"},
        {"last known achievement without a name",
         {"ach zv_ach_mission_2 locked 5 0 Runner two", "ach zv_ach_mission_3 locked 5 0",
          "ach other.game.id locked 5 0 Not ours"},
         start,
         "ALERT",
         "ALERT",
         "Desc_10",
         "ACHLoadErrorCom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceApp t;
        t.fake("on");
        for (const std::string& line : c.script) t.fake(line);
        c.act(t);
        EXPECT_EQ(t.title(), c.title);
        EXPECT_EQ(t.dialog().kind(), c.kind);
        EXPECT_EQ(t.dialog().txtDesc.text(), t.text(c.key));
        EXPECT_EQ(t.dialog().nmFnOk, c.ok);
        EXPECT_FALSE(t.app.shell().loading.blnUse) << "no busy overlay under a message";
    }
}

TEST(GameServiceOnFakeCases, WithoutTheServiceOrASignInTheCoverWaitsForTheChoice) {
    for (const char* line : {"unsupported", "signin fail"}) {
        SCOPED_TRACE(line);
        ServiceApp t;
        t.fake(line);
        t.game.init(false);
        t.settle();
        EXPECT_EQ(t.app.shell().cover()->currentLabel(), "LOGIN");
        EXPECT_FALSE(t.game.CheckSignIn());
        EXPECT_EQ(t.app.shell().infoUserData().UserID, "GuestID");
    }
}

TEST_F(GameServiceOnFake, ARetriedBoardLoadAsksOnlyForTheBoardsStillMissing) {
    fake("entry 3 me 77");
    fake("scores ok once");
    fake("scores fail once");
    signIn();
    EXPECT_EQ(game.statusLoadLB, "N");
    EXPECT_EQ(title(), "NETWORK ERROR : 3010");
    EXPECT_EQ(game.LBLoadComList, (std::array<bool, 4>{true, false, false, false}))
        << "answers after the failure are dropped";
    const size_t before = calls().size();
    dialog().btnOkC();
    settle();
    const std::vector<std::string> retried(calls().begin() + long(before), calls().end());
    EXPECT_EQ(retried, (std::vector<std::string>{"loadScores " + game.ID_LB[1],
                                                 "loadScores " + game.ID_LB[2],
                                                 "loadScores " + game.ID_LB[3]}));
    EXPECT_EQ(game.statusLoadLB, "Y");
    EXPECT_EQ(app.shell().infoUserData().Score_3, 77);
    EXPECT_FALSE(dialog().blnUse);
}

TEST_F(GameServiceOnFake, TheSubmitRetrySendsTheScoreHeldAtTheRetryToTheSameBoard) {
    signIn();
    fake("submit fail once");
    app.ingame().run.Score = 500;
    game.submitScore(2);
    app.tick(2);
    ASSERT_EQ(title(), "NETWORK ERROR : 3020");
    EXPECT_EQ(game.nmIDSubmit, game.ID_LB[2]);
    EXPECT_EQ(game.cntSubmitCom, 0);
    app.ingame().run.Score = 700;
    dialog().btnOkC();
    app.tick(2);
    EXPECT_EQ(calls().back(), "submitScore " + game.ID_LB[2] + " 700");
    EXPECT_EQ(game.cntSubmitCom, 1);
    EXPECT_FALSE(app.shell().loading.blnUse);
}

TEST_F(GameServiceOnFake, ASubmitThatNeverAnswersFailsAfterThirtySecondsAndCanBeGivenUp) {
    signIn();
    ASSERT_TRUE(app.toLobby());  // its entry hides the overlay once; the wait comes after
    fake("submit never");
    game.submitScore(0);
    // At 60 ticks a second the limit is 1800 ticks. 1798 are still inside it, and the three below
    // pass it.
    app.tick(30 * 60 - 2);
    EXPECT_TRUE(app.shell().loading.blnUse);
    EXPECT_FALSE(dialog().blnUse);
    app.tick(3);
    ASSERT_EQ(title(), "NETWORK ERROR : 3020");
    EXPECT_EQ(game.nmIDSubmit, game.ID_LB[0]) << "a timeout names no board: the one asked is kept";
    // The back key on the question gives up, and the result's buttons may open.
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(dialog().blnUse);
    // Giving up counts as completed although nothing was stored; otherwise the result would go on
    // waiting.
    EXPECT_EQ(game.cntSubmitCom, 1);
}

TEST_F(GameServiceOnFake, SignedOutTheResultGetsItsCompletionsWithoutRequests) {
    fake("on");
    app.shell().setNmView("Result");
    game.ACHSuccessList = {id(3), id(4)};
    game.submitScore(0);
    game.ACHUnlockReady();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(game.ACHSuccessList.empty());
    EXPECT_EQ(game.cntSubmitCom, 1);
    EXPECT_EQ(game.cntACHCom, 1);
    EXPECT_FALSE(app.shell().loading.blnUse);
}

// What one turn of the queue sends for a record, and what the record reads after.
TEST(GameServiceOnFakeCases, TheQueueSendsWhatIsLeftAndSkipsWhatIsDone) {
    struct Case {
        const char* name;
        std::string ach;  // the service's record of slot 4's achievement
        int stepAdd;
        const char* sent;  // "" for no request
        bool clear;
        int current;
    };
    const Case cases[] = {
        {"three on four of five sends one", "locked 5 4", 3, "increment zv_ach_mission_4 1", true,
         5},
        {"no step to add still sends one", "locked 5 1", 0, "increment zv_ach_mission_4 1", false,
         2},
        {"unlocked on the service", "unlocked 5 5", 1, "", true, 5},
        {"one-step achievement is unlocked", "locked 0 0", 1, "unlock zv_ach_mission_4", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceApp t;
        t.fake("ach zv_ach_mission_4 " + c.ach + " Runner four");
        t.signIn();
        t.app.shell().setNmView("Result");
        t.game.ACHSuccessList = {t.id(4)};
        t.rec(4).StepAdd = c.stepAdd;
        const size_t before = t.calls().size();
        t.game.ACHUnlockReady();
        t.app.tick(2);
        const std::string sent = t.calls().size() > before ? t.calls().back() : "";
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(t.rec(4).BlnClear, c.clear);
        EXPECT_EQ(t.rec(4).StepCurrent, c.current);
        EXPECT_TRUE(t.game.ACHSuccessList.empty());
        EXPECT_EQ(t.game.cntACHCom, 1);
    }
}

TEST_F(GameServiceOnFake, NothingLeftOrAnIdTheServiceLacksIsDroppedWithoutARequest) {
    fake("ach zv_ach_mission_4 locked 5 0 Runner four");
    signIn();
    app.shell().setNmView("Result");
    rec(5).StepCurrent = 5;  // not on the service at all
    game.ACHSuccessList = {id(5), id(4)};
    rec(4).StepAdd = 1;
    game.ACHUnlockReady();
    app.tick(2);
    EXPECT_EQ(countOf("increment zv_ach_mission_5 1"), 0);
    EXPECT_EQ(countOf("increment zv_ach_mission_4 1"), 1);
    EXPECT_FALSE(game.queueMissionStep(5)) << "no mission of an achievement the service lacks";
}

TEST_F(GameServiceOnFake, AGivenUpStepStaysQueuedAndTheResultGoesOn) {
    signIn();
    fake("increment fail once");
    app.shell().setNmView("Result");
    ASSERT_TRUE(game.queueMissionStep(7));
    game.ACHUnlockReady();
    app.tick(2);
    ASSERT_EQ(title(), "NETWORK ERROR : 3050");
    dialog().btnCancelC();
    EXPECT_EQ(game.cntACHCom, 1);
    EXPECT_EQ(game.ACHSuccessList, std::deque<std::string>{id(7)});
    EXPECT_EQ(rec(7).StepCurrent, 0);
    // The next check works it off, on the lobby too, and lets the overlay go.
    app.shell().setNmView("Lobby");
    game.ACHUnlockReady();
    app.tick(2);
    EXPECT_EQ(rec(7).StepCurrent, 1);
    EXPECT_TRUE(game.ACHSuccessList.empty());
    EXPECT_FALSE(app.shell().loading.blnUse);
}

TEST_F(GameServiceOnFake, StaleAchievementsShowTheMessageThenPlayOnWithoutMissions) {
    fake("ach zv_ach_mission_2 locked 5 0 Runner two");
    fake("ach zv_ach_mission_3 locked 5 0");
    signIn();
    ASSERT_EQ(title(), "ALERT");
    dialog().btnOkC();
    settle();
    EXPECT_FALSE(app.platform.quitRequested());
    EXPECT_EQ(game.statusLoadACH, "Y");
    EXPECT_FALSE(game.missionsArmed());
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "Game will start soon!");
    app.ingame().devRun(1);
    EXPECT_EQ(app.ingame().run.missionMeter, 0);
    EXPECT_FALSE(game.queueMissionStep(2));
}

TEST_F(GameServiceOnFake, AnswersOfAnEarlierGenerationAreDropped) {
    // 1900 ticks is longer than the limit of 1800, so the load is still open when signIn stops
    // waiting after 60 ticks.
    fake("achievements ok after 1900");
    fake("scores ok after 20");
    signIn();
    // The restart clears the load flags. Answers to requests made before it must not set them
    // again, even when they arrive during the following ticks.
    game.AppRestart();
    app.tick(30);
    EXPECT_EQ(game.LBLoadComList, (std::array<bool, 4>{}));
    EXPECT_EQ(game.statusLoadLB, "");
    // A load that outlives its time limit has failed; its late answer changes nothing.
    ServiceApp t;
    t.fake("achievements ok after 1900");
    t.signIn();
    t.app.tick(30 * 60);
    EXPECT_EQ(t.game.statusLoadACH, "N");
    EXPECT_EQ(t.title(), "NETWORK ERROR : 3030");
    // Together with the ticks before, this goes past the 1900 of the scripted answer, so it has
    // arrived by now and was ignored.
    t.app.tick(200);
    EXPECT_EQ(t.game.statusLoadACH, "N");
}

TEST(GameServiceOnFakeCases, ARowsStoredBestBeatsAnOlderBoardEntryAndIsSentAgain) {
    struct Case {
        long long stored, board;
        long long expected;
        bool resent;
    };
    const Case cases[] = {{900, 500, 900, true}, {900, 1200, 1200, false}, {0, 300, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ServiceApp t;
        t.fake("entry 0 me " + std::to_string(c.board));
        t.signIn();
        // A best the result stored in the user's row while the board did not take it.
        t.app.shell().infoSQL().SQLUPDATEControl(Info_SQL::Column::BestScore, c.stored);
        t.app.tick(3);
        t.game.AppRestart();
        t.app.tick(140);
        t.game.SignIn();
        t.settle();
        EXPECT_EQ(t.app.shell().infoUserData().Score_0, c.expected);
        EXPECT_EQ(t.countOf("submitScore " + t.game.ID_LB[0] + " " + std::to_string(c.stored)),
                  c.resent ? 1 : 0);
    }
}

TEST_F(GameServiceOnFake, SignOutRestartsTheChainFromTheCover) {
    signIn();
    app.ingame().devRun(3);
    app.shell().setNmView("Ingame");
    game.ACHSuccessList = {id(4)};
    game.SignOut();
    app.tick(2);
    ASSERT_EQ(title(), "LOGOUT!");
    dialog().btnOkC();
    Launcher_Controller& shell = app.shell();
    EXPECT_EQ(shell.nmView(), "Cover");
    ASSERT_TRUE(shell.cover());
    EXPECT_TRUE(game.ACHSuccessList.empty());
    EXPECT_EQ(game.statusLoadACH, "");
    EXPECT_EQ(rec(4).StepTotal, 5);
    app.tick(140);
    EXPECT_EQ(shell.cover()->currentLabel(), "LOGIN");
    EXPECT_EQ(shell.infoUserData().UserID, "GuestID");
    EXPECT_EQ(shell.infoUserData().Battery, 5000);
    // The cover's sign-in goes on through its btnRemove into the loads.
    game.SignIn();
    settle();
    EXPECT_TRUE(game.CheckSignIn());
    EXPECT_EQ(game.statusLoadLB, "Y");
    EXPECT_EQ(game.statusLoadACH, "Y");
    EXPECT_EQ(shell.cover()->txtLoad.text(), "Game will start soon!");
}

TEST_F(GameServiceOnFake, TheScriptTakesItsWordsAndRefusesOthers) {
    std::string error;
    // A refused line returns false and leaves the accepted words in the error text. "after" is
    // refused as well when no number follows it.
    EXPECT_FALSE(game.useFake(words("submit sometimes"), error));
    EXPECT_NE(error.find("ok, fail, never"), std::string::npos);
    EXPECT_FALSE(game.useFake(words("unlock ok after"), error));
    EXPECT_FALSE(game.useFake(words("dance"), error));
    std::string out;
    // The application's list of fakes takes the same words under "gameservice", so this line works
    // like a direct useFake.
    ASSERT_TRUE(app.shell().context().fakes.apply("gameservice", words("signin ok after 4"), out));
    game.init(false);
    // "after 4" means the answer comes with the fourth tick: still signed out after three, signed
    // in after one more.
    app.tick(3);
    EXPECT_FALSE(game.CheckSignIn());
    app.tick(1);
    EXPECT_TRUE(game.CheckSignIn());
    eng::Json dump = eng::Json::object();
    app.shell().dump(dump);
    // The fake's calls are part of the shell's dump, oldest first, so index 0 is the first request
    // made.
    const eng::Json* first = dump.find("infoGame.fake.calls.0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "signIn");
}

}  // namespace
