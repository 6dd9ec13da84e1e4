#include "platform/GameServiceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace gs {

namespace {

// IF NOT EXISTS lets this run on each open, but a column changed here does not reach a table that
// an existing file already has. The two-column keys on Score and Progress allow one row per player
// and item, and they are what the ON CONFLICT clauses below react to.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS Player (Id TEXT PRIMARY KEY, Name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS Board (Id TEXT PRIMARY KEY, Title TEXT NOT NULL,"
    " Ascending INTEGER NOT NULL, Ord INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS Score (Board TEXT NOT NULL, Player TEXT NOT NULL,"
    " Value INTEGER NOT NULL, PRIMARY KEY (Board, Player));"
    "CREATE TABLE IF NOT EXISTS Achievement (Id TEXT PRIMARY KEY, Name TEXT NOT NULL,"
    " Steps INTEGER NOT NULL, Ord INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS Progress (Achievement TEXT NOT NULL, Player TEXT NOT NULL,"
    " Steps INTEGER NOT NULL DEFAULT 0, Unlocked INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (Achievement, Player));";

// One prepared statement, finalized on every way out.
class Statement {
  public:
    // A failed prepare leaves st_ null, which step and run turn into false, so callers can chain
    // binds and test only the final result.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(st_); }
    explicit operator bool() const { return st_ != nullptr; }
    Statement& bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the text before the call returns, so a temporary
        // string may be passed. Parameter numbers start at 1, while column numbers in the readers
        // below start at 0.
        sqlite3_bind_text(st_, i, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    bool isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
    // True only when a row is ready; the end of the rows and an error both give false. run expects
    // completion instead, so it suits writes that return no rows.
    bool step() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
    bool run() { return st_ && sqlite3_step(st_) == SQLITE_DONE; }
    long long integer(int col) const { return sqlite3_column_int64(st_, col); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(st_, col))) : std::string();
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

std::string newPlayerId() {
    std::random_device rd;
    char buf[24];
    // Two 32-bit draws give 16 hex digits, which with the terminator take 17 of the 24 bytes.
    std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
    return buf;
}

}  // namespace

GameServiceStore::~GameServiceStore() {
    sqlite3_close(db_);
}

bool GameServiceStore::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    // The text belongs to SQLite's allocator, so it is copied into error before sqlite3_free
    // releases it.
    error = msg ? msg : "sqlite error";
    sqlite3_free(msg);
    return false;
}

bool GameServiceStore::open(const std::string& path, const std::vector<BoardInfo>& boards,
                            const std::vector<AchievementSpec>& achievements,
                            const std::string& playerName, std::string& error) {
    // A failed sqlite3_open can still leave a handle, and a failed COMMIT can leave a transaction
    // open. Closing the connection ends both cases.
    if (setUp(path, boards, achievements, playerName, error)) return true;
    // Half open is not open: every request then fails cleanly.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

bool GameServiceStore::setUp(const std::string& path, const std::vector<BoardInfo>& boards,
                             const std::vector<AchievementSpec>& achievements,
                             const std::string& playerName, std::string& error) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open " + path;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!exec(kSchema, error) || !exec("BEGIN", error)) return false;
    bool ok = true;
    for (size_t i = 0; i < boards.size(); ++i) {
        Statement st(db_,
                     "INSERT INTO Board VALUES (?1, ?2, ?3, ?4) ON CONFLICT(Id) DO UPDATE SET"
                     " Title = excluded.Title, Ascending = excluded.Ascending, Ord = excluded.Ord");
        ok = ok && st.bind(1, boards[i].id)
                       .bind(2, boards[i].title)
                       .bind(3, boards[i].ascending ? 1LL : 0LL)
                       .bind(4, (long long)i)
                       .run();
    }
    for (size_t i = 0; i < achievements.size(); ++i) {
        Statement st(db_,
                     "INSERT INTO Achievement VALUES (?1, ?2, ?3, ?4) ON CONFLICT(Id) DO UPDATE"
                     " SET Name = excluded.Name, Steps = excluded.Steps, Ord = excluded.Ord");
        ok = ok && st.bind(1, achievements[i].id)
                       .bind(2, achievements[i].name)
                       .bind(3, (long long)achievements[i].steps)
                       .bind(4, (long long)i)
                       .run();
    }
    {
        Statement st(db_, "SELECT Id FROM Player LIMIT 1");
        profileRestored_ = false;
        if (st.step()) {
            player_.id = st.text(0);
        } else {
            profileRestored_ = !formerPlayerId_.empty();
            player_.id = profileRestored_ ? formerPlayerId_ : newPlayerId();
        }
    }
    player_.name = playerName;
    Statement st(db_, "INSERT INTO Player VALUES (?1, ?2) ON CONFLICT(Id) DO UPDATE SET Name = ?2");
    ok = ok && st.bind(1, player_.id).bind(2, player_.name).run();
    if (!ok) {
        error = sqlite3_errmsg(db_);
        std::string ignored;
        exec("ROLLBACK", ignored);
        return false;
    }
    return exec("COMMIT", error);
}

bool GameServiceStore::boardAscending(const std::string& boardId, bool& ascending) {
    Statement st(db_, "SELECT Ascending FROM Board WHERE Id = ?1");
    if (!st.bind(1, boardId).step()) return false;
    ascending = st.integer(0) != 0;
    return true;
}

bool GameServiceStore::scores(const std::string& boardId, std::vector<ScoreEntry>& out) {
    bool ascending = false;
    // Looking the board up first tells an unknown board (false, out untouched) from a known one
    // without scores (true, out emptied).
    if (!db_ || !boardAscending(boardId, ascending)) return false;
    Statement st(db_, ascending ? "SELECT Player, Value FROM Score WHERE Board = ?1 ORDER BY Value"
                                : "SELECT Player, Value FROM Score WHERE Board = ?1"
                                  " ORDER BY Value DESC");
    st.bind(1, boardId);
    out.clear();
    while (st.step()) out.push_back({st.text(0), st.integer(1)});
    return true;
}

bool GameServiceStore::submit(const std::string& boardId, const std::string& playerId,
                              long long value) {
    bool ascending = false;
    if (!db_ || !boardAscending(boardId, ascending)) return false;
    // With 50 stored and 60 submitted, an ascending board keeps min = 50 and a descending one
    // takes max = 60. A worse value still returns true, because the statement ran.
    Statement st(db_, ascending ? "INSERT INTO Score VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE"
                                  " SET Value = min(Value, excluded.Value)"
                                : "INSERT INTO Score VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE"
                                  " SET Value = max(Value, excluded.Value)");
    return st.bind(1, boardId).bind(2, playerId).bind(3, value).run();
}

bool GameServiceStore::achievements(const std::string& playerId, std::vector<Achievement>& out) {
    if (!db_) return false;
    Statement st(db_,
                 "SELECT a.Id, a.Name, a.Steps, coalesce(p.Steps, 0), coalesce(p.Unlocked, 0)"
                 " FROM Achievement a LEFT JOIN Progress p"
                 " ON p.Achievement = a.Id AND p.Player = ?1 ORDER BY a.Ord");
    if (!st) return false;
    st.bind(1, playerId);
    out.clear();
    while (st.step()) {
        Achievement a;
        a.id = st.text(0);
        a.name = st.text(1);
        a.totalSteps = int(st.integer(2));
        // A step total of 0 marks an achievement without counted steps; its state is carried by
        // unlocked alone and currentSteps stays 0.
        a.incremental = a.totalSteps > 0;
        a.currentSteps = a.incremental ? int(st.integer(3)) : 0;
        a.unlocked = st.integer(4) != 0;
        out.push_back(std::move(a));
    }
    return true;
}

bool GameServiceStore::unlock(const std::string& id, const std::string& playerId) {
    if (!db_) return false;
    // The row is built from Achievement, so an unknown id selects nothing and sqlite3_changes is
    // 0, which makes the result false. Steps is copied from the total, so an unlocked achievement
    // also reads as full.
    Statement st(db_,
                 "INSERT INTO Progress SELECT Id, ?2, Steps, 1 FROM Achievement WHERE Id = ?1"
                 " ON CONFLICT DO UPDATE SET Unlocked = 1, Steps = excluded.Steps");
    return st.bind(1, id).bind(2, playerId).run() && sqlite3_changes(db_) == 1;
}

bool GameServiceStore::increment(const std::string& id, const std::string& playerId, int steps) {
    if (!db_ || steps < 1) return false;
    Statement read(db_,
                   "SELECT a.Steps, coalesce(p.Steps, 0) FROM Achievement a LEFT JOIN Progress p"
                   " ON p.Achievement = a.Id AND p.Player = ?2 WHERE a.Id = ?1");
    if (!read.bind(1, id).bind(2, playerId).step()) return false;
    const long long total = read.integer(0);
    if (total <= 0) return false;
    // Progress stops at the total: with 8 of 10 stored, adding 5 gives min(10, 13) = 10, and that
    // also unlocks it.
    const long long now = std::min(total, read.integer(1) + steps);
    // max keeps an earlier unlock. If the total later grows from 10 to 20, a player unlocked at 10
    // who adds 1 has 11 steps and ?4 = 0, yet stays unlocked.
    Statement st(db_,
                 "INSERT INTO Progress VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT DO UPDATE SET Steps = ?3, Unlocked = max(Unlocked, ?4)");
    return st.bind(1, id).bind(2, playerId).bind(3, now).bind(4, now >= total ? 1LL : 0LL).run();
}

bool GameServiceStore::boardRows(const std::string& playerId, std::vector<BoardRow>& out) {
    if (!db_) return false;
    Statement st(db_,
                 "SELECT b.Id, b.Title, b.Ascending, s.Value,"
                 " (SELECT COUNT(*) FROM Score o WHERE o.Board = b.Id AND"
                 "  (CASE WHEN b.Ascending THEN o.Value < s.Value ELSE o.Value > s.Value END))"
                 " FROM Board b LEFT JOIN Score s"
                 " ON s.Board = b.Id AND s.Player = ?1 ORDER BY b.Ord");
    if (!st) return false;
    st.bind(1, playerId);
    out.clear();
    while (st.step()) {
        BoardRow r;
        r.board.id = st.text(0);
        r.board.title = st.text(1);
        r.board.ascending = st.integer(2) != 0;
        r.has = !st.isNull(3);
        r.best = st.integer(3);
        if (r.has) r.rank = int(st.integer(4)) + 1;
        out.push_back(std::move(r));
    }
    return true;
}

}  // namespace gs
