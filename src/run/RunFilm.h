#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "art/HudArt.h"
#include "characters/CrtCase.h"
#include "characters/RunContext.h"
#include "characters/RunState.h"
#include "core/ComfortOptions.h"
#include "data/Info_Snd.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "platform/VideoFilm.h"
#include "run/Sp_Road.h"

class GameShell;
class Mc_Wall;
namespace art {
class CrtArt;
}

// The desktop video's film: a short run of a runner and a stage drawn at random that
// steers itself as the autopilot does, in a tunnel of its own, so the run paused under
// the panel stays exactly as it stood. It is silent and ends nothing: a wall it fails to
// clear only breaks.
class RunFilm : public VideoFilm, public RunContext {
  public:
    explicit RunFilm(GameShell& launcher);
    ~RunFilm() override;

    void roll(eng::Container& screen) override;
    void advance() override;
    void cut() override;
    void dump(eng::Json& out) const override;

    // What the take shows.
    int slot() const { return slot_; }
    int stage() const { return stage_; }
    const RunState& run() const { return run_; }
    int wallsCleared() const { return cleared_; }
    int wallsHit() const { return hit_; }
    const eng::Container& picture() const { return picture_; }
    // The film's walls as the player's comfort options paint them and soften their breaks.
    void setComfort(const ComfortOptions& options);

    // What the walls reach of the run they are in.
    RunState& runState() override { return run_; }
    CrtCase& runnerCase() override { return crtCase_; }
    Info_Snd& infoSnd() override { return snd_; }
    eng::Random& random() override { return random_; }
    void gamePlayOn(bool) override {}
    void gameOver() override {}
    void skillTimerControl(int) override {}
    void effRingControl() override {}
    void bgShakeControl(int) override {}
    void showSkillBar(std::string_view) override {}
    void turnRoad(float degrees) override { roadCase_.rotation += degrees; }

  private:
    void dress(int stage);
    void setWall(Mc_Wall& wall);
    void moveRings();
    void moveWalls();
    void testWall(Mc_Wall& wall);
    void placeRunner();
    void showMetres();

    GameShell& Launcher;
    eng::SoundRecorder silence_;
    Info_Snd snd_;
    eng::Random random_{1};
    RunState run_;
    double spin_ = 0;  // the tunnel's spin in degrees a tick
    int slot_ = 0, stage_ = 0, frame_ = 0, cleared_ = 0, hit_ = 0;
    uint64_t takes_ = 0;

    eng::Container picture_, roadCase_, bgFar_, ringCase_, wallCase_, bgClose_;
    std::array<Sp_Road, 10> roads_;
    std::array<std::unique_ptr<eng::DisplayObject>, 10> ringArt_;
    std::unique_ptr<eng::DisplayObject> farArt_, closeArt_;
    std::array<std::unique_ptr<Mc_Wall>, 2> walls_;
    ComfortOptions::WallPalette palette_ = ComfortOptions::WallPalette::Stage;
    CrtCase crtCase_;
    std::unique_ptr<art::CrtArt> runner_;
    art::ScoreBoxArt scoreBox_;
};
