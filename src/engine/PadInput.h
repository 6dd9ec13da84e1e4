#pragma once
#include <array>
#include <string_view>

namespace eng {

class Stage;
enum class Key;

// A gamepad's buttons, by their place on the pad.
enum class PadButton {
    South,
    East,
    West,
    North,
    Start,
    Select,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
// "south", "east", "west", "north", "start", "select", "leftshoulder", "rightshoulder",
// "dpup", "dpdown", "dpleft", "dpright".
bool padButtonNamed(std::string_view name, PadButton& out);
std::string_view padButtonName(PadButton b);

// Gamepads as the game keys the keyboard gives, so that a pad plays as the keys do: the
// d-pad, the left stick and the shoulders steer (a side is held while any of them holds
// it), the south button is the press and the skill, the east one the back key, start the
// pause. Every pad counts as one; pulling one out lets go of everything held and gives
// Key::PadLost, which pauses a run.
class PadInput {
  public:
    explicit PadInput(Stage& stage) : stage_(stage) {}

    void plug() { plugged_ = true; }
    void unplug();
    bool plugged() const { return plugged_; }
    void button(PadButton b, bool down);
    // The left stick, each axis from -1 to 1 (right and down positive).
    void leftStick(float x, float y);

  private:
    enum Source : unsigned { Dpad = 1, Shoulder = 2, Stick = 4, Face = 8 };
    void hold(Key k, Source s, bool on);

    Stage& stage_;
    bool plugged_ = false;
    std::array<unsigned, 16> held_{};  // by game key, the sources holding it
};

}  // namespace eng
