#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessDriver.h"
#include "support/GameApp.h"

namespace {

// Script lines at the display tick they come before.
using Timed = std::vector<std::pair<int, std::string>>;

// A developer run on the real app played through the headless driver, with the runner's
// angle after every tick.
std::vector<double> anglesOf(const Timed& lines, int ticks = 120) {
    GameApp::Options o;
    o.devRunSlot = 1;
    GameApp app(o);
    std::ostringstream out, err;
    HeadlessDriver driver(app.platform, app.shell(), out, err);
    auto play = [&](const std::string& line) {
        std::istringstream in(line + "\n");
        EXPECT_EQ(driver.run(in, "test.zvs"), 0) << err.str();
    };
    play("tick 8");  // the run starts
    std::vector<double> angles;
    for (int t = 0; t < ticks; ++t) {
        for (const auto& [at, line] : lines)
            if (at == t) play(line);
        play("tick 1");
        angles.push_back(app.ingame().run.angleCrt);
    }
    return angles;
}

// Whatever holds a side, the runner swings tick for tick as with the arrow keys: one side
// held from tick 10 to 40, the other from 50 to 90.
TEST(PadAndKeys, APadSteersExactlyAsTheArrowKeys) {
    const Timed keys = {
        {10, "key down left"}, {40, "key up left"}, {50, "key down right"}, {90, "key up right"}};
    const std::vector<double> byKeys = anglesOf(keys);
    ASSERT_LT(byKeys[39], -0.5);  // the keys did steer
    ASSERT_GT(byKeys[89], 0.5);
    const std::pair<const char*, Timed> cases[] = {
        {"d-pad",
         {{10, "pad down dpleft"},
          {40, "pad up dpleft"},
          {50, "pad down dpright"},
          {90, "pad up dpright"}}},
        {"shoulders",
         {{10, "pad down leftshoulder"},
          {40, "pad up leftshoulder"},
          {50, "pad down rightshoulder"},
          {90, "pad up rightshoulder"}}},
        {"stick",
         {{10, "pad axis left -1 0"},
          {40, "pad axis left 0 0"},
          {50, "pad axis left 0.8 -0.3"},
          {90, "pad axis left 0.1 0.1"}}},
        // A stick held past its press point keeps its side until it is nearly back.
        {"stick coming back slowly",
         {{10, "pad axis left -0.6 0"},
          {20, "pad axis left -0.45 0"},
          {30, "pad axis left -0.35 0.9"},
          {40, "pad axis left -0.2 0"},
          {50, "pad axis left 0.5 0"},
          {70, "pad axis left 0.31 0"},
          {90, "pad axis left 0 0"}}},
        // A side held by two controls is let go only when both are.
        {"d-pad and stick together",
         {{10, "pad down dpleft"},
          {20, "pad axis left -1 0"},
          {30, "pad up dpleft"},
          {40, "pad axis left 0 0"},
          {50, "pad down rightshoulder"},
          {60, "pad down dpright"},
          {70, "pad up rightshoulder"},
          {90, "pad up dpright"}}},
    };
    for (const auto& [name, lines] : cases) {
        SCOPED_TRACE(name);
        const std::vector<double> byPad = anglesOf(lines);
        for (size_t t = 0; t < byKeys.size(); ++t) ASSERT_EQ(byPad[t], byKeys[t]) << "tick " << t;
    }
}

// The keys of left and right come from the settings, several to an action; a key bound
// to an action leaves its old one, and the fixed keys (R retries) give way to a binding.
TEST(PadAndKeys, BoundKeysSteer) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        const char* key;
        int touchX;  // 0 none, 1 left, 2 right
    } cases[] = {
        {"the default", {}, "Left", 1},
        {"one of two", {{"input.left", "A, Keypad 4"}}, "Keypad 4", 1},
        {"any case", {{"input.left", "A, Keypad 4"}}, "a", 1},
        {"the old key", {{"input.left", "A, Keypad 4"}}, "Left", 0},
        {"over the retry key", {{"input.right", "R"}}, "R", 2},
        {"swapped", {{"input.left", "Right"}, {"input.right", "Left"}}, "Right", 1},
        {"swapped back", {{"input.left", "Right"}, {"input.right", "Left"}}, "Left", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp::Options o;
        o.devRunSlot = 1;
        o.settings = c.settings;
        GameApp app(o);
        std::ostringstream out, err;
        HeadlessDriver driver(app.platform, app.shell(), out, err);
        std::istringstream in("tick 8\nkey down " + std::string(c.key) + "\ntick 2\n");
        ASSERT_EQ(driver.run(in, "test.zvs"), 0) << err.str();
        EXPECT_EQ(app.ingame().steering.touchX, c.touchX);
    }
}

}  // namespace
