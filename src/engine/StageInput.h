#pragma once
#include <string>
#include <string_view>

namespace eng {

// The game's keys. Up is also the runner's skill; Enter presses the focused button (and is
// the skill in a run); Retry starts a run again from its result; PadLost comes when a pad
// is pulled out. Other stays the last key.
enum class Key { Left, Right, Up, Down, Back, Enter, Pause, Retry, PadLost, Other };

struct TouchEvent {
    int id = 0;
    float x = 0, y = 0;
};

// One input the stage was given, in the order the backend gave them.
struct StageInput {
    enum class Kind {
        TouchBegin,
        TouchEnd,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Activate,
        Deactivate,
        Text,
        TextEditing,
        Backspace
    };
    Kind kind = Kind::Activate;
    int id = 0;
    float x = 0, y = 0;
    Key key = Key::Other;
    std::string_view text;  // valid while the input is handed on

    static StageInput of(Kind kind, int id = 0, float x = 0, float y = 0, Key key = Key::Other,
                         std::string_view text = {}) {
        return StageInput{kind, id, x, y, key, text};
    }
};

// A key's word in scripts and input logs ("left", "back", "retry"), and the key of a word.
std::string_view keyName(Key k);
bool keyFromName(std::string_view name, Key& out);

// One input as a line of text ("touch down 1 360 1100", "key up left", "activate",
// "text hello") that parseStageInput reads back exactly; the text of a Text input points
// into the line.
std::string formatStageInput(const StageInput& in);
bool parseStageInput(std::string_view line, StageInput& out, std::string& error);

}  // namespace eng
