#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/ReplayFile.h"
#include "engine/Events.h"

class GameShell;
class ReplayRewardedVideo;

// Plays a kept game again: waits for the clock to stand where the game started, starts it
// from the same random numbers, balance and best, then gives the stage every input and
// the video every answer on the tick they came, and tells whether the game reached the
// same end.
class ReplayPlayer {
  public:
    // Reads a replay file; a file of another build is refused too.
    static bool load(const std::string& path, const std::string& build, ReplayFile& out,
                     std::string& error);

    ReplayPlayer(GameShell& shell, ReplayFile file);
    ~ReplayPlayer();

    // Waits for the start's place on the clock, then calls startGame.
    void begin(std::function<void()> startGame);
    // The game the player started has started, and has ended with this score.
    void gameStarted();
    void gameEnded(double score, long long battery);
    int missionMeter() const { return file_.missionMeter; }

    // Once: whether the end was the same, and what to tell the player.
    std::function<void(bool same, const std::string& message)> ended;
    const ReplayFile& file() const { return file_; }
    bool playing() const { return started_ && !finished_; }

  private:
    void tickEnd();
    // True once the game is started (or given to the next tick to start).
    bool startWhenDue();
    // The inputs due before the next tick, and the answers due within it.
    void giveDue();
    void deliver(const ReplayFile::Event& e);
    void finish(bool same, const std::string& message);

    GameShell& shell_;
    ReplayFile file_;
    std::unique_ptr<ReplayRewardedVideo> video_;
    std::function<void()> startGame_;
    eng::ListenerId tickListener_ = -1;
    unsigned long long startTick_ = 0;
    size_t next_ = 0;  // the first event not yet given
    bool waiting_ = false, started_ = false, finished_ = false;
};
