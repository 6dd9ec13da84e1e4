#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

// The game service as the game needs it: sign-in, leaderboards, achievements and the
// service's own views. Every answer arrives later on the game thread, never inside the
// call that asked for it.
namespace gs {

struct Player {
    std::string id;
    std::string name;
};

struct ScoreEntry {
    std::string playerId;
    long long score = 0;
};

// The all-time entries of one board; on failure only the board's id is known.
struct ScoreLoad {
    bool ok = false;
    std::string boardId;
    std::vector<ScoreEntry> entries;
};

// A failed submit names its board, as the service's failure notice does.
struct SubmitResult {
    bool ok = false;
    std::string boardId;
};

struct Achievement {
    std::string id;
    bool unlocked = false;
    std::string name;
    bool incremental = false;
    int totalSteps = 0;  // incremental ones only
    int currentSteps = 0;
};

struct AchievementLoad {
    bool ok = false;
    std::vector<Achievement> achievements;
};

// What a board and an achievement are, as the game's console would set them up.
struct BoardInfo {
    std::string id;
    std::string title;
    bool ascending = false;  // smaller is better
    int decimals = 0;        // how the views show a value: 1234 with 2 is "12.34"
    std::string unit;
};

struct AchievementSpec {
    std::string id;
    std::string name;
    int steps = 5;  // 0 for a one-step achievement
};

// How the game words its achievements in the player's language: the views show its name
// and what it asks rather than the service's bare record.
class AchievementWording {
  public:
    // Empty when the game has no word of its own for this id.
    virtual std::string achievementName(std::string_view id) const = 0;
    virtual std::string achievementTask(std::string_view id) const = 0;

  protected:
    ~AchievementWording() = default;
};

class GameService {
  public:
    virtual ~GameService() = default;

    virtual bool supported() const = 0;
    virtual void signIn(std::function<void(bool ok)> done) = 0;
    virtual bool signedIn() const = 0;
    virtual Player currentPlayer() const = 0;
    virtual void signOut(std::function<void()> done) = 0;

    virtual void loadScores(const std::string& boardId, std::function<void(ScoreLoad)> done) = 0;
    virtual void submitScore(const std::string& boardId, long long value,
                             std::function<void(SubmitResult)> done) = 0;
    virtual void loadAchievements(std::function<void(AchievementLoad)> done) = 0;
    virtual void unlock(const std::string& id, std::function<void(bool ok)> done) = 0;
    virtual void increment(const std::string& id, int steps, std::function<void(bool ok)> done) = 0;

    // The service's own views over the game, drawn above everything.
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;
    // Which view is open: "", "leaderboards" or "achievements".
    virtual std::string_view openView() const { return {}; }
    // The back key while a view is open closes it; true when it was taken.
    virtual bool backKey() { return false; }
    // The open view's buttons for the state dump, as {visible, label, box, live} by name.
    virtual void dumpView(eng::Json& /*out*/) const {}
};

}  // namespace gs
