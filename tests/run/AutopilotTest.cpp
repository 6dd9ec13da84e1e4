// Whole runs played by the autopilot against the real walls. The first can write what
// it pressed as a scenario: ZV_RECORD=path/to/file.zvs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "characters/Mc_Wall.h"
#include "run/Autopilot.h"
#include "run/Info_Stage.h"
#include "support/GameApp.h"

namespace {

// Plays with the autopilot's choice of side each tick and writes down the presses.
class RecordingPilot {
  public:
    explicit RecordingPilot(GameApp& app) : app_(app), pilot_(app.ingame()) {}

    // Plays one tick. On a change of side the ticks run so far are written first, then the old key
    // goes up before the new one goes down, so the script keeps the order of the play. Side 1 held
    // for five ticks and then let go gives "key down left", "tick 5", "key up left".
    void tick() {
        const int want = pilot_.desiredSide();
        if (want != held_) {
            flushTicks();
            if (held_ != 0) press(held_, false);
            if (want != 0) press(want, true);
            held_ = want;
        }
        app_.tick();
        ++pending_;
    }
    // Writes the ticks still pending, as the script would otherwise stop at the last key change.
    std::string script() {
        flushTicks();
        return out_.str();
    }

  private:
    // Side 1 is left and any other value counts as right, so the caller must not pass 0.
    void press(int side, bool down) {
        const eng::Key k = side == 1 ? eng::Key::Left : eng::Key::Right;
        down ? app_.stage().keyDown(k) : app_.stage().keyUp(k);
        out_ << "key " << (down ? "down " : "up ") << (side == 1 ? "left" : "right") << '\n';
    }
    // Writes nothing for a count of 0, so a direct switch from left to right leaves no "tick 0"
    // between its two key lines.
    void flushTicks() {
        if (pending_ > 0) out_ << "tick " << pending_ << '\n';
        pending_ = 0;
    }

    GameApp& app_;
    Autopilot pilot_;
    int held_ = 0;
    int pending_ = 0;
    std::ostringstream out_;
};

TEST(Autopilot, PlaysThroughTheFirstWaveIntoTheSecond) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& root = app.ingame();
    EXPECT_EQ(root.wallList[0]->pattern(), 1);
    EXPECT_EQ(root.wallList[1]->pattern(), 1);
    // The root started as the module loaded, and its first tick has moved the walls.
    EXPECT_EQ(root.wallList[0]->z + 4 * root.run.SP, 40000);
    EXPECT_EQ(root.wallList[1]->z + 4 * root.run.SP, 50000);
    RecordingPilot pilot(app);
    bool sawTransition = false;
    while (root.run.cntMeter < 1320 && root.run.HP != 0) {
        pilot.tick();
        sawTransition = sawTransition || (root.run.cntWave == 2 && root.run.blnGameStop);
    }
    ASSERT_NE(root.run.HP, 0) << "the pilot hit a wall at " << root.run.cntMeter << " m";
    EXPECT_EQ(root.run.cntWave, 2);
    EXPECT_EQ(root.run.SPMax, 76);
    EXPECT_TRUE(sawTransition);
    if (const char* path = std::getenv("ZV_RECORD")) std::ofstream(path) << pilot.script();
}

TEST(Autopilot, ReachesTheEndlessWaveWithEveryStageSetOnTheWay) {
    GameApp app(3, true, 1);
    View_Ingame_Controller& root = app.ingame();
    Autopilot pilot(root);
    pilot.attach(true);
    std::vector<int> stages;
    while (root.run.cntMeter < 4900 && root.run.HP != 0) {
        app.tick();
        if (stages.empty() || stages.back() != root.infoStage->shownStage())
            stages.push_back(root.infoStage->shownStage());
    }
    ASSERT_NE(root.run.HP, 0) << "the pilot hit a wall at " << root.run.cntMeter << " m";
    EXPECT_EQ(root.run.cntWave, 5);
    EXPECT_EQ(root.run.SPMax, 124);
    EXPECT_EQ(root.scoreBox.txtWave.text(), "INFINITE");
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
