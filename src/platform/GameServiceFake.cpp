#include "platform/GameServiceFake.h"

#include <algorithm>
#include <charconv>

namespace gs {

namespace {

// The whole word has to be a number that fits: "-3" passes, while "12a", "+5", an empty word and
// an overflowing value are refused.
bool toNumber(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// An incremental achievement is one with steps above 0; the list starts locked with no progress.
Achievement fromSpec(const AchievementSpec& s) {
    return {s.id, false, s.name, s.steps > 0, s.steps, 0};
}

}  // namespace

GameServiceFake::GameServiceFake(eng::Stage& stage, std::vector<BoardInfo> boards,
                                 std::vector<AchievementSpec> achievements)
    : stage_(stage), boards_(std::move(boards)), specs_(std::move(achievements)) {
    for (const AchievementSpec& s : specs_) achievements_.push_back(fromSpec(s));
    tickListener_ = stage_.onTick.add([this] { answerDue(); });
}

// The listener captures this, so it has to go before the object does, and the stage must still
// exist here.
GameServiceFake::~GameServiceFake() {
    stage_.onTick.remove(tickListener_);
}

// A board can be given by its index or its id: "0" is the first board's id, while an index out of
// range or any other word is used as the id itself.
std::string GameServiceFake::boardId(const std::string& word) const {
    long long i = 0;
    if (toNumber(word, i) && i >= 0 && size_t(i) < boards_.size()) return boards_[size_t(i)].id;
    return word;
}

bool GameServiceFake::script(const std::vector<std::string>& w, std::string& error) {
    if (w.empty()) return true;
    const std::string& what = w[0];
    if ((what == "on" || what == "unsupported" || what == "supported") && w.size() > 1) {
        error = "gameservice " + what + ": takes no more words, got '" + w[1] + "'";
        return false;
    }
    if (what == "on") return true;
    if (what == "unsupported" || what == "supported") {
        supported_ = what == "supported";
        return true;
    }
    if (what == "player" && w.size() >= 3) {
        player_.id = w[1];
        player_.name = w[2];
        for (size_t i = 3; i < w.size(); ++i) player_.name += " " + w[i];
        return true;
    }
    long long n = 0, m = 0;
    if (what == "entry" && w.size() == 4 && toNumber(w[3], n)) {
        const std::string player = w[2] == "me" ? player_.id : w[2];
        auto& list = entries_[boardId(w[1])];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const ScoreEntry& e) { return e.playerId == player; }),
                   list.end());
        list.push_back({player, n});
        return true;
    }
    if (what == "achlist" && w.size() == 2 && (w[1] == "empty" || w[1] == "default")) {
        achievements_.clear();
        if (w[1] == "default")
            for (const AchievementSpec& s : specs_) achievements_.push_back(fromSpec(s));
        scriptedList_ = w[1] == "empty";
        return true;
    }
    if (what == "ach" && w.size() >= 5 && (w[2] == "locked" || w[2] == "unlocked") &&
        toNumber(w[3], n) && toNumber(w[4], m)) {
        // The first scripted achievement replaces the default list.
        if (!scriptedList_) achievements_.clear();
        scriptedList_ = true;
        Achievement a{w[1], w[2] == "unlocked", {}, n > 0, int(n), int(m)};
        for (size_t i = 5; i < w.size(); ++i) a.name += (i > 5 ? " " : "") + w[i];
        achievements_.push_back(std::move(a));
        return true;
    }
    if (std::find(std::begin(kKinds), std::end(kKinds), what) != std::end(kKinds) &&
        w.size() >= 2) {
        Outcome o;
        const std::string& word = w[1];
        if (word == "ok")
            o.kind = Outcome::Ok;
        else if (word == "fail" || (word == "cancel" && what == "signin"))
            o.kind = Outcome::Fail;
        else if (word == "never")
            o.kind = Outcome::Never;
        else {
            error = "gameservice " + what + ": outcome is ok, fail, never (or cancel)";
            return false;
        }
        bool once = false;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "once") {
                once = true;
            } else if (w[i] == "after" && i + 1 < w.size() && toNumber(w[i + 1], n) && n >= 0) {
                o.afterTicks = int(n);
                ++i;
            } else {
                error = "gameservice " + what + ": expected 'after TICKS' or 'once'";
                return false;
            }
        }
        if (once)
            once_[what].push_back(o);
        else
            standing_[what] = o;
        return true;
    }
    error =
        "gameservice: unknown line; words are on, unsupported, supported, player ID NAME,"
        " entry BOARD PLAYER SCORE, ach ID locked|unlocked TOTAL CURRENT [NAME],"
        " achlist empty|default, and signin|signout|scores|submit|achievements|unlock|"
        "increment ok|fail|never|cancel [after TICKS] [once]";
    return false;
}

// One-shot outcomes go first, oldest first, then the standing one. A kind that was not scripted
// succeeds after one tick.
GameServiceFake::Outcome GameServiceFake::next(std::string_view kind) {
    if (auto it = once_.find(kind); it != once_.end() && !it->second.empty()) {
        Outcome o = it->second.front();
        it->second.pop_front();
        return o;
    }
    auto it = standing_.find(kind);
    return it == standing_.end() ? Outcome{} : it->second;
}

void GameServiceFake::answer(const Outcome& o, std::function<void(bool)> fn) {
    // The callback is discarded here, so the requester hears nothing and no state changes.
    if (o.kind == Outcome::Never) return;
    const bool ok = o.kind == Outcome::Ok;
    // At least one tick keeps the answer out of the requesting call, even with "after 0": asked at
    // tick 10, it is due at 11.
    const uint64_t due = stage_.tickCount() + uint64_t(std::max(1, o.afterTicks));
    // Inserting behind equal due ticks keeps the queue sorted and answers of the same tick in
    // request order. With 12, 15, 20 waiting, another 15 goes between 15 and 20.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                               [](uint64_t d, const Pending& p) { return d < p.dueTick; });
    pending_.insert(at, Pending{due, [fn = std::move(fn), ok] { fn(ok); }});
}

void GameServiceFake::answerDue() {
    while (!pending_.empty() && pending_.front().dueTick <= stage_.tickCount()) {
        // The entry leaves the queue before it runs, because the callback may make a new request
        // that inserts into pending_. That request is due a tick later at the earliest, so the
        // loop ends.
        std::function<void()> fn = std::move(pending_.front().fn);
        pending_.pop_front();
        fn();
    }
}

void GameServiceFake::signIn(std::function<void(bool)> done) {
    calls_.push_back("signIn");
    answer(next("signin"), [this, done = std::move(done)](bool ok) {
        // The state changes before done runs, so the callback already sees it. A failed sign-in
        // also ends an existing one.
        signedIn_ = ok;
        done(ok);
    });
}

void GameServiceFake::signOut(std::function<void()> done) {
    calls_.push_back("signOut");
    // The success flag is ignored: a scripted "fail" still signs out, and only "never" leaves the
    // player signed in.
    answer(next("signout"), [this, done = std::move(done)](bool) {
        signedIn_ = false;
        done();
    });
}

void GameServiceFake::loadScores(const std::string& id, std::function<void(ScoreLoad)> done) {
    calls_.push_back("loadScores " + id);
    answer(next("scores"), [this, id, done = std::move(done)](bool ok) {
        ScoreLoad load{ok, id, {}};
        // Entries are read when the answer runs, so scores added since the request are included. A
        // board without entries loads successfully with an empty list.
        if (ok)
            if (auto it = entries_.find(id); it != entries_.end()) load.entries = it->second;
        done(load);
    });
}

void GameServiceFake::keepBetter(const std::string& id, const std::string& player,
                                 long long value) {
    const auto board = std::find_if(boards_.begin(), boards_.end(),
                                    [&](const BoardInfo& b) { return b.id == id; });
    // A board that is not in the setup counts as higher-is-better. With 30 stored and 25
    // submitted, an ascending board takes 25 and any other keeps 30.
    const bool ascending = board != boards_.end() && board->ascending;
    for (ScoreEntry& e : entries_[id]) {
        if (e.playerId != player) continue;
        e.score = ascending ? std::min(e.score, value) : std::max(e.score, value);
        return;
    }
    entries_[id].push_back({player, value});
}

void GameServiceFake::submitScore(const std::string& id, long long value,
                                  std::function<void(SubmitResult)> done) {
    calls_.push_back("submitScore " + id + " " + std::to_string(value));
    answer(next("submit"), [this, id, value, done = std::move(done)](bool ok) {
        if (ok) keepBetter(id, player_.id, value);
        done({ok, id});
    });
}

void GameServiceFake::loadAchievements(std::function<void(AchievementLoad)> done) {
    calls_.push_back("loadAchievements");
    answer(next("achievements"), [this, done = std::move(done)](bool ok) {
        AchievementLoad load{ok, {}};
        if (ok) load.achievements = achievements_;
        done(load);
    });
}

void GameServiceFake::unlock(const std::string& id, std::function<void(bool)> done) {
    calls_.push_back("unlock " + id);
    answer(next("unlock"), [this, id, done = std::move(done)](bool ok) {
        for (Achievement& a : achievements_)
            if (ok && a.id == id) a.unlocked = true;
        done(ok);
    });
}

void GameServiceFake::increment(const std::string& id, int steps, std::function<void(bool)> done) {
    calls_.push_back("increment " + id + " " + std::to_string(steps));
    answer(next("increment"), [this, id, steps, done = std::move(done)](bool ok) {
        // Like the real service: a count below 1 is refused.
        ok = ok && steps >= 1;
        for (Achievement& a : achievements_) {
            if (!ok || a.id != id || !a.incremental) continue;
            // Progress stops at the total: 4 of 5 plus 3 gives 5 and unlocks. An achievement
            // already unlocked stays so whatever its count.
            a.currentSteps = std::min(a.totalSteps, a.currentSteps + steps);
            a.unlocked = a.unlocked || a.currentSteps >= a.totalSteps;
        }
        done(ok);
    });
}

}  // namespace gs
