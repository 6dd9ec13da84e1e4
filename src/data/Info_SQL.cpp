#include "data/Info_SQL.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "core/AppContext.h"
#include "core/Economy.h"
#include "core/Languages.h"
#include "core/Roster.h"
#include "core/Settings.h"
#include "core/ShellServices.h"
#include "core/YesNo.h"
#include "data/Info_Language.h"
#include "data/Info_Snd.h"
#include "data/Info_UserData.h"
#include "data/SQLWorker.h"

struct Info_SQL::Statement {
    Step step = Step::OPEN;
    Column column = Column::Battery;
    bool isText = false;  // the value given is a text, else a number
    std::string text;
    long long number = 0;
    std::string userID;   // whose row: fixed when the statement is issued
    bool reopen = false;  // OPEN outside the opening chain (the read-only seam)
    bool readOnly = false;
    long long seq = 0;   // order of the column updates, to drop superseded retries
    bool quiet = false;  // an update nothing waits on: no busy overlay
    Done done;
};

struct Info_SQL::Outcome {
    bool ok = true;
    std::string error;
    bool hasRow = false;
    bool noRow = false;   // a lookup found nothing
    bool locked = false;  // another connection held the file past the wait
    int version = 0;
    std::string privacyOn, bgmOn, sndOn, language;
    std::string lastPlayer;  // with the guest's row: the newest player row's UserName
    long long battery = 0, bestScore = 0, numUseCrt = 1;
};

namespace {

constexpr std::string_view kGuestDB = "GuestDB";
constexpr std::string_view kGuestID = "GuestID";  // the guest's row
constexpr int kStepsKept = 50;

// A prepared statement that finalises itself.
class Query {
  public:
    // A failed prepare leaves its code in rc_. bind then does nothing and step returns that code,
    // so callers check one result for all three.
    Query(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int i, std::string_view text) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text(stmt_, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& bind(int i, long long n) {
        if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_int64(stmt_, i, n);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        if (rc_ != SQLITE_OK) return rc_;
        return sqlite3_step(stmt_);
    }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    long long number(int col) const { return sqlite3_column_int64(stmt_, col); }
    bool isInteger(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_INTEGER; }
    // A number stored as anything else (a text, a real, a blob, NULL) is a damaged value.
    long long number(int col, long long damaged) const {
        return isInteger(col) ? number(col) : damaged;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool fail(sqlite3* db, Info_SQL::Outcome& o);

// A row counts as success as well, because the lookups step only once and never reach SQLITE_DONE
// when they find something.
bool done(sqlite3* db, int rc, Info_SQL::Outcome& o) {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    return fail(db, o);
}

bool fail(sqlite3* db, Info_SQL::Outcome& o) {
    o.ok = false;
    o.error = db ? sqlite3_errmsg(db) : "no database";
    const int code = db ? sqlite3_errcode(db) : SQLITE_OK;
    o.locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    // An open migration never stays half done.
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// For a single statement without parameters: sqlite3_prepare_v2 compiles only the first one in the
// text.
bool exec(sqlite3* db, const char* sql, Info_SQL::Outcome& o) {
    Query q(db, sql);
    return done(db, q.step(), o);
}

// Whether a row of the table has the given UserName.
bool rowExists(sqlite3* db, const char* sql, std::string_view name, Info_SQL::Outcome& o,
               bool& exists) {
    Query q(db, sql);
    const int rc = q.bind(1, name).step();
    // count(*) yields a row even when nothing matches, so the number decides and not the row.
    exists = rc == SQLITE_ROW && q.number(0) > 0;
    return done(db, rc, o);
}

const char* updateText(Info_SQL::Column c) {
    using C = Info_SQL::Column;
    switch (c) {
        case C::PrivacyOn:
            return "UPDATE UserData SET PrivacyOn = ?1 WHERE UserName = ?2";
        case C::BgmOn:
            return "UPDATE UserData SET BgmOn = ?1 WHERE UserName = ?2";
        case C::SndOn:
            return "UPDATE UserData SET SndOn = ?1 WHERE UserName = ?2";
        case C::Language:
            return "UPDATE UserData SET Language = ?1 WHERE UserName = ?2";
        case C::Battery:
            return "UPDATE UserData SET Battery = ?1 WHERE UserName = ?2";
        case C::BestScore:
            // A best is never lowered, whatever the record in memory says; a best stored as
            // anything but an integer is damage and counts as none.
            return "UPDATE UserData SET BestScore = MAX(CASE typeof(BestScore) WHEN 'integer' "
                   "THEN BestScore ELSE 0 END, ?1) WHERE UserName = ?2";
        case C::NumUseCrt:
            return "UPDATE UserData SET NumUseCrt = ?1 WHERE UserName = ?2";
    }
    return "";
}

// Runs one statement on the worker's connection.
Info_SQL::Outcome execute(SQLWorker& w, const Info_SQL::Statement& s, const std::string& path) {
    using S = Info_SQL::Step;
    Info_SQL::Outcome o;
    if (s.step == S::OPEN) {
        std::string error;
        if (!w.open(path, s.readOnly, error)) {
            o.ok = false;
            o.error = error;
            return o;
        }
        // Reading the schema tells a database from a file that only has its name.
        exec(w.db(), "PRAGMA schema_version", o);
        return o;
    }
    sqlite3* db = w.db();
    if (!db) {
        fail(db, o);
        return o;
    }
    bool exists = false;
    switch (s.step) {
        case S::OPEN:
            break;
        case S::CREATE_DBVER:
            exec(db,
                 "CREATE Table if not exists DBVer (Idx INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "UserName VARCHAR(100), DBVersion INTEGER);",
                 o);
            break;
        case S::INSERT_DBVER:
            if (rowExists(db, "SELECT count(*) FROM DBVer WHERE UserName = ?1", kGuestDB, o,
                          exists) &&
                !exists) {
                Query q(db, "INSERT INTO DBVer (UserName, DBVersion) VALUES (?1, ?2)");
                done(db, q.bind(1, kGuestDB).bind(2, Info_SQL::Ver).step(), o);
            }
            break;
        case S::SELECT_DBVER: {
            Query q(db, "SELECT DBVersion FROM DBVer WHERE UserName = ?1");
            const int rc = q.bind(1, kGuestDB).step();
            if (rc == SQLITE_ROW) {
                o.hasRow = true;
                o.version = int(q.number(0));
            }
            if (done(db, rc, o) && o.hasRow && !q.isInteger(0)) {
                // Damage, not an older schema: a migration would drop every row.
                o.ok = false;
                o.error = "DBVersion is not an integer";
            }
            break;
        }
        case S::CREATE:
            exec(db,
                 "CREATE Table if not exists UserData (Idx INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "UserName VARCHAR(100), PrivacyOn CHAR(1), BgmOn CHAR(1), SndOn CHAR(1), "
                 "Language VARCHAR(100), Battery INTEGER, BestScore INTEGER, NumUseCrt "
                 "INTEGER);",
                 o);
            break;
        case S::DELETE_UserData:
            // The migration is one transaction: it ends with UPDATE_DBVER.
            exec(db, "BEGIN IMMEDIATE", o) && exec(db, "DROP TABLE UserData", o);
            break;
        case S::UPDATE_DBVER: {
            Query q(db, "UPDATE DBVer SET DBVersion = ?1 WHERE UserName = ?2");
            done(db, q.bind(1, Info_SQL::Ver).bind(2, kGuestDB).step(), o) && exec(db, "COMMIT", o);
            break;
        }
        case S::INSERT:
            if (rowExists(db, "SELECT count(*) FROM UserData WHERE UserName = ?1", s.userID, o,
                          exists) &&
                !exists) {
                Query q(db,
                        "INSERT INTO UserData (UserName, PrivacyOn, BgmOn, SndOn, Language, "
                        "Battery, BestScore, NumUseCrt) VALUES (?1, 'N', 'Y', 'Y', ?2, ?3, 0, 1)");
                q.bind(1, s.userID).bind(2, kNoLanguage).bind(3, economy::kStartingBattery);
                done(db, q.step(), o);
            }
            break;
        case S::SELECT: {
            Query q(db,
                    "SELECT UserName, PrivacyOn, BgmOn, SndOn, Language, Battery, BestScore, "
                    "NumUseCrt FROM UserData WHERE UserName = ?1");
            const int rc = q.bind(1, s.userID).step();
            if (rc == SQLITE_ROW) {
                o.hasRow = true;
                o.privacyOn = q.text(1);
                o.bgmOn = q.text(2);
                o.sndOn = q.text(3);
                o.language = q.text(4);
                o.battery = q.number(5, 0);
                o.bestScore = q.number(6, 0);
                o.numUseCrt = q.number(7, -1);  // out of range: the default slot
            }
            if (done(db, rc, o) && s.userID == kGuestID) {
                Query last(db,
                           "SELECT UserName FROM UserData WHERE UserName <> ?1 ORDER BY Idx DESC "
                           "LIMIT 1");
                if (last.bind(1, kGuestID).step() == SQLITE_ROW) o.lastPlayer = last.text(0);
            }
            break;
        }
        case S::UPDATE: {
            Query q(db, updateText(s.column));
            if (s.isText)
                q.bind(1, std::string_view(s.text));
            else
                q.bind(1, s.number);
            if (done(db, q.bind(2, std::string_view(s.userID)).step(), o) &&
                sqlite3_changes(db) == 0) {
                // The row is gone: the value was not stored.
                o.ok = false;
                o.error = "no row for " + s.userID;
            }
            break;
        }
    }
    return o;
}

}  // namespace

Info_SQL::Info_SQL(ShellServices& launcher, AppContext& context, Info_UserData& user,
                   const Info_Language& language)
    : Launcher(launcher), context_(context), user_(user), language_(language) {
    operations_.add("SQLRetry", [this] { retryFailed(); });
}

Info_SQL::~Info_SQL() {
    alive_.end();
    if (fakes_) fakes_->remove("database");
    if (!worker_) return;
    // Quitting must not lose a paid continue or a result: finish what was issued.
    worker_->stop(std::chrono::milliseconds(quitLimitMs_));
}

void Info_SQL::init(Info_Snd& snd) {
    if (worker_) return;
    snd_ = &snd;
    const Settings& settings = context_.settings;
    quitLimitMs_ = settings.getInt("database.quitWaitMs", 1000);
    // A virtual clock runs each statement at once, so its completion lands on a known tick.
    worker_ = std::make_unique<SQLWorker>(context_.platform.stage().completions(),
                                          settings.getInt("database.busyTimeoutMs", 2000),
                                          context_.platform.runsWorkInline());
    path_ = context_.dataDir + "/Zorvane.db";
    Statement s;
    s.step = Step::OPEN;
    s.readOnly = readOnly_;
    issue(std::move(s));
}

void Info_SQL::registerFake(ServiceFakes& fakes) {
    fakes_ = &fakes;
    fakes.add("database", [this](const std::vector<std::string>& args, std::string& error) {
        // Words take effect in order, so the last one wins, and those before an unknown word have
        // already been applied.
        for (const std::string& word : args) {
            if (word != "readonly" && word != "normal") {
                error = "fake database: readonly | normal, not '" + word + "'";
                return false;
            }
            openReadOnly(word == "readonly");
        }
        return true;
    });
}

void Info_SQL::openReadOnly(bool on) {
    readOnly_ = on;
    // Before init only the flag is kept, and the first OPEN picks it up.
    if (!worker_) return;
    Statement s;
    s.step = Step::OPEN;
    // Marks the statement as outside the chain, so its success does not start the table steps
    // again.
    s.reopen = true;
    s.readOnly = on;
    issue(std::move(s));
}

void Info_SQL::SQLINSERTControl() {
    Statement s;
    s.step = Step::INSERT;
    s.userID = user_.UserID;
    issue(std::move(s));
}

void Info_SQL::SQLUPDATEControl(Column column, std::string_view value, Done done) {
    update(column, true, std::string(value), 0, std::move(done), user_.UserID);
}

void Info_SQL::SQLUPDATEControl(Column column, long long value, Done done) {
    update(column, false, {}, value, std::move(done), user_.UserID);
}

void Info_SQL::SQLUPDATEQuietControl(Column column, long long value) {
    update(column, false, {}, value, {}, user_.UserID, true);
}

void Info_SQL::SQLUPDATESettingControl(Column column, std::string_view value, Done done) {
    const std::string& user = user_.UserID;
    update(column, true, std::string(value), 0, std::move(done), user);
    if (user != kGuestID) update(column, true, std::string(value), 0, {}, std::string(kGuestID));
}

void Info_SQL::update(Column column, bool isText, std::string text, long long number, Done done,
                      const std::string& userID, bool quiet) {
    Statement s;
    s.step = Step::UPDATE;
    s.column = column;
    s.isText = isText;
    s.text = std::move(text);
    s.number = number;
    s.userID = userID;
    s.done = std::move(done);
    s.quiet = quiet;
    s.seq = ++updateSeq_;
    latestUpdate_[{int(column), s.userID}] = s.seq;
    if (!worker_) {
        // Before the database is opened there is nowhere to write.
        if (s.done) s.done(false);
        return;
    }
    busy(s);
    issue(std::move(s));
}

void Info_SQL::issue(Statement s) {
    if (!worker_) return;
    if (s.step != Step::OPEN) {
        nmStep = stepName(s.step);
        steps_.push_back(stepName(s.step));
        if (steps_.size() > kStepsKept) steps_.pop_front();
    }
    ++outstanding_;
    worker_->run(
        [this, alive = alive_.guard(), s = std::move(s), path = path_](SQLWorker& w) mutable {
            Outcome o = execute(w, s, path);
            return alive.wrap(
                [this, s = std::move(s), o = std::move(o)]() mutable { completed(s, o); });
        });
}

// Updates and reopens end here; only steps of the opening chain go on to chainStep.
void Info_SQL::completed(const Statement& s, Outcome& o) {
    --outstanding_;
    if (s.step == Step::UPDATE) {
        // The caller gets its answer before the failure dialog is asked for.
        updateDone(s, o.ok);
        if (!o.ok) failed(s, o);
        return;
    }
    if (s.reopen) {
        if (!o.ok) failed(s, o);
        return;
    }
    // A lookup that finds no row stops the chain as surely as an error does.
    if (o.ok && (s.step == Step::SELECT_DBVER || s.step == Step::SELECT) && !o.hasRow) {
        // Turned into a failure, with noRow set so that failed() can tell it from an SQL error and
        // retry from the matching insert.
        o.ok = false;
        o.noRow = true;
    }
    if (!o.ok) {
        failed(s, o);
        return;
    }
    chainStep(s, o);
}

void Info_SQL::chainStep(const Statement& s, Outcome& o) {
    Statement next;
    next.userID = s.userID.empty() ? user_.UserID : s.userID;
    switch (s.step) {
        case Step::OPEN:
            next.step = Step::CREATE_DBVER;
            break;
        case Step::CREATE_DBVER:
            next.step = Step::INSERT_DBVER;
            break;
        case Step::INSERT_DBVER:
            next.step = Step::SELECT_DBVER;
            break;
        case Step::SELECT_DBVER:
            NowVer = o.version;
            next.step = Step::CREATE;
            break;
        case Step::CREATE:
            next.step = NowVer < Ver ? Step::DELETE_UserData : Step::INSERT;
            break;
        case Step::DELETE_UserData:
            next.step = Step::UPDATE_DBVER;
            break;
        case Step::UPDATE_DBVER:
            NowVer = Ver;
            next.step = Step::CREATE;
            break;
        case Step::INSERT:
            next.step = Step::SELECT;
            break;
        case Step::SELECT:
            rowLoaded(o);
            return;
        case Step::UPDATE:
            return;
    }
    issue(std::move(next));
}

void Info_SQL::rowLoaded(Outcome& o) {
    // What comes from the file is checked before anything uses it.
    const long long battery = std::max(0LL, o.battery);
    const int slot = o.numUseCrt >= 0 && o.numUseCrt < kRosterSize ? int(o.numUseCrt) : 1;
    Info_UserData& user = user_;
    user.Battery = battery;
    // Every user's stored best: a best the board has not taken yet (given up offline) is
    // not forgotten; the game service keeps the larger of it and the board's.
    user.Score_0 = std::max(0LL, o.bestScore);
    if (slotLoaded) slotLoaded(slot);
    Info_Snd& snd = *snd_;
    if (!blnInit) {
        user.blnPrivacy = yesNoFlag(o.privacyOn);
        snd.loadSettings(yesNoFlag(o.bgmOn), yesNoFlag(o.sndOn));
        nmLanguage = knownLanguage(o.language) ? o.language : std::string(kNoLanguage);
        lastPlayerID = o.lastPlayer;
        blnInit = true;
        if (settingsLoaded) settingsLoaded();
        return;
    }
    // The settings of this run of the application go into the user's own row.
    SQLUPDATEControl(Column::PrivacyOn, yesNoText(user.blnPrivacy));
    SQLUPDATEControl(Column::BgmOn, yesNoText(snd.blnBgmOn));
    SQLUPDATEControl(Column::SndOn, yesNoText(snd.soundSetting()));
    SQLUPDATEControl(Column::Language, language_.Language);
    if (userLoaded) userLoaded();
}

void Info_SQL::busy(const Statement& s) {
    if (s.quiet) return;
    Launcher.loadingControl(true);
    ++updatesOutstanding_;
}

void Info_SQL::updateDone(const Statement& s, bool ok) {
    if (!s.quiet && --updatesOutstanding_ == 0 && ok) Launcher.loadingControl(false);
    if (s.done) s.done(ok);
}

void Info_SQL::failed(const Statement& s, const Outcome& o) {
    // A store nothing waits on fails unseen: the next store of its column tells the player.
    if (s.quiet) return;
    Launcher.loadingControl(false);
    Statement retry = s;
    retry.done = nullptr;  // the caller has had its answer
    // A file that cannot be read is a load error; one held by another copy of the game is
    // the same failure as a lock during play.
    if (s.step == Step::OPEN && !s.reopen && !o.locked) {
        failed_.push_back(std::move(retry));
        Launcher.confirmControl(*this, "ALERT", "ALERT", "Database load error.", "SQLRetry");
        return;
    }
    // A second try of a step goes back to where it can succeed.
    if (s.step == Step::UPDATE_DBVER) retry.step = Step::DELETE_UserData;
    if (s.step == Step::SELECT_DBVER && o.noRow) retry.step = Step::INSERT_DBVER;
    if (s.step == Step::SELECT && o.noRow) retry.step = Step::INSERT;
    failed_.push_back(std::move(retry));
    Launcher.confirmControl(*this, "ALERT", "DB ERROR", stepName(s.step), "SQLRetry");
}

void Info_SQL::retryFailed() {
    std::vector<Statement> again;
    again.swap(failed_);
    for (Statement& s : again) {
        // A later update of the same column has written a newer value: the old one stays out.
        if (s.step == Step::UPDATE && latestUpdate_[{int(s.column), s.userID}] != s.seq) continue;
        if (s.step == Step::UPDATE) busy(s);
        issue(std::move(s));
    }
}

bool Info_SQL::waitForStatements(int limitMs) {
    // Without a worker nothing can be pending, which counts as done.
    return !worker_ || worker_->waitIdle(std::chrono::milliseconds(limitMs));
}

std::string_view Info_SQL::stepName(Step step) {
    // Indexed by the value of Step, so the names must stay in the order of that enum.
    static constexpr std::array<std::string_view, 10> kNames = {
        "OPEN",         "CREATE_DBVER", "INSERT_DBVER", "SELECT_DBVER", "CREATE", "DELETE_UserData",
        "UPDATE_DBVER", "INSERT",       "SELECT",       "UPDATE"};
    return kNames[size_t(step)];
}

bool Info_SQL::knownLanguage(std::string_view name) {
    return std::find(kLanguageNames.begin(), kLanguageNames.end(), name) != kLanguageNames.end();
}

void Info_SQL::dump(eng::Json& out) const {
    out["blnInit"] = blnInit;
    out["NowVer"] = NowVer;
    out["nmStep"] = nmStep;
    out["outstanding"] = outstanding_;
    eng::Json& steps = out["steps"] = eng::Json::array();
    for (std::string_view s : steps_) steps.push(s);
}
