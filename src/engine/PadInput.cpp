#include "engine/PadInput.h"

#include "engine/Stage.h"

namespace eng {

namespace {

// A stick pushed this far holds its side; it lets go only once back inside the smaller
// one, so that a stick resting near the edge does not chatter.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;

}  // namespace

namespace {

const std::pair<std::string_view, PadButton> kButtonNames[] = {
    {"south", PadButton::South},
    {"east", PadButton::East},
    {"west", PadButton::West},
    {"north", PadButton::North},
    {"start", PadButton::Start},
    {"select", PadButton::Select},
    {"leftshoulder", PadButton::LeftShoulder},
    {"rightshoulder", PadButton::RightShoulder},
    {"dpup", PadButton::DpadUp},
    {"dpdown", PadButton::DpadDown},
    {"dpleft", PadButton::DpadLeft},
    {"dpright", PadButton::DpadRight},
};

}  // namespace

bool padButtonNamed(std::string_view name, PadButton& out) {
    for (const auto& [n, b] : kButtonNames)
        if (n == name) {
            out = b;
            return true;
        }
    return false;
}

std::string_view padButtonName(PadButton b) {
    for (const auto& [n, button] : kButtonNames)
        if (button == b) return n;
    return {};
}

void PadInput::hold(Key k, Source s, bool on) {
    unsigned& sources = held_[size_t(k)];
    const unsigned before = sources;
    sources = on ? sources | s : sources & ~unsigned(s);
    if (!before && sources) stage_.keyDown(k);
    if (before && !sources) stage_.keyUp(k);
}

void PadInput::button(PadButton b, bool down) {
    plugged_ = true;
    switch (b) {
        case PadButton::DpadLeft:
            return hold(Key::Left, Dpad, down);
        case PadButton::DpadRight:
            return hold(Key::Right, Dpad, down);
        case PadButton::LeftShoulder:
            return hold(Key::Left, Shoulder, down);
        case PadButton::RightShoulder:
            return hold(Key::Right, Shoulder, down);
        case PadButton::DpadUp:
            return hold(Key::Up, Dpad, down);
        case PadButton::DpadDown:
            return hold(Key::Down, Dpad, down);
        case PadButton::South:
            return hold(Key::Enter, Face, down);
        case PadButton::East:
            return hold(Key::Back, Face, down);
        case PadButton::Start:
            return hold(Key::Pause, Face, down);
        case PadButton::West:
        case PadButton::North:
        case PadButton::Select:
            return;
    }
}

void PadInput::leftStick(float x, float /*y*/) {
    plugged_ = true;
    const bool left = held_[size_t(Key::Left)] & Stick, right = held_[size_t(Key::Right)] & Stick;
    hold(Key::Left, Stick, left ? x < -kStickRelease : x <= -kStickPress);
    hold(Key::Right, Stick, right ? x > kStickRelease : x >= kStickPress);
}

void PadInput::unplug() {
    for (size_t k = 0; k < held_.size(); ++k)
        if (held_[k]) {
            held_[k] = 0;
            stage_.keyUp(Key(k));
        }
    if (!plugged_) return;
    plugged_ = false;
    stage_.keyDown(Key::PadLost);
    stage_.keyUp(Key::PadLost);
}

}  // namespace eng
