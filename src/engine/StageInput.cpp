#include "engine/StageInput.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace eng {

namespace {

struct KindWord {
    StageInput::Kind kind;
    std::string_view word;
};
constexpr KindWord kKinds[] = {{StageInput::Kind::TouchBegin, "touch down"},
                               {StageInput::Kind::TouchEnd, "touch up"},
                               {StageInput::Kind::MouseDown, "mouse down"},
                               {StageInput::Kind::MouseUp, "mouse up"},
                               {StageInput::Kind::KeyDown, "key down"},
                               {StageInput::Kind::KeyUp, "key up"},
                               {StageInput::Kind::Activate, "activate"},
                               {StageInput::Kind::Deactivate, "deactivate"},
                               {StageInput::Kind::Text, "text"},
                               {StageInput::Kind::TextEditing, "compose"},
                               {StageInput::Kind::Backspace, "backspace"}};

std::string number(float v) {
    char buf[32];
    // Nine digits bring a float back bit for bit.
    const int n = std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return std::string(buf, size_t(n));
}

std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const size_t from = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > from) out.push_back(s.substr(from, i - from));
    }
    return out;
}

bool toFloat(std::string_view s, float& v) {
    if (s.empty() || s.size() > 31) return false;
    char buf[32];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    v = std::strtof(buf, &end);
    return end == buf + s.size() && std::isfinite(v);
}

bool toInt(std::string_view s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// No default: a key added to Key fails the build here until it has its name.
std::string_view keyName(Key k) {
    switch (k) {
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        case Key::Back:
            return "back";
        case Key::Enter:
            return "enter";
        case Key::Pause:
            return "pause";
        case Key::Retry:
            return "retry";
        case Key::PadLost:
            return "padlost";
        case Key::Other:
            return "other";
    }
    return "other";
}

bool keyFromName(std::string_view name, Key& out) {
    // Other is the last key.
    for (int i = 0; i <= int(Key::Other); ++i)
        if (keyName(Key(i)) == name) {
            out = Key(i);
            return true;
        }
    return false;
}

std::string formatStageInput(const StageInput& in) {
    std::string line;
    for (const KindWord& k : kKinds)
        if (k.kind == in.kind) line = k.word;
    using K = StageInput::Kind;
    switch (in.kind) {
        case K::TouchBegin:
        case K::TouchEnd:
            return line + ' ' + std::to_string(in.id) + ' ' + number(in.x) + ' ' + number(in.y);
        case K::MouseDown:
        case K::MouseUp:
            return line + ' ' + number(in.x) + ' ' + number(in.y);
        case K::KeyDown:
        case K::KeyUp:
            return line + ' ' + std::string(keyName(in.key));
        case K::Text:
        case K::TextEditing:
            return line + ' ' + std::string(in.text);
        default:
            return line;
    }
}

bool parseStageInput(std::string_view line, StageInput& out, std::string& error) {
    using K = StageInput::Kind;
    for (const KindWord& k : kKinds) {
        if (line.substr(0, k.word.size()) != k.word) continue;
        const std::string_view rest = line.substr(k.word.size());
        if (!rest.empty() && rest[0] != ' ') continue;
        out = StageInput::of(k.kind);
        if (k.kind == K::Text || k.kind == K::TextEditing) {
            // The rest of the line as it stands, spaces and all.
            out.text = rest.empty() ? rest : rest.substr(1);
            if (out.text.empty() || out.text.find_first_of("\r\n") != std::string_view::npos) {
                error = "text without a text";
                return false;
            }
            return true;
        }
        const std::vector<std::string_view> w = split(rest);
        bool ok = false;
        switch (k.kind) {
            case K::TouchBegin:
            case K::TouchEnd:
                ok = w.size() == 3 && toInt(w[0], out.id) && toFloat(w[1], out.x) &&
                     toFloat(w[2], out.y);
                break;
            case K::MouseDown:
            case K::MouseUp:
                ok = w.size() == 2 && toFloat(w[0], out.x) && toFloat(w[1], out.y);
                break;
            case K::KeyDown:
            case K::KeyUp:
                ok = w.size() == 1 && keyFromName(w[0], out.key);
                break;
            default:
                ok = w.empty();
                break;
        }
        if (!ok) error = "bad input '" + std::string(line) + "'";
        return ok;
    }
    error = "unknown input '" + std::string(line) + "'";
    return false;
}

}  // namespace eng
