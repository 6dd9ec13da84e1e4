#pragma once
#include <string>
#include <vector>

#include "platform/GameService.h"

struct sqlite3;

namespace gs {

// The local game service's own SQLite file: the boards with their sort order and each
// player's best, the achievements with their names and steps, the progress, and the one
// local player profile. Synchronous: the local service calls it from its worker thread.
class GameServiceStore {
  public:
    GameServiceStore() = default;
    ~GameServiceStore();
    GameServiceStore(const GameServiceStore&) = delete;
    GameServiceStore& operator=(const GameServiceStore&) = delete;

    // Opens (or creates) the file, sets up the boards and achievements given and the
    // profile, whose id is made once and kept; its name follows playerName.
    bool open(const std::string& path, const std::vector<BoardInfo>& boards,
              const std::vector<AchievementSpec>& achievements, const std::string& playerName,
              std::string& error);
    bool isOpen() const { return db_ != nullptr; }

    // The id a profile made anew takes instead of a new one: the file was lost or emptied,
    // and the game still knows its player by that id. Given before open().
    void restoreProfileAs(std::string id) { formerPlayerId_ = std::move(id); }
    // The last open made the profile again under that id: the boards start empty.
    bool profileRestored() const { return profileRestored_; }

    const Player& player() const { return player_; }

    // Best first, by the board's sort order; false for an unknown board.
    bool scores(const std::string& boardId, std::vector<ScoreEntry>& out);
    // Keeps the better of the stored value and this one; false for an unknown board.
    bool submit(const std::string& boardId, const std::string& playerId, long long value);
    bool achievements(const std::string& playerId, std::vector<Achievement>& out);
    // False for an unknown id.
    bool unlock(const std::string& id, const std::string& playerId);
    // False for an unknown id, a one-step achievement or a count below 1.
    bool increment(const std::string& id, const std::string& playerId, int steps);

    // For the views: a board's description, and this player's best and place, if any.
    struct BoardRow {
        BoardInfo board;
        bool has = false;
        long long best = 0;
        int rank = 0;  // 1 for the best on the board
    };
    bool boardRows(const std::string& playerId, std::vector<BoardRow>& out);

  private:
    bool setUp(const std::string& path, const std::vector<BoardInfo>& boards,
               const std::vector<AchievementSpec>& achievements, const std::string& playerName,
               std::string& error);
    bool exec(const char* sql, std::string& error);
    bool boardAscending(const std::string& boardId, bool& ascending);

    sqlite3* db_ = nullptr;
    Player player_;
    std::string formerPlayerId_;
    bool profileRestored_ = false;
};

}  // namespace gs
