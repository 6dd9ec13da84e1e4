#pragma once
#include <cstdint>
#include <deque>
#include <map>

#include "engine/Stage.h"
#include "platform/GameService.h"

namespace gs {

// The scriptable game service of tests and the headless driver's `fake gameservice`
// lines. Each kind of request answers with its standing outcome, or first with the
// one-shot outcomes queued for it; answers come a number of ticks later (1 by default)
// or never. It keeps the boards and achievements it is told about and a log of calls.
class GameServiceFake : public GameService {
  public:
    GameServiceFake(eng::Stage& stage, std::vector<BoardInfo> boards,
                    std::vector<AchievementSpec> achievements);
    ~GameServiceFake() override;

    // One line of words after `fake gameservice`; false with a reason for a bad one.
    bool script(const std::vector<std::string>& words, std::string& error);

    bool supported() const override { return supported_; }
    void signIn(std::function<void(bool ok)> done) override;
    bool signedIn() const override { return signedIn_; }
    Player currentPlayer() const override { return signedIn_ ? player_ : Player{}; }
    void signOut(std::function<void()> done) override;
    void loadScores(const std::string& boardId, std::function<void(ScoreLoad)> done) override;
    void submitScore(const std::string& boardId, long long value,
                     std::function<void(SubmitResult)> done) override;
    void loadAchievements(std::function<void(AchievementLoad)> done) override;
    void unlock(const std::string& id, std::function<void(bool ok)> done) override;
    void increment(const std::string& id, int steps, std::function<void(bool ok)> done) override;
    void showLeaderboards() override { calls_.push_back("showLeaderboards"); }
    void showAchievements() override { calls_.push_back("showAchievements"); }

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Achievement>& achievementList() const { return achievements_; }

    // How a kind of request is answered.
    struct Outcome {
        enum Kind { Ok, Fail, Never } kind = Ok;
        int afterTicks = 1;
    };
    static constexpr const char* kKinds[] = {"signin",       "signout", "scores",   "submit",
                                             "achievements", "unlock",  "increment"};

  private:
    Outcome next(std::string_view kind);
    // Queues the answer; ok tells it whether the outcome let the request succeed.
    void answer(const Outcome& o, std::function<void(bool ok)> fn);
    void answerDue();
    void keepBetter(const std::string& boardId, const std::string& playerId, long long value);
    std::string boardId(const std::string& word) const;

    eng::Stage& stage_;
    std::vector<BoardInfo> boards_;
    std::vector<AchievementSpec> specs_;
    bool supported_ = true;
    bool signedIn_ = false;
    Player player_{"fake-player-1", "Fake Player"};
    std::map<std::string, std::vector<ScoreEntry>, std::less<>> entries_;
    std::vector<Achievement> achievements_;
    bool scriptedList_ = false;
    std::map<std::string, Outcome, std::less<>> standing_;
    std::map<std::string, std::deque<Outcome>, std::less<>> once_;
    std::vector<std::string> calls_;
    struct Pending {
        uint64_t dueTick;
        std::function<void()> fn;
    };
    std::deque<Pending> pending_;
    eng::ListenerId tickListener_ = -1;
};

}  // namespace gs
