#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Stage.h"
#include "engine/StageInput.h"

// Every input a stage is told of, given again to another stage from its text, reaches that
// stage's listeners the same: the same kinds, keys, ids and coordinates to the last bit.
TEST(StageInput, InputsKeptAsTextReachAnotherStageTheSame) {
    eng::VirtualClock clock;
    eng::Stage first(clock), second(clock);
    std::vector<std::string> kept, heardFirst, heardSecond;
    first.onInput.add(
        [&](const eng::StageInput& in) { kept.push_back(eng::formatStageInput(in)); });
    auto listen = [](eng::Stage& s, std::vector<std::string>& heard) {
        s.onTouchBegin.add([&](const eng::TouchEvent& e) {
            heard.push_back("begin " + std::to_string(e.id) + " " + std::to_string(e.x) + " " +
                            std::to_string(e.y));
        });
        s.onTouchEnd.add(
            [&](const eng::TouchEvent& e) { heard.push_back("end " + std::to_string(e.id)); });
        s.onMouseDown.add(
            [&](float x, float y) { heard.push_back("mouse " + std::to_string(x + y)); });
        s.onKeyDown.add([&](eng::Key k) { heard.push_back("key " + std::to_string(int(k))); });
        s.onKeyUp.add([&](eng::Key k) { heard.push_back("up " + std::to_string(int(k))); });
        s.onActivate.add([&] { heard.push_back("activate"); });
        s.onDeactivate.add([&] { heard.push_back("deactivate"); });
    };
    listen(first, heardFirst);
    listen(second, heardSecond);

    first.touchBegin(3, 100.125f, 1100.3f);
    first.touchEnd(3, 0.1f, 1e-7f);
    first.mouseDown(359.99997f, 640.0001f);
    first.keyDown(eng::Key::Back);
    first.keyUp(eng::Key::Other);
    first.deactivate();
    first.activate();
    first.textInput("two words");

    for (const std::string& line : kept) {
        SCOPED_TRACE(line);
        eng::StageInput in;
        std::string error;
        ASSERT_TRUE(eng::parseStageInput(line, in, error)) << error;
        EXPECT_EQ(eng::formatStageInput(in), line);
        second.replay(in);
    }
    EXPECT_EQ(kept.back(), "text two words");
    EXPECT_EQ(heardSecond, heardFirst);
}

TEST(StageInput, ALineThatIsNoInputIsRefusedWithItsReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"touch down 1 100", "bad input"},
        {"touch down one 1 2", "bad input"},
        {"mouse up 1 nan", "bad input"},
        {"mouse up 1 inf", "bad input"},
        {"key down jump", "bad input"},
        {"activate now", "bad input"},
        {"text", "text without a text"},
        {"keys down left", "unknown input"},
        {"", "unknown input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        eng::StageInput in;
        std::string error;
        EXPECT_FALSE(eng::parseStageInput(c.line, in, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
