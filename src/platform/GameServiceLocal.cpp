/*
 * Each request is split in two: work on the store, run by a worker thread, and an answer that this
 * work returns, run on the game thread at a later tick. The store is touched just by the first
 * half, while the sign-in state, the player and the view belong to the game thread, so work that
 * needs the player gets a copy. A job sits in two queues at once, one for the worker and one for
 * the tick listener, and the mutex guards the hand-over of its answer. In a build without threads
 * the work runs inside the request, and the answer still waits for its tick.
 */
#include "platform/GameServiceLocal.h"

#include <cstdio>

#include "engine/Platform.h"

namespace gs {

GameServiceLocal::GameServiceLocal(eng::Stage& stage, Options options)
    : stage_(stage), options_(std::move(options)) {
    // Started in the body, when the members the worker uses are already constructed.
    if (eng::kBuildHasThreads) worker_ = std::thread([this] { workerLoop(); });
    tickListener_ = stage_.onTick.add([this] { answerDue(); });
    view_.onClose = [this] { closeView(); };
}

// The listener goes first so that no further answers run, and the worker is joined before the
// store and queues it uses are destroyed. The view is a member, so it has to leave its parent
// before it goes too.
GameServiceLocal::~GameServiceLocal() {
    stage_.onTick.remove(tickListener_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    if (view_.parent()) view_.parent()->removeChild(view_);
}

void GameServiceLocal::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            job = todo_.front();
            todo_.pop_front();
        }
        runJob(*job);
    }
}

void GameServiceLocal::runJob(Job& job) {
    // The file is opened with the first job, which keeps that off the game thread when there is a
    // worker. A failure is remembered, so opening is tried and reported once; later jobs still
    // run, with a store that is not open.
    if (!store_.isOpen() && !openFailed_) {
        std::string error;
        openFailed_ = !store_.open(options_.file, options_.boards, options_.achievements,
                                   options_.playerName, error);
        if (openFailed_)
            std::fprintf(stderr, "game service file %s: %s\n", options_.file.c_str(),
                         error.c_str());
    }
    // The work runs without the lock, so the game thread can queue more requests meanwhile. The
    // answer and the done flag are then set together under it, because answerDue() waits on that
    // flag.
    std::function<void()> answer = job.work(store_);
    {
        std::lock_guard lock(mutex_);
        job.answer = std::move(answer);
        job.done = true;
    }
    finished_.notify_all();
}

void GameServiceLocal::ask(Work work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    // The delay is the same for all requests, so adding at the end keeps waiting_ sorted by due
    // tick. It is at least 1: asked at tick 7 with answerTicks 0, the answer is due at 8, not
    // inside the call.
    waiting_.push_back({stage_.tickCount() + uint64_t(std::max(1, options_.answerTicks)), job});
    if (!eng::kBuildHasThreads) {
        runJob(*job);  // its answer still waits its ticks
        return;
    }
    {
        std::lock_guard lock(mutex_);
        todo_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void GameServiceLocal::answerDue() {
    while (!waiting_.empty() && waiting_.front().dueTick <= stage_.tickCount()) {
        std::shared_ptr<Job> job = std::move(waiting_.front().job);
        // Removed before the answer runs, since the answer may ask again and add to waiting_.
        waiting_.pop_front();
        {
            // The file work is a few small statements; a late worker is waited for.
            std::unique_lock lock(mutex_);
            // This blocks the game thread until the worker is done with the job, which keeps
            // answers in request order and on their tick. Without threads the flag is already set.
            finished_.wait(lock, [&] { return job->done; });
        }
        if (job->answer) job->answer();
    }
}

void GameServiceLocal::signIn(std::function<void(bool)> done) {
    ask([this, done = std::move(done)](GameServiceStore& store) -> std::function<void()> {
        // Signing in succeeds when the store could be opened. The player is read here on the
        // store's side and kept on the game thread by the answer; on failure the state stays as it
        // was.
        const bool ok = store.isOpen();
        Player p = store.player();
        return [this, ok, p, done] {
            if (ok) {
                signedIn_ = true;
                player_ = p;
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
    // viewAsked_ covers the ticks between the request and the opening, openView_ the time after
    // it. Together they keep a second tap from asking for another view.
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
                // A board on which the player has no score shows "-" instead of a zero that could
                // pass for a result.
                lines.push_back({r.board.title,
                                 r.has ? formatBoardValue(r.best, look.decimals, look.unit) : "-"});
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
            view_.showAchievements(player_.name, list);
            openViewWith("achievements");
        };
    });
}

void GameServiceLocal::openViewWith(std::string_view which) {
    // The request is over, so from here openView_ takes over blocking further ones.
    viewAsked_.clear();
    // The game goes to the background while the service's view is in front, as on a phone.
    stage_.deactivate();
    openView_ = which;
    stage_.addChild(view_);
}

void GameServiceLocal::closeView() {
    // Closing twice does nothing, so the game is not activated a second time. openView_ is cleared
    // before activate(), so code run by the activation finds no view open.
    if (openView_.empty()) return;
    openView_.clear();
    stage_.removeChild(view_);
    stage_.activate();
}

bool GameServiceLocal::backKey() {
    // A view that was asked for but has not opened yet does not take the key.
    if (openView_.empty()) return false;
    closeView();
    return true;
}

}  // namespace gs
