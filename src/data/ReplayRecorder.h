#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/ReplayFile.h"
#include "engine/Events.h"

class ReplayStore;
namespace eng {
class Random;
class Stage;
struct StageInput;
}  // namespace eng

// Keeps what shapes the game being played, from its start to its end, and hands the
// finished game to the store. A game left before its end is dropped.
class ReplayRecorder {
  public:
    struct Start {
        int game = 0;
        int slot = 1;
        long long battery = 0;
        double best = 0;
        bool videoReady = false;
        long long recordedAt = 0;
    };

    ReplayRecorder(eng::Stage& stage, eng::Random& random, ReplayStore& store, std::string build);
    ~ReplayRecorder();

    void gameStarted(const Start& start);
    void gameEnded(double score, long long battery);
    // The rewarded video's answers ("playable", "play", "started", "viewed", "finished"),
    // with the service's request number.
    void videoAnswer(std::string_view kind, int request, double watched = 0, double length = 0);
    void missionMeter(int metre) {
        if (recording_) file_.missionMeter = metre;
    }
    bool recording() const { return recording_; }
    // Forgets the game being recorded: it will not be kept.
    void drop() {
        recording_ = false;
        file_.events.clear();
    }

  private:
    void input(const eng::StageInput& in);
    void add(std::string what);

    eng::Stage& stage_;
    eng::Random& random_;
    ReplayStore& store_;
    std::string build_;
    ReplayFile file_;
    std::vector<int> plays_;  // the video requests of this game, in order
    unsigned long long startTick_ = 0;
    bool recording_ = false;
    eng::ListenerId inputListener_ = -1;
};
