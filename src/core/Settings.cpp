#include "core/Settings.h"

#include <charconv>
#include <fstream>

#include "engine/KeyBindings.h"

namespace {
std::string trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

bool toInt(std::string_view s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// A value outside these would stop the game (an fps of 0 divides by zero) or make it
// wait without end.
const Settings::Range Settings::kRanges[] = {
    {"fps", 1, 240},
    {"database.busyTimeoutMs", 0, 60000},
    {"database.quitWaitMs", 0, 60000},
    {"video.ready_delay_ms", 0, 600000},
    {"video.length_ms", 0, 600000},
    {"video.time_limit_ms", 1, 3600000},
    {"gameservice.timeout_ms", 1, 600000},
    {"gameservice.local.answer_ticks", 0, 3600},
    {"comfort.shake", 0, 1},
    {"comfort.reduce_flashes", 0, 1},
    {"comfort.walls", 0, 4},
};

const Settings::Range* Settings::rangeOf(std::string_view key) {
    for (const Range& r : kRanges)
        if (r.key == key) return &r;
    return nullptr;
}

bool Settings::loadFile(const std::string& path, bool mustExist, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        if (mustExist) error = "cannot read settings file " + path;
        return !mustExist;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos || trim(t.substr(0, eq)).empty()) {
            error = path + ":" + std::to_string(n) + ": expected key = value";
            return false;
        }
        std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
        int v = 0;
        if (const Range* r = rangeOf(key); r && (!toInt(value, v) || v < r->min || v > r->max)) {
            error = path + ":" + std::to_string(n) + ": " + key + " takes a whole number from " +
                    std::to_string(r->min) + " to " + std::to_string(r->max) + ", not '" + value +
                    "'";
            return false;
        }
        if (!inputKeysKnown(key, value, error)) {
            error = path + ":" + std::to_string(n) + ": " + error;
            return false;
        }
        values_[std::move(key)] = std::move(value);
    }
    return true;
}

bool Settings::inputKeysKnown(std::string_view key, std::string_view value, std::string& error) {
    if (key.substr(0, 6) != "input.") return true;
    if (!eng::KeyBindings::actionOf(key)) {
        error = std::string(key) + " is no setting; the keys are bound by";
        for (const eng::KeyBindings::Action& a : eng::KeyBindings::kActions)
            error += " " + std::string(a.setting);
        return false;
    }
    const std::string bad = eng::KeyBindings::unknownName(value);
    if (bad.empty()) return true;
    error = std::string(key) + ": no key is named '" + bad +
            "' (keys are named like Left, Space, A, Return, Left Shift, Keypad 4, F1)";
    return false;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = fallback;
    return toInt(it->second, v) ? v : fallback;
}
