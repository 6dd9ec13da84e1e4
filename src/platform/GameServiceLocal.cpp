#include "platform/GameServiceLocal.h"

#include <cstdio>

#include "look/ButtonJson.h"

namespace gs {

GameServiceLocal::GameServiceLocal(eng::Stage& stage, Options options)
    : stage_(stage), options_(std::move(options)) {
    tickListener_ = stage_.onTick.add([this] { answerDue(); });
    view_.onClose = [this] { closeView(); };
}

GameServiceLocal::~GameServiceLocal() {
    stage_.onTick.remove(tickListener_);
    // The requests not started yet are dropped: nobody is left to hear their answers.
    worker_.stop(std::chrono::milliseconds(0));
    if (view_.parent()) view_.parent()->removeChild(view_);
    if (!openView_.empty()) stage_.focusTaker = nullptr;
}

void GameServiceLocal::openStore() {
    if (!store_.isOpen() && !openFailed_) {
        std::string error;
        store_.restoreProfileAs(options_.formerPlayerId);
        openFailed_ = !store_.open(options_.file, options_.boards, options_.achievements,
                                   options_.playerName, error);
        if (openFailed_)
            std::fprintf(stderr, "game service file %s: %s\n", options_.file.c_str(),
                         error.c_str());
    }
}

void GameServiceLocal::ask(Work work) {
    auto answer = std::make_shared<std::function<void()>>();
    const uint64_t due = stage_.tickCount() + uint64_t(std::max(1, options_.answerTicks));
    // Inline, the work is done at once; its answer still waits its ticks.
    const eng::Worker::Ticket ticket = worker_.run([this, work = std::move(work), answer] {
        openStore();
        *answer = work(store_);
        return std::function<void()>();
    });
    waiting_.push_back({due, ticket, std::move(answer)});
}

void GameServiceLocal::answerDue() {
    while (!waiting_.empty() && waiting_.front().dueTick <= stage_.tickCount()) {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        // The file work is a few small statements; a late worker is waited for.
        worker_.waitFor(w.ticket);
        if (*w.answer) (*w.answer)();
    }
}

void GameServiceLocal::signIn(std::function<void(bool)> done) {
    ask([this, done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        const bool ok = store.isOpen();
        const bool restored = store.profileRestored();
        Player p = store.player();
        return [this, ok, restored, p, done] {
            if (ok) {
                signedIn_ = true;
                player_ = p;
                profileRestored_ = restored;
            }
            done(ok);
        };
    });
}

void GameServiceLocal::signOut(std::function<void()> done) {
    // The store is not needed, but going through the queue makes the sign-out take effect after
    // the answers to earlier requests.
    ask([this, done = std::move(done)](GameServiceStore&) -> std::function<void()> {
        return [this, done] {
            signedIn_ = false;
            player_ = {};
            done();
        };
    });
}

void GameServiceLocal::loadScores(const std::string& boardId, std::function<void(ScoreLoad)> done) {
    // Unlike submitting, reading a board does not depend on being signed in.
    ask([boardId, done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        ScoreLoad load;
        load.boardId = boardId;
        load.ok = store.scores(boardId, load.entries);
        return [load = std::move(load), done] { done(load); };
    });
}

void GameServiceLocal::submitScore(const std::string& boardId, long long value,
                                   std::function<void(SubmitResult)> done) {
    // Copied at the time of the call: the worker must not read player_ while the game thread may
    // change it, and a sign-out before the work runs does not alter whose score this is.
    const std::string player = player_.id;
    const bool in = signedIn_;
    ask([boardId, value, player, in,
         done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        // When signed out, the left side stops the expression, so the store is not written and the
        // caller gets a failure with the board's id.
        SubmitResult r{in && store.submit(boardId, player, value), boardId};
        return [r, done] { done(r); };
    });
}

void GameServiceLocal::loadAchievements(std::function<void(AchievementLoad)> done) {
    const std::string player = player_.id;
    const bool in = signedIn_;
    ask([player, in, done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        AchievementLoad load;
        load.ok = in && store.achievements(player, load.achievements);
        return [load = std::move(load), done] { done(load); };
    });
}

void GameServiceLocal::unlock(const std::string& id, std::function<void(bool)> done) {
    const std::string player = player_.id;
    const bool in = signedIn_;
    ask([id, player, in, done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        const bool ok = in && store.unlock(id, player);
        return [ok, done] { done(ok); };
    });
}

void GameServiceLocal::increment(const std::string& id, int steps, std::function<void(bool)> done) {
    const std::string player = player_.id;
    const bool in = signedIn_;
    ask([id, steps, player, in,
         done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        const bool ok = in && store.increment(id, player, steps);
        return [ok, done] { done(ok); };
    });
}

void GameServiceLocal::showLeaderboards() {
    if (!signedIn_ || !viewAsked_.empty() || !openView_.empty()) return;
    viewAsked_ = "leaderboards";
    const std::string player = player_.id;
    ask([this, player](GameServiceStore& store) -> std::function<void()> {
        std::vector<GameServiceStore::BoardRow> rows;
        store.boardRows(player, rows);
        return [this, rows = std::move(rows)] {
            std::vector<GameServiceView::BoardLine> lines;
            for (const auto& r : rows) {
                // How a value reads is the game's setup, not the file's.
                BoardInfo look = r.board;
                for (const BoardInfo& b : options_.boards)
                    if (b.id == r.board.id) look = b;
                lines.push_back({r.board.title,
                                 r.has ? formatBoardValue(r.best, look.decimals, look.unit) : "-",
                                 r.rank});
            }
            view_.showBoards(player_.name, lines);
            openViewWith("leaderboards");
        };
    });
}

void GameServiceLocal::showAchievements() {
    if (!signedIn_ || !viewAsked_.empty() || !openView_.empty()) return;
    viewAsked_ = "achievements";
    const std::string player = player_.id;
    ask([this, player](GameServiceStore& store) -> std::function<void()> {
        std::vector<Achievement> list;
        store.achievements(player, list);
        return [this, list = std::move(list)] {
            view_.showAchievements(player_.name, list, options_.wording);
            openViewWith("achievements");
        };
    });
}

void GameServiceLocal::openViewWith(std::string_view which) {
    viewAsked_.clear();
    // The game goes to the background while the service's view is in front, as on a phone:
    // the window's own focus changes meanwhile are the view's, and its close the activate.
    stage_.deactivate();
    stage_.focusTaker = [](bool) {};
    openView_ = which;
    stage_.addChild(view_);
}

void GameServiceLocal::closeView() {
    if (openView_.empty()) return;
    openView_.clear();
    stage_.removeChild(view_);
    stage_.focusTaker = nullptr;
    stage_.activate();
}

void GameServiceLocal::dumpView(eng::Json& out) const {
    out["btnClose"] = buttonJson(view_.btnClose, view_.btnClose.currentLabel(), true);
}

bool GameServiceLocal::backKey() {
    // A view that was asked for but has not opened yet does not take the key.
    if (openView_.empty()) return false;
    closeView();
    return true;
}

}  // namespace gs
