#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "characters/Info_Crt.h"
#include "data/DatabaseSupport.h"
#include "data/Info_SQL.h"

namespace {

using Column = Info_SQL::Column;

class UserDatabase : public ::testing::Test {
  protected:
    TempFolder dir;

    std::unique_ptr<GameApp> start(GameApp::Options o) {
        o.dataDir = dir.path;
        return std::make_unique<GameApp>(o);
    }
    std::unique_ptr<GameApp> start() { return start(GameApp::Options{}); }
    // A database as an earlier start left it, with the guest row given.
    void seed(const std::string& guestValues, int version = 1) {
        DbFile f(dir.db());
        ASSERT_TRUE(f.exec(
            "CREATE Table DBVer (Idx INTEGER PRIMARY KEY AUTOINCREMENT, UserName VARCHAR(100), "
            "DBVersion INTEGER);"
            "CREATE Table UserData (Idx INTEGER PRIMARY KEY AUTOINCREMENT, UserName "
            "VARCHAR(100), PrivacyOn CHAR(1), BgmOn CHAR(1), SndOn CHAR(1), Language "
            "VARCHAR(100), Battery INTEGER, BestScore INTEGER, NumUseCrt INTEGER);"));
        ASSERT_TRUE(f.exec("INSERT INTO DBVer (UserName, DBVersion) VALUES ('GuestDB', " +
                           std::to_string(version) + ")"));
        ASSERT_TRUE(
            f.exec("INSERT INTO UserData (UserName, PrivacyOn, BgmOn, SndOn, Language, "
                   "Battery, BestScore, NumUseCrt) VALUES (" +
                   guestValues + ")"));
    }
    static const Popup_Confirm& dialog(GameApp& app) { return app.ingame().popupConfirm(); }
    static std::vector<std::string> steps(GameApp& app) {
        eng::Json j;
        app.shell().infoSQL().dump(j);
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            const eng::Json* s = j.find("steps." + std::to_string(i));
            if (!s) return out;
            out.push_back(s->text());
        }
    }
};

TEST_F(UserDatabase, FirstStartCreatesBothRowsAndLoadsTheGuest) {
    auto app = start();
    Info_SQL& sql = app->shell().infoSQL();
    EXPECT_TRUE(sql.blnInit);
    EXPECT_EQ(sql.NowVer, 1);
    EXPECT_EQ(steps(*app), (std::vector<std::string>{"CREATE_DBVER", "INSERT_DBVER", "SELECT_DBVER",
                                                     "CREATE", "INSERT", "SELECT"}));
    DbFile f(dir.db());
    EXPECT_EQ(f.rows("SELECT UserName, DBVersion FROM DBVer"),
              std::vector<std::string>{"GuestDB|1"});
    EXPECT_EQ(f.rows(kGuestRow), std::vector<std::string>{"GuestID|N|Y|Y|EMPTY|5000|0|1"});
    EXPECT_EQ(app->shell().infoUserData().Battery, 5000);
    EXPECT_EQ(app->shell().infoUserData().Score_2, 100000);
    EXPECT_EQ(sql.nmLanguage, "EMPTY");
    EXPECT_FALSE(app->shell().loading.blnUse);
}

TEST_F(UserDatabase, SecondStartReadsTheStoredRowBack) {
    seed("'GuestID', 'Y', 'N', 'N', 'KOREAN', 1234, 777, 5");
    auto app = start();
    Launcher_Controller& shell = app->shell();
    EXPECT_EQ(shell.infoUserData().Battery, 1234);
    EXPECT_EQ(shell.infoUserData().Score_0, 777);
    EXPECT_TRUE(shell.infoUserData().blnPrivacy);
    EXPECT_FALSE(shell.sound().blnBgmOn);
    EXPECT_FALSE(shell.sound().blnSndOn);
    EXPECT_EQ(shell.infoSQL().nmLanguage, "KOREAN");
    EXPECT_EQ(shell.infoLanguage().Language, "KOREAN");
    EXPECT_EQ(app->ingame().infoCrt->NumUseCrt, 5);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT count(*) FROM UserData"),
              std::vector<std::string>{"1"});
}

TEST(UserDatabaseValues, LoadedValuesOutsideTheirRangeAreReplaced) {
    struct Case {
        const char* row;
        long long battery;
        int slot;
        const char* language;
    } cases[] = {
        {"'GuestID', 'N', 'Y', 'Y', 'FRENCH', 10, 0, 12", 10, 12, "FRENCH"},
        {"'GuestID', 'N', 'Y', 'Y', 'ENGLISH', -50, 0, 13", 0, 1, "ENGLISH"},
        {"'GuestID', 'N', 'Y', 'Y', 'english', 7, 0, -1", 7, 1, "EMPTY"},
        {"'GuestID', 'N', 'Y', 'Y', 'x''; DROP TABLE UserData', 7, 0, 0", 7, 0, "EMPTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TempFolder dir;
        {
            DbFile f(dir.db());
            f.exec(
                "CREATE Table DBVer (Idx INTEGER PRIMARY KEY AUTOINCREMENT, UserName "
                "VARCHAR(100), DBVersion INTEGER); INSERT INTO DBVer (UserName, DBVersion) "
                "VALUES ('GuestDB', 1); CREATE Table UserData (Idx INTEGER PRIMARY KEY "
                "AUTOINCREMENT, UserName VARCHAR(100), PrivacyOn CHAR(1), BgmOn CHAR(1), SndOn "
                "CHAR(1), Language VARCHAR(100), Battery INTEGER, BestScore INTEGER, NumUseCrt "
                "INTEGER);");
            ASSERT_TRUE(f.exec(std::string("INSERT INTO UserData (UserName, PrivacyOn, BgmOn, "
                                           "SndOn, Language, Battery, BestScore, NumUseCrt) "
                                           "VALUES (") +
                               c.row + ")"));
        }
        GameApp app(onFolder(dir));
        EXPECT_EQ(app.shell().infoUserData().Battery, c.battery);
        EXPECT_EQ(app.ingame().infoCrt->NumUseCrt, c.slot);
        EXPECT_EQ(app.shell().infoSQL().nmLanguage, c.language);
    }
}

TEST_F(UserDatabase, ANewPlayerGetsARowWith5000AndTheSettingsOfThisStart) {
    seed("'GuestID', 'Y', 'N', 'Y', 'GERMAN', 300, 50, 4");
    auto app = start();
    Launcher_Controller& shell = app->shell();
    shell.infoUserData().init();
    shell.infoUserData().UserID = "player-7";
    shell.GameSignInCom();
    settle(*app);
    DbFile f(dir.db());
    EXPECT_EQ(f.rows(kGuestRow), (std::vector<std::string>{"GuestID|Y|N|Y|GERMAN|300|50|4",
                                                           "player-7|Y|N|Y|GERMAN|5000|0|1"}));
    EXPECT_EQ(shell.infoUserData().Battery, 5000);
    EXPECT_EQ(shell.infoUserData().Score_0, 0);  // a player's best comes from the leaderboard
    EXPECT_FALSE(shell.loading.blnUse);
}

TEST_F(UserDatabase, GuestPlayWritesTheGuestsOwnSettingsBack) {
    seed("'GuestID', 'Y', 'N', 'Y', 'SPANISH', 300, 50, 4");
    auto app = start();
    app->shell().GameSignInCom();
    settle(*app);
    const std::vector<std::string> s = steps(*app);
    EXPECT_EQ(
        std::vector<std::string>(s.end() - 6, s.end()),
        (std::vector<std::string>{"INSERT", "SELECT", "UPDATE", "UPDATE", "UPDATE", "UPDATE"}));
    EXPECT_EQ(DbFile(dir.db()).rows(kGuestRow),
              std::vector<std::string>{"GuestID|Y|N|Y|SPANISH|300|50|4"});
    EXPECT_EQ(app->shell().infoUserData().Battery, 300);
}

TEST_F(UserDatabase, FourUpdatesShowTheOverlayOnceUntilTheLastCompletes) {
    auto app = start();
    Launcher_Controller& shell = app->shell();
    int shown = 0, done = 0;
    bool wasShown = false;
    for (Column c : {Column::Battery, Column::NumUseCrt, Column::BestScore, Column::Battery})
        shell.infoSQL().SQLUPDATEControl(c, 9, [&](bool ok) { done += ok; });
    for (int i = 0; i < 20; ++i) {
        if (shell.loading.blnUse && !wasShown) ++shown;
        if (!shell.loading.blnUse) {
            EXPECT_EQ(done, 4) << "hidden before the last completed";
        }
        wasShown = shell.loading.blnUse;
        app->tick();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(done, 4);
    EXPECT_FALSE(shell.loading.blnUse);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery, BestScore, NumUseCrt FROM UserData"),
              std::vector<std::string>{"9|9|9"});
}

TEST_F(UserDatabase, VersionZeroRecreatesUserDataInOneTransaction) {
    seed("'GuestID', 'Y', 'N', 'N', 'KOREAN', 99, 5, 3", 0);
    auto app = start();
    const std::vector<std::string> s = steps(*app);
    EXPECT_EQ(s, (std::vector<std::string>{"CREATE_DBVER", "INSERT_DBVER", "SELECT_DBVER", "CREATE",
                                           "DELETE_UserData", "UPDATE_DBVER", "CREATE", "INSERT",
                                           "SELECT"}));
    DbFile f(dir.db());
    EXPECT_EQ(f.rows("SELECT DBVersion FROM DBVer"), std::vector<std::string>{"1"});
    EXPECT_EQ(f.rows(kGuestRow), std::vector<std::string>{"GuestID|N|Y|Y|EMPTY|5000|0|1"});
    EXPECT_EQ(app->shell().infoUserData().Battery, 5000);
}

// A version that is no integer is damage, not an older schema: nothing is dropped.
TEST(UserDatabaseVersion, AVersionThatIsNoIntegerStopsStartUpAndLeavesTheFileAlone) {
    for (const char* version : {"NULL", "'one'", "''", "1.5", "x'01'"}) {
        SCOPED_TRACE(version);
        TempFolder dir;
        {
            DbFile f(dir.db());
            ASSERT_TRUE(
                f.exec("CREATE Table DBVer (Idx INTEGER PRIMARY KEY AUTOINCREMENT, UserName "
                       "VARCHAR(100), DBVersion INTEGER); CREATE Table UserData (Idx INTEGER "
                       "PRIMARY KEY AUTOINCREMENT, UserName VARCHAR(100), PrivacyOn CHAR(1), "
                       "BgmOn CHAR(1), SndOn CHAR(1), Language VARCHAR(100), Battery INTEGER, "
                       "BestScore INTEGER, NumUseCrt INTEGER); INSERT INTO UserData (UserName, "
                       "PrivacyOn, BgmOn, SndOn, Language, Battery, BestScore, NumUseCrt) VALUES "
                       "('GuestID', 'Y', 'Y', 'Y', 'ENGLISH', 4321, 99, 2);"));
            ASSERT_TRUE(f.exec(std::string("INSERT INTO DBVer (UserName, DBVersion) VALUES "
                                           "('GuestDB', ") +
                               version + ")"));
        }
        const std::string before = fileBytes(dir.db());
        auto app = std::make_unique<GameApp>(onFolder(dir));
        EXPECT_FALSE(app->shell().infoSQL().blnInit);
        EXPECT_EQ(app->ingame().popupConfirm().txtTitle.text(), "DB ERROR");
        EXPECT_EQ(app->ingame().popupConfirm().txtDesc.text(), "SELECT_DBVER");
        app->ingame().popupConfirm().btnOkC();  // a retry meets the same damage
        settle(*app);
        EXPECT_EQ(app->ingame().popupConfirm().txtDesc.text(), "SELECT_DBVER");
        app.reset();
        EXPECT_TRUE(fileBytes(dir.db()) == before);
    }
}

// A stored number of another type is a damaged value: it loads as that value's
// replacement, and the next store of it writes an integer.
TEST_F(UserDatabase, ANumberStoredAsAnotherTypeLoadsAsDamageAndIsStoredAgainAsAnInteger) {
    struct Case {
        const char* column;
        const char* stored;
        Column store;
        long long battery, best;
        int slot;
    } cases[] = {
        {"BestScore", "'great'", Column::BestScore, 700, 0, 3},
        {"BestScore", "'250m'", Column::BestScore, 700, 0, 3},
        {"BestScore", "12.5", Column::BestScore, 700, 0, 3},
        {"BestScore", "NULL", Column::BestScore, 700, 0, 3},
        {"Battery", "'12abc'", Column::Battery, 0, 50, 3},
        {"Battery", "x'0102'", Column::Battery, 0, 50, 3},
        {"NumUseCrt", "'4th'", Column::NumUseCrt, 700, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        TempFolder here;
        dir.path.swap(here.path);  // each case on a folder of its own
        seed("'GuestID', 'N', 'Y', 'Y', 'ENGLISH', 700, 50, 3");
        ASSERT_TRUE(DbFile(dir.db()).exec(std::string("UPDATE UserData SET ") + c.column + " = " +
                                          c.stored));
        auto app = start();
        Launcher_Controller& shell = app->shell();
        ASSERT_TRUE(shell.infoSQL().blnInit);
        EXPECT_EQ(shell.infoUserData().Battery, c.battery);
        EXPECT_EQ(shell.infoUserData().Score_0, c.best);
        EXPECT_EQ(app->ingame().infoCrt->NumUseCrt, c.slot);
        shell.infoSQL().SQLUPDATEControl(c.store, 5);
        settle(*app);
        EXPECT_EQ(DbFile(dir.db()).rows(std::string("SELECT typeof(") + c.column + "), " +
                                        c.column + " FROM UserData"),
                  std::vector<std::string>{"integer|5"});
        app.reset();
        dir.path.swap(here.path);
    }
}

TEST_F(UserDatabase, AMigrationCutShortLeavesTheOldStateWhole) {
    seed("'GuestID', 'Y', 'N', 'N', 'KOREAN', 99, 5, 3", 0);
    GameApp::Options o;
    o.waitForUserRow = false;
    auto app = start(o);
    // Stop the application between the drop and the version update.
    auto last = [&] { return app->shell().infoSQL().nmStep; };
    for (int i = 0; i < 50 && last() != "DELETE_UserData"; ++i) app->tick();
    ASSERT_EQ(last(), "DELETE_UserData");
    app->shell().infoSQL().waitForStatements(5000);
    {
        // Another reader sees no half-done migration while the transaction is open.
        DbFile f(dir.db());
        EXPECT_EQ(f.rows("SELECT Battery FROM UserData"), std::vector<std::string>{"99"});
    }
    app.reset();  // quits with the transaction open: it is rolled back
    DbFile f(dir.db());
    EXPECT_EQ(f.rows("SELECT DBVersion FROM DBVer"), std::vector<std::string>{"0"});
    EXPECT_EQ(f.rows("SELECT Battery FROM UserData"), std::vector<std::string>{"99"});
}

TEST_F(UserDatabase, QuotesAndSqlInAValueAreStoredAsText) {
    auto app = start();
    const std::string evil = "EN'); DROP TABLE UserData; --\"";
    app->shell().infoSQL().SQLUPDATEControl(Column::Language, evil);
    settle(*app);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Language FROM UserData"),
              std::vector<std::string>{evil});
}

TEST_F(UserDatabase, AnUpdateKeepsTheUserItWasIssuedFor) {
    auto app = start();
    Launcher_Controller& shell = app->shell();
    shell.infoUserData().UserID = "player-1";
    shell.GameSignInCom();
    settle(*app);
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 4000);
    shell.infoUserData().init();  // a restart before the update has run
    settle(*app);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT UserName, Battery FROM UserData ORDER BY Idx"),
              (std::vector<std::string>{"GuestID|5000", "player-1|4000"}));
}

TEST_F(UserDatabase, QuittingFinishesTheStatementsIssued) {
    auto app = start();
    app->shell().infoSQL().SQLUPDATEControl(Column::Battery, 6100);
    app->shell().infoSQL().SQLUPDATEControl(Column::BestScore, 42);
    EXPECT_EQ(app->shell().infoSQL().outstanding(), 2);
    app.reset();  // no tick: the completions never arrive
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery, BestScore FROM UserData"),
              std::vector<std::string>{"6100|42"});
}

// A failure: the overlay goes, the alert names the failed statement's own step, the file
// keeps what it had, and OK tries that statement again.
TEST_F(UserDatabase, AReadOnlyFileShowsDbErrorAndOkRetries) {
    seed("'GuestID', 'N', 'Y', 'Y', 'ENGLISH', 700, 0, 1");
    GameApp::Options o;
    o.beforeStart = [](GameApp& a) { a.shell().infoSQL().openReadOnly(true); };
    auto app = start(o);
    Launcher_Controller& shell = app->shell();
    ASSERT_TRUE(shell.infoSQL().blnInit);  // reading works
    bool answer = true;
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 1, [&](bool ok) { answer = ok; });
    settle(*app);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(shell.loading.blnUse);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "DB ERROR");
    EXPECT_EQ(dialog(*app).txtDesc.text(), "UPDATE");
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"),
              std::vector<std::string>{"700"});
    std::string error;
    ASSERT_TRUE(shell.context().fakes.apply("database", {"normal"}, error)) << error;
    app->ingame().popupConfirm().btnOkC();
    settle(*app);
    EXPECT_FALSE(dialog(*app).blnUse);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"), std::vector<std::string>{"1"});
}

TEST_F(UserDatabase, ARetryNeverOverwritesANewerValueOfTheSameColumn) {
    // A paid continue's failed store of 4000, then the balance given back and stored anew:
    // OK on the old failure must not bring the 4000 back.
    seed("'GuestID', 'N', 'Y', 'Y', 'ENGLISH', 5000, 0, 1");
    GameApp::Options o;
    o.beforeStart = [](GameApp& a) { a.shell().infoSQL().openReadOnly(true); };
    auto app = start(o);
    Launcher_Controller& shell = app->shell();
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 4000);
    settle(*app);
    std::string error;
    ASSERT_TRUE(shell.context().fakes.apply("database", {"normal"}, error)) << error;
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 5000);
    shell.infoSQL().SQLUPDATEControl(Column::BgmOn, "N");
    settle(*app);
    app->ingame().popupConfirm().btnOkC();
    settle(*app);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery, BgmOn FROM UserData"),
              std::vector<std::string>{"5000|N"});
    EXPECT_FALSE(dialog(*app).blnUse);
}

TEST_F(UserDatabase, ACorruptFileIsReportedAndLeftAlone) {
    {
        std::ofstream out(dir.db(), std::ios::binary);
        for (int i = 0; i < 4096; ++i) out.put(char(i * 7));
    }
    const std::string before = fileBytes(dir.db());
    auto app = start();
    EXPECT_FALSE(app->shell().infoSQL().blnInit);
    EXPECT_TRUE(dialog(*app).blnUse);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "ALERT");
    EXPECT_EQ(dialog(*app).txtDesc.text(), "Database load error.");
    EXPECT_EQ(app->shell().nmView(), "Cover");
    app.reset();
    EXPECT_EQ(fileBytes(dir.db()), before);
}

TEST_F(UserDatabase, AFullDiskShowsDbErrorAndKeepsTheStoredRow) {
    auto app = start();
    Launcher_Controller& shell = app->shell();
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 2500);
    settle(*app);
    // No file may grow past a few bytes: the journal cannot be written.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    shell.infoSQL().SQLUPDATEControl(Column::Battery, 9999);
    settle(*app);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "DB ERROR");
    EXPECT_EQ(dialog(*app).txtDesc.text(), "UPDATE");
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"),
              std::vector<std::string>{"2500"});
    app->ingame().popupConfirm().btnOkC();  // room again: the retry stores it
    settle(*app);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"),
              std::vector<std::string>{"9999"});
}

TEST_F(UserDatabase, ADatabaseLockedByAnotherCopyEndsInDbError) {
    GameApp::Options o;
    o.settings = {{"database.busyTimeoutMs", "50"}};
    auto app = start(o);
    {
        DbFile other(dir.db());
        ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        app->shell().infoSQL().SQLUPDATEControl(Column::Battery, 3);
        settle(*app);
        EXPECT_EQ(dialog(*app).txtTitle.text(), "DB ERROR");
        EXPECT_EQ(dialog(*app).txtDesc.text(), "UPDATE");
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(DbFile(dir.db()).rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"),
              std::vector<std::string>{"5000"});
}

TEST_F(UserDatabase, ADatabaseLockedAtStartUpEndsInDbErrorAndOkGoesOn) {
    seed("'GuestID', 'N', 'Y', 'Y', 'ENGLISH', 1200, 0, 1");
    DbFile other(dir.db());
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE; UPDATE UserData SET Battery = 1200"));
    GameApp::Options o;
    o.settings = {{"database.busyTimeoutMs", "50"}};
    auto app = start(o);
    EXPECT_FALSE(app->shell().infoSQL().blnInit);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "DB ERROR");
    EXPECT_EQ(dialog(*app).txtDesc.text(), "OPEN");
    ASSERT_TRUE(other.exec("ROLLBACK"));
    app->ingame().popupConfirm().btnOkC();
    settle(*app);
    EXPECT_TRUE(app->shell().infoSQL().blnInit);
    EXPECT_EQ(app->shell().infoUserData().Battery, 1200);
}

// Rows that vanish as they are written stand for a file changed behind the game's back.
TEST_F(UserDatabase, AMissingRowStopsStartUpWithTheStepThatFoundNone) {
    struct Case {
        const char* trigger;
        const char* step;
    } cases[] = {
        {"CREATE TRIGGER gone AFTER INSERT ON DBVer BEGIN DELETE FROM DBVer; END;", "SELECT_DBVER"},
        {"CREATE TRIGGER gone AFTER INSERT ON UserData BEGIN DELETE FROM UserData; END;", "SELECT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TempFolder other;
        {
            DbFile f(other.db());
            f.exec(
                "CREATE Table DBVer (Idx INTEGER PRIMARY KEY AUTOINCREMENT, UserName "
                "VARCHAR(100), DBVersion INTEGER); CREATE Table UserData (Idx INTEGER PRIMARY "
                "KEY AUTOINCREMENT, UserName VARCHAR(100), PrivacyOn CHAR(1), BgmOn CHAR(1), "
                "SndOn CHAR(1), Language VARCHAR(100), Battery INTEGER, BestScore INTEGER, "
                "NumUseCrt INTEGER);");
            ASSERT_TRUE(f.exec(c.trigger));
        }
        GameApp app(onFolder(other));
        EXPECT_FALSE(app.shell().infoSQL().blnInit);
        EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "DB ERROR");
        EXPECT_EQ(app.ingame().popupConfirm().txtDesc.text(), c.step);
    }
}

TEST_F(UserDatabase, AFailedStatementIsReportedUnderItsOwnStep) {
    auto app = start();
    Launcher_Controller& shell = app->shell();
    ASSERT_TRUE(DbFile(dir.db()).exec(
        "CREATE TRIGGER no_players BEFORE INSERT ON UserData BEGIN SELECT RAISE(ABORT, 'no'); "
        "END;"));
    shell.infoUserData().UserID = "player-2";
    shell.GameSignInCom();
    shell.infoUserData().UserID = "GuestID";
    shell.infoSQL().SQLUPDATEControl(Column::NumUseCrt, 3);  // issued after the INSERT, succeeds
    EXPECT_EQ(shell.infoSQL().nmStep, "UPDATE");
    settle(*app);
    EXPECT_EQ(dialog(*app).txtTitle.text(), "DB ERROR");
    EXPECT_EQ(dialog(*app).txtDesc.text(), "INSERT");
    EXPECT_FALSE(shell.loading.blnUse);
    // OK tries the INSERT again; once it can succeed the load goes on.
    ASSERT_TRUE(DbFile(dir.db()).exec("DROP TRIGGER no_players"));
    app->ingame().popupConfirm().btnOkC();
    settle(*app);
    EXPECT_FALSE(dialog(*app).blnUse);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT count(*) FROM UserData WHERE UserName = 'player-2'"),
              std::vector<std::string>{"1"});
}

}  // namespace

namespace {

// The window's way: no virtual clock, statements run on the database thread and their
// completions arrive whenever it is done.
class RealTimeHeadless : public eng::HeadlessPlatform {
  public:
    RealTimeHeadless() : eng::HeadlessPlatform(60, nullptr) {}
    bool runsWorkInline() const override { return false; }
};

class UserDatabaseThread : public ::testing::Test {
  protected:
    TempFolder dir;
    RealTimeHeadless platform;
    Settings settings;
    eng::Random random{7};
    // The start-up skips the intro and stops once the guest row and the language are in.
    AppContext context{platform, settings, random, ZV_RESOURCE_DIR, dir.path, false, 1, false, {},
                       0,        true,     true};
    std::unique_ptr<Launcher_Controller> shell = std::make_unique<Launcher_Controller>(context);

    void SetUp() override {
        platform.stage().addChild(*shell);
        shell->ApplicationInit();
        for (int i = 0; i < 50 && !shell->infoSQL().blnInit; ++i) next();
        ASSERT_TRUE(shell->infoSQL().blnInit);
    }
    void next() {
        shell->infoSQL().waitForStatements(5000);  // join the worker, then tick
        platform.tick();
    }
};

TEST_F(UserDatabaseThread, TheChainAndAnUpdateComplete) {
    bool stored = false;
    shell->infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, 4321,
                                      [&](bool ok) { stored = ok; });
    for (int i = 0; i < 5 && !stored; ++i) next();
    EXPECT_TRUE(stored);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery FROM UserData"),
              std::vector<std::string>{"4321"});
}

TEST_F(UserDatabaseThread, QuittingFinishesTheStatementsIssued) {
    for (int n = 1; n <= 30; ++n) shell->infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, n);
    shell->infoSQL().SQLUPDATEControl(Info_SQL::Column::BestScore, 42);
    shell.reset();  // at once: the statements are still queued on the thread
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT Battery, BestScore FROM UserData"),
              std::vector<std::string>{"30|42"});
}

}  // namespace

namespace {

TEST(UserDatabaseClosed, AnUpdateBeforeTheDatabaseIsOpenSaysSoAndShowsNoOverlay) {
    GameApp::Options o;
    o.loadModule = false;
    GameApp app(o);
    bool answer = true;
    app.shell().loadingControl(false);  // the language pack's, still reading
    app.shell().infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, 1,
                                           [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(app.shell().infoSQL().outstanding(), 0);
}

}  // namespace

namespace {

TEST(UserDatabaseDump, TheStepsListKeepsTheLastFifty) {
    GameApp app;
    for (int i = 0; i < 60; ++i)
        app.shell().infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, i);
    eng::Json j;
    app.shell().infoSQL().dump(j);
    EXPECT_NE(j.find("steps.49"), nullptr);
    EXPECT_EQ(j.find("steps.50"), nullptr);
    EXPECT_EQ(j.find("steps.0")->text(), "UPDATE");  // the opening chain has scrolled away
    EXPECT_EQ(j.find("outstanding")->text(), "60");
}

}  // namespace
