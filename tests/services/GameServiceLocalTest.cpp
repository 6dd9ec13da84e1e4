#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "characters/Info_Crt.h"
#include "data/DatabaseSupport.h"
#include "data/Info_SQL.h"
#include "platform/GameServiceLocal.h"
#include "platform/GameServiceStore.h"
#include "services/Info_GoogleGame.h"
#include "support/AllocationCounter.h"
#include "support/GameApp.h"
#include "support/TempDir.h"

namespace {

// The local service's own file in a temporary folder.
class LocalStore : public ::testing::Test {
  protected:
    void open(gs::GameServiceStore& store, const std::string& name = "Player") {
        std::string error;
        ASSERT_TRUE(store.open(file, boards, achievements, name, error)) << error;
    }
    long long best(gs::GameServiceStore& store, const std::string& board) {
        std::vector<gs::ScoreEntry> entries;
        EXPECT_TRUE(store.scores(board, entries));
        return entries.empty() ? -1 : entries.front().score;
    }

    TempDir folder{"zorvane-gs"};
    std::string dir = folder.path, file = dir + "/GameService.db";
    // With false the larger value wins, with true the smaller one, as in a race against time.
    std::vector<gs::BoardInfo> boards{{"run", "BEST RUN", false, 0, "m"},
                                      {"hurdle", "HURDLE RACE", true, 2, "s"}};
    // The number is the step total. 5 makes an achievement that counts steps, 0 one that is
    // unlocked in a single call and refuses increments.
    std::vector<gs::AchievementSpec> achievements{{"five", "Five steps", 5},
                                                  {"one", "One step", 0}};
};

TEST_F(LocalStore, ABoardKeepsTheBetterValueByItsSortOrder) {
    gs::GameServiceStore store;
    open(store);
    const std::string me = store.player().id;
    struct Step {
        const char* board;
        long long submitted, kept;
    };
    // The rows build on each other in one store: "run" takes 100, keeps it against 90 and rises to
    // 120, while "hurdle" falls from 1500 to 1200 and keeps that against 1300.
    const Step steps[] = {{"run", 100, 100},      {"run", 90, 100},       {"run", 120, 120},
                          {"hurdle", 1500, 1500}, {"hurdle", 1200, 1200}, {"hurdle", 1300, 1200}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.board) + " " + std::to_string(s.submitted));
        // True means the board took the call, not that the value was a new best: 90 after 100 is
        // accepted as well.
        EXPECT_TRUE(store.submit(s.board, me, s.submitted));
        EXPECT_EQ(best(store, s.board), s.kept);
    }
    // A board holds one entry per player, so three submits by one player and one by another leave
    // two entries. 500 beats 120 and leads.
    EXPECT_TRUE(store.submit("run", "someone-else", 500));
    std::vector<gs::ScoreEntry> entries;
    store.scores("run", entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].playerId, "someone-else") << "best first";
    EXPECT_FALSE(store.submit("no-such-board", me, 1));
}

TEST_F(LocalStore, StepsAddUpToTheTotalAndBadUpdatesAreRefused) {
    gs::GameServiceStore store;
    open(store);
    const std::string me = store.player().id;
    EXPECT_TRUE(store.increment("five", me, 3));
    EXPECT_TRUE(store.increment("five", me, 4));  // past the total: capped, unlocked
    // The refused calls leave the records as they are: "one" can still be unlocked afterwards and
    // "nope" does not show up in the list.
    EXPECT_FALSE(store.increment("five", me, 0));
    EXPECT_FALSE(store.increment("one", me, 1)) << "a one-step achievement is unlocked";
    EXPECT_FALSE(store.increment("nope", me, 1));
    EXPECT_FALSE(store.unlock("nope", me));
    EXPECT_TRUE(store.unlock("one", me));
    std::vector<gs::Achievement> list;
    ASSERT_TRUE(store.achievements(me, list));
    // The list follows the order of the specs, so index 0 is "five" and index 1 is "one". 3 + 4
    // steps read as 5 there.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Five steps");
    EXPECT_TRUE(list[0].incremental);
    EXPECT_EQ(list[0].totalSteps, 5);
    EXPECT_EQ(list[0].currentSteps, 5);
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_FALSE(list[1].incremental);
    EXPECT_TRUE(list[1].unlocked);
}

TEST_F(LocalStore, TheProfileAndTheProgressOutliveTheConnection) {
    std::string id;
    {
        // The inner scope destroys the first store, so the second one can know the progress from
        // the file alone.
        gs::GameServiceStore store;
        open(store);
        id = store.player().id;
        EXPECT_FALSE(id.empty());
        store.submit("run", id, 777);
        store.increment("five", id, 2);
    }
    gs::GameServiceStore again;
    // The id was made at the first open and stays, while the name follows the argument of the
    // latest open.
    open(again, "Renamed");
    EXPECT_EQ(again.player().id, id);
    EXPECT_EQ(again.player().name, "Renamed");
    EXPECT_EQ(best(again, "run"), 777);
    std::vector<gs::Achievement> list;
    again.achievements(id, list);
    EXPECT_EQ(list[0].currentSteps, 2);
}

// The whole application on the local service, as a new player meets it.
class LocalService : public ::testing::Test {
  protected:
    // The start-up after the notice check: the automatic sign-in and the loads.
    void startUp(GameApp& a) {
        a.shell().SVRCom(false);
        a.tick(30);
        ASSERT_TRUE(a.shell().infoGame().CheckSignIn());
        ASSERT_EQ(a.shell().infoGame().statusLoadACH, "Y");
        // The cover's outro ends in the lobby.
        for (int i = 0; i < 60 && a.shell().nmView() != "Lobby"; ++i) a.tick();
        ASSERT_EQ(a.shell().nmView(), "Lobby");
    }
    GameApp app;
    Info_GoogleGame& game = app.shell().infoGame();
};

TEST_F(LocalService, ABestSubmittedIsLoadedAgainAfterARestartOnTheSameFolder) {
    startUp(app);
    EXPECT_TRUE(std::filesystem::exists(app.dataDir + "/GameService.db"));
    const std::string player = app.shell().infoUserData().UserID;
    EXPECT_NE(player, "GuestID");
    app.ingame().run.Score = 1234;
    game.submitScore(0);
    app.tick(7);
    EXPECT_EQ(game.cntSubmitCom, 1);
    app.ingame().run.Score = 1000;  // not better: the board keeps 1234
    game.submitScore(0);
    app.tick(7);

    GameApp next;
    next.context->dataDir = app.dataDir;
    startUp(next);
    EXPECT_EQ(next.shell().infoUserData().UserID, player);
    EXPECT_EQ(next.shell().infoUserData().Score_0, 1234);
}

TEST_F(LocalService, AnswersComeAFixedNumberOfTicksLaterSoReplaysRepeat) {
    // With a delay of 4 the sign-in is still open after three ticks and done with the fourth,
    // however quickly the file was read.
    app.settings.set("gameservice.local.answer_ticks", "4");
    game.init(true);
    game.SignIn();
    app.tick(3);
    EXPECT_FALSE(game.CheckSignIn()) << "the worker's file work does not hurry the answer";
    app.tick(1);
    EXPECT_TRUE(game.CheckSignIn());
}

TEST_F(LocalService, SignedInTicksWithNothingAskedAllocateNothing) {
    startUp(app);
    app.ingame().devRun(2);
    app.tick(120);
    const auto report = zvtest::countAllocations(600, [&](int) {
        app.ingame().run.HP = 2;  // the shield holds: the root goes on
        app.tick();
    });
    EXPECT_EQ(report.total, 0u) << "first at tick " << report.firstStep;
}

TEST_F(LocalService, FiveMetMissionsUnlockTheNextSlotsAchievement) {
    View_Ingame_Controller& root = app.ingame();
    root.devRun(3);
    EXPECT_EQ(root.run.missionMeter, 0) << "no missions before the achievements are loaded";
    app.shell().setNmView("Cover");  // the developer root stood in front of the start-up
    startUp(app);
    const std::string& id = game.ACHMissionList[4];
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        root.devRun(3);
        ASSERT_EQ(root.run.missionMeter, 700) << "slot 4 rides in at 700 m in a root of slot 3";
        root.run.numMissionClear = 4;  // the root touched it
        app.shell().setNmView("Result");
        ASSERT_TRUE(game.queueMissionStep(root.run.numMissionClear));
        game.ACHUnlockReady();
        app.tick(7);
        EXPECT_EQ(game.cntACHCom, n);
        EXPECT_EQ(game.ACHData[id].StepCurrent, n);
    }
    EXPECT_TRUE(game.ACHData[id].BlnClear);
    root.devRun(3);
    EXPECT_EQ(root.run.missionMeter, 0) << "a finished mission is not placed again";
    // The file agrees after a fresh load.
    game.ACHLoad();
    app.tick(7);
    EXPECT_TRUE(game.ACHData[id].BlnClear);
    EXPECT_EQ(game.ACHData[id].StepCurrent, 5);
}

TEST(LocalServiceFile, AServiceFileThatCannotBeReadFailsTheSignInAndIsLeftAlone) {
    const struct {
        const char* name;
        const char* file;
        bool garbage;
    } cases[] = {{"a folder in the file's place", "GameService.db", false},
                 {"not a database", "GameService.db", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp app;
        app.settings.set("gameservice.local.file", c.file);
        const std::string path = app.dataDir + "/" + c.file;
        const std::string junk = "this is not a database, and it is the player's";
        if (!c.garbage) std::filesystem::create_directory(path);
        if (c.garbage) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(junk.data(), 1, junk.size(), f);
            std::fclose(f);
        }
        app.shell().SVRCom(false);
        app.tick(30);
        Info_GoogleGame& game = app.shell().infoGame();
        EXPECT_FALSE(game.CheckSignIn());
        EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "OOPS!");
        EXPECT_EQ(app.shell().cover()->currentLabel(), "LOGIN");
        EXPECT_EQ(app.shell().infoUserData().UserID, "GuestID");
        if (c.garbage) {
            EXPECT_EQ(std::filesystem::file_size(path), junk.size());
        }
    }
}

// The whole start on a data folder of the test's own: the sign-in, the loads, the lobby.
// A dialog on the way is answered OK and its text kept.
bool signInToLobby(GameApp& a, std::string* dialogText = nullptr) {
    a.shell().SVRCom(false);
    Popup_Confirm& dialog = a.ingame().popupConfirm();
    for (int i = 0; i < 120 && a.shell().nmView() != "Lobby"; ++i) {
        if (dialog.blnUse) {
            if (dialogText) *dialogText = dialog.txtTitle.text() + ": " + dialog.txtDesc.text();
            dialog.btnOkC();
        }
        a.tick();
    }
    return a.shell().nmView() == "Lobby";
}

TEST(LocalServiceFile, ALostOrEmptiedFileKeepsThePlayerAndSaysOnceThatTheBoardsWereReset) {
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "emptied" : "lost");
        TempDir folder{"zorvane-gs"};
        GameApp::Options o;
        o.dataDir = folder.path;
        std::string player;
        {
            GameApp first(o);
            ASSERT_TRUE(signInToLobby(first));
            player = first.shell().infoUserData().UserID;
            first.shell().infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, 1234);
            first.shell().infoSQL().SQLUPDATEControl(Info_SQL::Column::BestScore, 777);
            settle(first);
        }
        const std::string file = folder.path + "/GameService.db";
        if (emptied)
            std::filesystem::resize_file(file, 0);
        else
            std::filesystem::remove(file);
        {
            GameApp second(o);
            std::string told;
            ASSERT_TRUE(signInToLobby(second, &told));
            EXPECT_EQ(told, "ALERT: The local leaderboards and achievements were reset.");
            EXPECT_EQ(second.shell().infoUserData().UserID, player);
            EXPECT_EQ(second.shell().infoUserData().Battery, 1234);
            EXPECT_EQ(second.shell().infoUserData().Score_0, 777);
        }
        GameApp third(o);
        std::string told;
        ASSERT_TRUE(signInToLobby(third, &told));
        EXPECT_EQ(told, "") << "told once";
        EXPECT_EQ(third.shell().infoUserData().UserID, player);
        EXPECT_EQ(third.shell().infoUserData().Score_0, 777);
    }
}

TEST(LocalServiceFile, TheFileSettingNamesAFileInTheDataFolderOrIsAnError) {
    for (const char* value :
         {"../outside/x.db", "sub/x.db", "/tmp/x.db", "..\\x.db", "", ".", ".."}) {
        SCOPED_TRACE(value);
        TempDir top{"zorvane-gs"};
        const std::filesystem::path data = top / "data", outside = top / "outside";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(outside);
        GameApp::Options o;
        o.dataDir = data.string();
        o.settings = {{"gameservice.local.file", value}};
        GameApp app(o);
        app.shell().SVRCom(false);
        app.tick(30);
        const Popup_Confirm& dialog = app.ingame().popupConfirm();
        EXPECT_EQ(dialog.txtTitle.text(), "ALERT");
        EXPECT_EQ(dialog.txtDesc.text(),
                  "The setting gameservice.local.file must name a file in the data folder, not '" +
                      std::string(value) + "'.");
        EXPECT_FALSE(app.shell().infoGame().CheckSignIn());
        EXPECT_EQ(app.shell().cover()->currentLabel(), "LOGIN");
        app.ingame().popupConfirm().btnOkC();
        app.tick(30);
        EXPECT_TRUE(std::filesystem::is_empty(outside));
        EXPECT_FALSE(std::filesystem::exists(top / "x.db"));
        EXPECT_FALSE(std::filesystem::exists(data / "x.db"));
    }
}

TEST_F(LocalService, TheViewsOpenOverTheGameAndCloseWithTheBackKey) {
    startUp(app);
    int deactivated = 0, activated = 0;
    eng::ListenerId off = app.stage().onDeactivate.add([&] { ++deactivated; });
    eng::ListenerId on = app.stage().onActivate.add([&] { ++activated; });
    for (const char* view : {"leaderboards", "achievements"}) {
        SCOPED_TRACE(view);
        std::string_view(view) == "leaderboards" ? game.ShowLeaderboard() : game.ACHShow();
        app.tick(7);
        EXPECT_EQ(game.openView(), view);
        EXPECT_TRUE(app.stage().contains(game.local()->view()));
        app.stage().keyDown(eng::Key::Back);
        EXPECT_EQ(game.openView(), "");
        EXPECT_FALSE(app.stage().contains(game.local()->view()));
        EXPECT_FALSE(app.ingame().popupConfirm().blnUse) << "the back key only closed the view";
    }
    // Its own close button closes it too, and presses do not reach the game below.
    game.ShowLeaderboard();
    app.tick(7);
    gs::GameServiceView& view = game.local()->view();
    const eng::DisplayObject* target = app.stage().pressTarget(360, 640);
    while (target && target != &view) target = target->parent();
    EXPECT_EQ(target, &view);
    // The game is in the background while the view is in front: the window's own focus
    // round-trip passes nothing on, and the view's close is the one activate.
    app.stage().windowFocus(false);
    app.stage().windowFocus(true);
    EXPECT_EQ(activated, 2);
    app.stage().touchBegin(1, view.btnClose.x, view.btnClose.y);
    EXPECT_EQ(game.openView(), "");
    EXPECT_EQ(deactivated, 3);
    EXPECT_EQ(activated, 3);
    // Closed, the window's focus reaches the game again.
    app.stage().windowFocus(false);
    EXPECT_EQ(deactivated, 4);
    app.stage().windowFocus(true);
    app.stage().onDeactivate.remove(off);
    app.stage().onActivate.remove(on);
}

}  // namespace

namespace {

TEST(GameServiceView, ValuesReadWithTheirDecimalsAndUnit) {
    // The value is a whole number scaled by its decimals: 812 with two reads 8.12, and 5 is padded
    // to 0.05. Commas group the whole part, and an empty unit leaves no space behind the number.
    const struct {
        long long value;
        int decimals;
        const char* unit;
        const char* text;
    } cases[] = {{0, 0, "m", "0 m"},
                 {812, 2, "m", "8.12 m"},
                 {5, 2, "s", "0.05 s"},
                 {1234567, 0, "", "1,234,567"},
                 {123456, 2, "s", "1,234.56 s"}};
    for (const auto& c : cases)
        EXPECT_EQ(gs::formatBoardValue(c.value, c.decimals, c.unit), c.text) << c.text;
}

}  // namespace

namespace {

// The achievements view names each mission by the runner it brings and says what it asks,
// in the pack's language, with its steps; the boards show the player and their place.
TEST_F(LocalService, TheViewsWordTheMissionsAndPlaceThePlayer) {
    startUp(app);
    gs::GameService& service = *game.service();
    int answers = 0;
    service.increment(game.ACHMissionList[2], 2, [&](bool ok) { answers += ok; });
    service.increment(game.ACHMissionList[12], 5, [&](bool ok) { answers += ok; });
    service.submitScore(game.ID_LB[0], 300, [&](gs::SubmitResult r) { answers += r.ok; });
    service.submitScore(game.ID_LB[2], 1500, [&](gs::SubmitResult r) { answers += r.ok; });
    app.tick(7);
    ASSERT_EQ(answers, 4);
    {
        // Someone else in the same file, ahead on the run's board and behind on the hurdles.
        gs::GameServiceStore other;
        std::string error;
        ASSERT_TRUE(other.open(app.dataDir + "/GameService.db", {}, {}, "Player", error)) << error;
        EXPECT_TRUE(other.submit(game.ID_LB[0], "someone-else", 900));
        EXPECT_TRUE(other.submit(game.ID_LB[2], "someone-else", 1800));
    }
    gs::GameServiceView& view = game.local()->view();
    game.ShowLeaderboard();
    app.tick(7);
    const auto boards = view.rowTexts();
    ASSERT_EQ(boards.size(), 4u);
    EXPECT_EQ(boards[0].detail, "Player  #2");
    EXPECT_EQ(boards[1].detail, "Player  -") << "no entry, no place";
    EXPECT_EQ(boards[2].detail, "Player  #1") << "the hurdles: smaller is better";
    app.stage().keyDown(eng::Key::Back);

    const struct {
        const char* language;
        const char* firstName;
        const char* firstTask;
        const char* lastName;
        const char* lastTask;
    } languages[] = {
        {"ENGLISH", "KNIGHT", "Play HEADBAND and run into KNIGHT at 200 m.", "PHANTOM",
         "Jump 40 m or more in the Long Jump."},
        {"KOREAN", "기사", "머리띠로 달려 200m에서 기사와 부딪히세요.", "팬텀",
         "멀리뛰기에서 40m 이상 뛰세요."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        app.shell().infoLanguage().SelectLanguage(l.language);
        app.tick();
        game.ACHShow();
        app.tick(7);
        ASSERT_EQ(game.openView(), "achievements");
        const auto rows = view.rowTexts();
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(rows[0].name, l.firstName);
        EXPECT_EQ(rows[0].detail, l.firstTask);
        EXPECT_EQ(rows[0].value, "2 / 5");
        EXPECT_EQ(rows[1].value, "0 / 5");
        EXPECT_EQ(rows[10].name, l.lastName);
        EXPECT_EQ(rows[10].detail, l.lastTask);
        EXPECT_EQ(rows[10].value, "CLEAR");
        app.stage().keyDown(eng::Key::Back);
    }
}

}  // namespace
