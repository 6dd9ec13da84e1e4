#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/Stage.h"
#include "engine/Worker.h"
#include "platform/GameService.h"
#include "platform/GameServiceStore.h"
#include "platform/GameServiceView.h"

namespace gs {

// The game service of our own that works on a fresh machine: one local player, the
// boards and achievements in its own SQLite file in the data folder, and its views drawn
// in our display. The file work runs on a worker (at once, in a page); each answer is handed to the
// game a fixed number of ticks after its request (waiting for the worker only if it is
// late), so a run on the virtual clock answers on the same tick every time.
class GameServiceLocal : public GameService {
  public:
    struct Options {
        std::string file;  // the SQLite file
        std::vector<BoardInfo> boards;
        std::vector<AchievementSpec> achievements;
        std::string playerName = "Player";
        // The id the game knew the local player by: a profile made anew (its file lost)
        // keeps it, so the player's own records still find it.
        std::string formerPlayerId;
        int answerTicks = 6;
        // The game's names and tasks of its achievements, for the view; the game's own.
        const AchievementWording* wording = nullptr;
    };

    GameServiceLocal(eng::Stage& stage, Options options);
    ~GameServiceLocal() override;

    bool supported() const override { return true; }
    void signIn(std::function<void(bool ok)> done) override;
    bool signedIn() const override { return signedIn_; }
    Player currentPlayer() const override { return player_; }
    void signOut(std::function<void()> done) override;

    void loadScores(const std::string& boardId, std::function<void(ScoreLoad)> done) override;
    void submitScore(const std::string& boardId, long long value,
                     std::function<void(SubmitResult)> done) override;
    void loadAchievements(std::function<void(AchievementLoad)> done) override;
    void unlock(const std::string& id, std::function<void(bool ok)> done) override;
    void increment(const std::string& id, int steps, std::function<void(bool ok)> done) override;

    void showLeaderboards() override;
    void showAchievements() override;
    std::string_view openView() const override { return openView_; }
    bool backKey() override;
    void dumpView(eng::Json& out) const override;

    GameServiceView& view() { return view_; }
    // The signed-in profile was made again under its former id: its boards and
    // achievements were lost with the file.
    bool profileRestored() const { return profileRestored_; }

  private:
    // Runs on the worker with the open store; returns what the game thread then does.
    using Work = std::function<std::function<void()>(GameServiceStore&)>;
    void ask(Work work);
    void openStore();  // on the worker
    void answerDue();
    void openViewWith(std::string_view which);
    void closeView();

    eng::Stage& stage_;
    Options options_;
    bool signedIn_ = false;
    Player player_;
    bool profileRestored_ = false;
    std::string playerId_;  // of the signed-in player, for the worker's requests

    GameServiceStore store_;   // the worker's only
    bool openFailed_ = false;  // the worker's: the file is tried once
    struct Waiting {
        uint64_t dueTick;
        eng::Worker::Ticket ticket;
        // Written by the worker; read once its ticket has run.
        std::shared_ptr<std::function<void()>> answer;
    };
    std::deque<Waiting> waiting_;  // game thread's, in request order
    eng::Worker worker_{false};    // threaded where the build has threads; goes before the store
    eng::ListenerId tickListener_ = -1;

    GameServiceView view_;
    std::string openView_;
    std::string viewAsked_;
};

}  // namespace gs
