// A pilot that steers through the gaps, to play whole runs from the real walls. It can
// write what it pressed as a scenario: ZV_RECORD=path/to/file.zvs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "run/Mc_Wall.h"
#include "support/GameApp.h"

namespace {

class Autopilot {
  public:
    explicit Autopilot(GameApp& app) : app_(app), run_(app.ingame()) {}

    // One tick: look at the nearest wall still to pass and steer towards a gap in it.
    void tick() {
        const int want = desiredSide();
        if (want != held_) {
            flushTicks();
            if (held_ != 0) press(held_, false);
            if (want != 0) press(want, true);
            held_ = want;
        }
        app_.tick();
        ++pending_;
    }
    std::string script() {
        flushTicks();
        return out_.str();
    }

  private:
    // Whether the runner at angle a would stand in a gap of the wall as it is now.
    static bool safeAt(Mc_Wall& wall, double a) {
        const float keep = wall.z;
        wall.z = 0;  // probe the wall at the runner's depth
        bool safe = true;
        for (double side : {-0.15, 0.15}) {
            const float x = float(360 + std::sin(a + side) * 220);
            const float y = float(640 + std::cos(a + side) * 220);
            safe = safe && wall.mc.mcSafe.hitTestPoint(x, y) && !wall.mc.mcHit.hitTestPoint(x, y);
        }
        wall.z = keep;
        return safe;
    }

    int desiredSide() {
        Mc_Wall* next = nullptr;
        for (auto& w : run_.wallList)
            if (w->visible && !w->blnHit && (!next || w->z < next->z)) next = w.get();
        if (!next || next->z > 6000) return 0;
        // The gap angle nearest to the runner, with a margin inside the gap.
        double best = 99;
        for (double a = -1.45; a <= 1.45; a += 0.02)
            if (safeAt(*next, a - 0.06) && safeAt(*next, a + 0.06) &&
                std::abs(a - run_.angleCrt) < std::abs(best - run_.angleCrt))
                best = a;
        if (best == 99) return 0;
        const double lead = run_.angleCrt - best;
        if (lead > 0.04) return 1;
        if (lead < -0.04) return 2;
        return 0;
    }

    void press(int side, bool down) {
        const eng::Key k = side == 1 ? eng::Key::Left : eng::Key::Right;
        down ? app_.stage().keyDown(k) : app_.stage().keyUp(k);
        out_ << "key " << (down ? "down " : "up ") << (side == 1 ? "left" : "right") << '\n';
    }
    void flushTicks() {
        if (pending_ > 0) out_ << "tick " << pending_ << '\n';
        pending_ = 0;
    }

    GameApp& app_;
    View_Ingame_Controller& run_;
    int held_ = 0;
    int pending_ = 0;
    std::ostringstream out_;
};

TEST(Autopilot, PlaysThroughTheFirstWaveIntoTheSecond) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& run = app.ingame();
    EXPECT_EQ(run.wallList[0]->pattern(), 1);
    EXPECT_EQ(run.wallList[1]->pattern(), 1);
    // The run started as the module loaded, and its first tick has moved the walls.
    EXPECT_EQ(run.wallList[0]->z + 4 * run.SP, 40000);
    EXPECT_EQ(run.wallList[1]->z + 4 * run.SP, 50000);
    Autopilot pilot(app);
    bool sawTransition = false;
    while (run.cntMeter < 1320 && run.HP != 0) {
        pilot.tick();
        sawTransition = sawTransition || (run.cntWave == 2 && run.blnGameStop);
    }
    ASSERT_NE(run.HP, 0) << "the pilot hit a wall at " << run.cntMeter << " m";
    EXPECT_EQ(run.cntWave, 2);
    EXPECT_EQ(run.SPMax, 76);
    EXPECT_TRUE(sawTransition);
    if (const char* path = std::getenv("ZV_RECORD")) std::ofstream(path) << pilot.script();
}

}  // namespace
