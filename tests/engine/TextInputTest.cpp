#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/TextInput.h"

namespace eng {
namespace {

// A field with its box at (100, 100) to (300, 160) on the stage, and a button beside it.
struct TypingStage {
    TypingStage() {
        field.x = 100;
        field.y = 100;
        field.box = Rect{0, 0, 200, 60};
        stage.addChild(field);
        button.rect(Color{}, 400, 100, 100, 60);
        button.onPress = [this](const PointerEvent&) { ++buttonPresses; };
        stage.addChild(button);
        stage.onFocusChange.add([this](TextInput* f) { changes.push_back(f); });
    }
    void tap(float x, float y) {
        stage.touchBegin(1, x, y);
        stage.touchEnd(1, x, y);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advanceTick();
            stage.tick();
        }
    }
    std::vector<TextInput*> changes;  // outlives the field, which may blur as it goes
    int buttonPresses = 0;
    VirtualClock clock;
    Stage stage{clock};
    TextInput field{20};
    Shape button;
};

TEST(TextInput, APressOnTheEmptyFieldsBoxFocusesItAndAPressElsewhereTakesTheFocus) {
    TypingStage s;
    s.stage.textInput("lost");  // nothing has the focus yet
    EXPECT_EQ(s.field.text(), "");
    s.tap(290, 150);
    EXPECT_TRUE(s.field.focused());
    EXPECT_EQ(s.stage.focused(), &s.field);
    s.stage.textInput("hi");
    EXPECT_EQ(s.field.text(), "hi");
    s.tap(450, 130);
    EXPECT_EQ(s.buttonPresses, 1);
    EXPECT_FALSE(s.field.focused());
    s.stage.textInput("!");
    EXPECT_EQ(s.field.text(), "hi");
    EXPECT_EQ(s.changes, (std::vector<TextInput*>{&s.field, nullptr}));
}

TEST(TextInput, TypingBackspacesAndTheLimitCountCharactersNotBytes) {
    struct Case {
        const char* name;
        size_t maxChars;
        std::vector<std::string> typed;  // "\b" is a backspace
        std::string text;
    };
    const Case cases[] = {
        {"plain", 0, {"hel", "lo"}, "hello"},
        {"Korean, Japanese, Chinese", 0, {"한글", "かな", "汉字"}, "한글かな汉字"},
        {"a backspace takes a whole character", 0, {"a한", "\b"}, "a"},
        {"a backspace on nothing", 0, {"\b", "\b", "x"}, "x"},
        {"control characters are left out", 0, {"a\r\nb\tc\x7f"}, "abc"},
        {"the limit cuts a paste", 5, {"abc", "defgh"}, "abcde"},
        {"the limit in characters", 3, {"한글", "かな"}, "한글か"},
        {"room again after a backspace", 2, {"ab", "c", "\b", "d"}, "ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypingStage s;
        s.field.maxChars = c.maxChars;
        s.tap(150, 130);
        for (const std::string& t : c.typed)
            t == "\b" ? s.stage.textBackspace() : s.stage.textInput(t);
        EXPECT_EQ(s.field.text(), c.text);
    }
}

TEST(TextInput, TheFocusedFieldShowsTheCompositionAndABlinkingCaret) {
    TypingStage s;
    s.field.setText("ab");
    EXPECT_EQ(s.field.shown(), "ab");
    s.tap(150, 130);
    EXPECT_EQ(s.field.shown(), "ab|");
    s.stage.textEditing("한");
    EXPECT_EQ(s.field.shown(), "ab한|");
    EXPECT_EQ(s.field.text(), "ab");  // not typed until committed
    s.stage.textEditing("");
    s.stage.textInput("한");
    EXPECT_EQ(s.field.shown(), "ab한|");
    s.tick(30);
    EXPECT_EQ(s.field.shown(), "ab한");
    s.tick(30);
    EXPECT_EQ(s.field.shown(), "ab한|");
    s.stage.focus(nullptr);
    EXPECT_EQ(s.field.shown(), "ab한");
}

TEST(TextInput, AFieldThatIsHiddenRemovedOrDestroyedLosesTheFocus) {
    {
        TypingStage s;
        s.tap(150, 130);
        s.field.visible = false;
        s.stage.textInput("x");
        EXPECT_EQ(s.field.text(), "");
        EXPECT_FALSE(s.field.focused());
        EXPECT_EQ(s.changes.back(), nullptr);
    }
    {
        TypingStage s;
        s.tap(150, 130);
        s.stage.removeChild(s.field);
        s.tick();
        EXPECT_EQ(s.stage.focused(), nullptr);
    }
    {
        TypingStage s;
        auto field = std::make_unique<TextInput>(20);
        field->box = Rect{0, 0, 50, 50};
        s.stage.addChild(*field);
        s.tap(10, 10);
        ASSERT_EQ(s.stage.focused(), field.get());
        field.reset();
        EXPECT_EQ(s.stage.focused(), nullptr);
        s.stage.textInput("after");  // no use of the field that went
    }
}

// While a field takes typing, the keys that type text are text: a bound letter (R, which
// retries on a result, or a P bound to the pause) must not act under the player's fingers.
// The arrows, Enter and Escape still reach the game.
TEST(TextInput, KeysThatTypeGoToTheFieldNotTheGame) {
    TypingStage s;
    std::string error;
    ASSERT_TRUE(s.stage.keyBindings.bind("input.pause", "P, Space, Keypad 5", error)) << error;
    std::vector<Key> keys;
    s.stage.onKeyDown.add([&](Key k) { keys.push_back(k); });
    const struct {
        const char* name;
        bool typing;
        std::vector<Key> keys;
    } cases[] = {
        {"R", false, {Key::Retry}},
        {"P", false, {Key::Pause}},
        {"R", true, {}},
        {"p", true, {}},
        {"Space", true, {}},
        {"Keypad 5", true, {}},
        {"Left", true, {Key::Left}},
        {"Return", true, {Key::Enter}},
        {"Escape", true, {Key::Back}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.typing ? " typing" : ""));
        s.stage.focus(c.typing ? &s.field : nullptr);
        keys.clear();
        s.stage.keyNamed(c.name, true);
        EXPECT_EQ(keys, c.keys);
    }
}

}  // namespace
}  // namespace eng
