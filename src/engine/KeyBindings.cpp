#include "engine/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/Stage.h"

namespace eng {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Calls fn on each name of a comma-separated list, spaces around it trimmed.
template <typename Fn>
void eachName(std::string_view names, Fn fn) {
    while (!names.empty()) {
        const size_t comma = names.find(',');
        fn(trimmed(names.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
}

const std::string_view kNamedKeys[] = {
    "left",       "right",    "up",        "down",       "return",      "escape",
    "space",      "tab",      "backspace", "delete",     "insert",      "home",
    "end",        "pageup",   "pagedown",  "left shift", "right shift", "left ctrl",
    "right ctrl", "left alt", "right alt", "ac back",    "keypad enter"};

// Keys with a meaning of their own, which a binding of the same key overrides.
const struct {
    std::string_view name;
    Key key;
} kFixedKeys[] = {{"down", Key::Down},
                  {"return", Key::Enter},
                  {"keypad enter", Key::Enter},
                  {"r", Key::Retry},
                  {"ac back", Key::Back}};

bool numbered(std::string_view n, std::string_view prefix, int lo, int hi) {
    if (n.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = n.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return false;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v >= lo && v <= hi;
}

}  // namespace

const KeyBindings::Action KeyBindings::kActions[5] = {
    {"input.left", Key::Left, "Left"}, {"input.right", Key::Right, "Right"},
    {"input.skill", Key::Up, "Up"},    {"input.back", Key::Back, "Escape"},
    {"input.pause", Key::Pause, "P"},
};

const KeyBindings::Action* KeyBindings::actionOf(std::string_view setting) {
    for (const Action& a : kActions)
        if (a.setting == setting) return &a;
    return nullptr;
}

bool KeyBindings::knownName(std::string_view name) {
    const std::string n = lower(name);
    if (n.size() == 1) return std::isalnum(static_cast<unsigned char>(n[0])) != 0;
    if (numbered(n, "f", 1, 12) || numbered(n, "keypad ", 0, 9)) return true;
    return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), n) != std::end(kNamedKeys);
}

bool KeyBindings::typesText(std::string_view name) {
    const std::string n = lower(name);
    return n.size() == 1 || n == "space" || numbered(n, "keypad ", 0, 9);
}

std::string KeyBindings::unknownName(std::string_view names) {
    std::string bad;
    eachName(names, [&](std::string_view n) {
        if (bad.empty() && !knownName(n)) bad = n.empty() ? "(empty)" : std::string(n);
    });
    return bad;
}

KeyBindings::KeyBindings() {
    std::string unused;
    for (const Action& a : kActions) bind(a.setting, a.defaults, unused);
}

bool KeyBindings::bind(std::string_view setting, std::string_view names, std::string& error) {
    const Action* action = actionOf(setting);
    if (!action) {
        error = "unknown input setting " + std::string(setting);
        return false;
    }
    if (const std::string bad = unknownName(names); !bad.empty()) {
        error = std::string(setting) + ": no key is named '" + bad +
                "' (keys are named like Left, Space, A, Return, Left Shift, Keypad 4, F1)";
        return false;
    }
    std::erase_if(bound_, [&](const Binding& b) { return b.key == action->key; });
    eachName(names, [&](std::string_view n) {
        std::string name = lower(n);
        std::erase_if(bound_, [&](const Binding& b) { return b.name == name; });
        bound_.push_back({std::move(name), action->key});
    });
    return true;
}

Key KeyBindings::keyOf(std::string_view name) const {
    const std::string n = lower(name);
    for (const Binding& b : bound_)
        if (b.name == n) return b.key;
    for (const auto& f : kFixedKeys)
        if (f.name == n) return f.key;
    return Key::Other;
}

}  // namespace eng
