#pragma once
#include <string>
#include <vector>

#include "data/ReplayFile.h"
#include "engine/Worker.h"

// The data folder's replays/: the last twenty games and the best of each game, each in
// a file of its own (replay-N.zvr), and index.txt, one line a kept file:
//   FILE GAME SCORE TICKS RECORDED
// Files are written off the game thread, each to a temporary name and then renamed into
// place, so a file or index there is always whole.
class ReplayStore {
  public:
    static constexpr size_t kKeepLast = 20;

    struct Entry {
        std::string file;
        int game = 0;
        double score = 0;
        long long ticks = 0;
        long long recordedAt = 0;
        long long number = 0;
    };

    // inlineWrites writes at once on the caller (virtual time); else on a worker thread.
    ReplayStore(std::string dataDir, bool inlineWrites);

    void save(const ReplayFile& replay);
    // Waits for the saves given so far (tests, the end of the application).
    void finishWrites() { worker_.waitIdle(); }

    // The index as it stands in the folder (a missing or damaged one lists what it can).
    static std::vector<Entry> readIndex(const std::string& dir);
    // Which of these to keep: the last kKeepLast and the best of each game.
    static std::vector<Entry> kept(std::vector<Entry> entries);

  private:
    static void write(const std::string& dir, const std::string& text, const ReplayFile& head);

    std::string dir_;
    eng::Worker worker_;
};
