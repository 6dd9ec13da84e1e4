#include "app/HeadlessDriver.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/TextInput.h"
#include "engine/sdl/SdlSupport.h"
#include "shell/Launcher_Controller.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) {
        // Only a word that begins with # starts a comment: "shot a#1.png" keeps its name whole,
        // while "tick 5 # wait" gives two words.
        if (s[0] == '#') break;
        w.push_back(s);
    }
    return w;
}

// The whole word must be a number: "12x" stops at the x and is refused, and so are an empty word,
// a leading plus sign and a value too large for long long.
bool toInt(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toFloat(const std::string& s, float& v) {
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    // For an empty string strtof stops at once on the terminator, which would pass for a complete
    // parse; the last test rules that out.
    return end && *end == 0 && !s.empty();
}

}  // namespace

HeadlessDriver::HeadlessDriver(eng::HeadlessPlatform& platform, Launcher_Controller& launcher,
                               std::ostream& out, std::ostream& err)
    : platform_(platform), launcher_(launcher), out_(out), err_(err), pad_(platform.stage()) {
    // The machine's browser is outside too: a script can take it away.
    launcher_.context().fakes.add("browser",
                                  [this](const std::vector<std::string>& w, std::string& error) {
                                      if (w.size() != 1 || (w[0] != "none" && w[0] != "present")) {
                                          error = "fake browser: none or present";
                                          return false;
                                      }
                                      platform_.setBrowser(w[0] == "present");
                                      return true;
                                  });
}

HeadlessDriver::~HeadlessDriver() {
    launcher_.context().fakes.remove("browser");
}

eng::Json HeadlessDriver::state(bool takeSounds) {
    eng::Json j = eng::Json::object();
    j["tick"] = platform_.stage().tickCount();
    launcher_.dump(j);
    eng::Json& sounds = j["sounds"] = eng::Json::array();
    for (std::string_view s : platform_.recorder().played()) sounds.push(s);
    if (takeSounds) platform_.recorder().clear();
    eng::Json& urls = j["urlsOpened"] = eng::Json::array();
    for (const std::string& u : platform_.openedUrls()) urls.push(u);
    if (takeSounds) platform_.clearOpenedUrls();
    if (takeSounds) launcher_.infoAnalytics().clearDumpReports();
    return j;
}

bool HeadlessDriver::runLine(const std::string& line, std::string& error) {
    const std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto want = [&](size_t n, const char* usage) {
        if (w.size() == n) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    eng::Stage& stage = platform_.stage();
    if (cmd == "tick") {
        long long n = 0;
        if (!want(2, "tick N") || !toInt(w[1], n) || n < 0) {
            if (error.empty()) error = "tick needs a count of 0 or more";
            return false;
        }
        for (long long i = 0; i < n && !platform_.quitRequested(); ++i) platform_.tick();
        return true;
    }
    if (cmd == "touch" || cmd == "mouse") {
        const bool touch = cmd == "touch";
        const size_t n = touch ? 5 : 4;
        if (!want(n, touch ? "touch down|up ID X Y" : "mouse down|up X Y")) return false;
        long long id = 0;
        float x = 0, y = 0;
        const bool down = w[1] == "down";
        if ((!down && w[1] != "up") || (touch && !toInt(w[2], id)) || !toFloat(w[n - 2], x) ||
            !toFloat(w[n - 1], y)) {
            error = "bad " + cmd + " arguments";
            return false;
        }
        if (touch)
            down ? stage.touchBegin(int(id), x, y) : stage.touchEnd(int(id), x, y);
        else
            down ? stage.mouseDown(x, y) : stage.mouseUp(x, y);
        return true;
    }
    if (cmd == "key") {
        // A key of the keyboard may have a space in its name ("Left Shift").
        std::string name = w.size() > 2 ? w[2] : "";
        for (size_t i = 3; i < w.size(); ++i) name += " " + w[i];
        if (w.size() < 3 || (w[1] != "down" && w[1] != "up")) {
            error = "usage: key down|up KEY";
            return false;
        }
        const bool down = w[1] == "down";
        // The game's keys by their own words; any other is a key of the keyboard, which
        // goes through the bindings as in a window.
        if (eng::Key k; eng::keyFromName(name, k) && k != eng::Key::Other) {
            down ? stage.keyDown(k) : stage.keyUp(k);
        } else if (eng::KeyBindings::knownName(name)) {
            stage.keyNamed(name, down);
        } else {
            error = "unknown key '" + name + "'";
            return false;
        }
        return true;
    }
    if (cmd == "pad") return padLine(w, error);
    if (cmd == "focus") {
        if (!want(2, "focus out|in|next|prev|press")) return false;
        if (w[1] == "out" || w[1] == "in") {
            stage.windowFocus(w[1] == "in");
        } else if (w[1] == "next" || w[1] == "prev") {
            launcher_.menuFocus().step(w[1] == "next" ? 1 : -1);
        } else if (w[1] == "press") {
            launcher_.menuFocus().press();
        } else {
            error = "usage: focus out|in|next|prev|press";
            return false;
        }
        return true;
    }
    if (cmd == "text") {
        // The rest of the line as it stands, spaces and all, typed into the focused field.
        if (w.size() < 2 || !stage.focused()) {
            error = w.size() < 2 ? "usage: text STRING" : "no text field has the focus";
            return false;
        }
        const size_t from = line.find_first_not_of(" \t", line.find("text") + 4);
        stage.textInput(std::string_view(line).substr(from));
        return true;
    }
    if (cmd == "dump") {
        if (!want(1, "dump")) return false;
        out_ << state(true).dump() << '\n';
        return true;
    }
    if (cmd == "shot") {
        if (!want(2, "shot FILE")) return false;
        eng::Image img;
        platform_.captureScreen(img);
        if (eng::savePng(img, w[1], error)) return true;
        error = "shot " + w[1] + ": " + error;
        return false;
    }
    if (cmd == "fake") {
        if (w.size() < 3) {
            error = "usage: fake SERVICE OUTCOME ...";
            return false;
        }
        return launcher_.context().fakes.apply(w[1], {w.begin() + 2, w.end()}, error);
    }
    if (cmd == "expect") {
        if (w.size() < 3) {
            error = "usage: expect PATH VALUE";
            return false;
        }
        std::string wanted = w[2];
        for (size_t i = 3; i < w.size(); ++i) wanted += " " + w[i];
        const eng::Json s = state(false);
        const eng::Json* got = s.find(w[1]);
        float limit = 0;
        if (w.size() == 4 && (w[2] == "<" || w[2] == ">") && toFloat(w[3], limit) && got &&
            got->type() == eng::Json::Type::Number) {
            const double v = std::stod(got->text());
            if (w[2] == "<" ? v < limit : v > limit) return true;
            error = "expected " + w[1] + " " + w[2] + " " + w[3] + ", got " + got->text();
            return false;
        }
        // "nothing" expects the field to be absent (the focus before any key moves it).
        if (!got && wanted == "nothing") return true;
        if (!got || got->text() != wanted) {
            error =
                "expected " + w[1] + " = " + wanted + ", got " + (got ? got->text() : "nothing");
            return false;
        }
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

bool HeadlessDriver::padLine(const std::vector<std::string>& w, std::string& error) {
    const char* usage = "usage: pad down|up BUTTON | pad axis left X Y | pad plug|unplug";
    float x = 0, y = 0;
    eng::PadButton b;
    if (w.size() == 2 && (w[1] == "plug" || w[1] == "unplug")) {
        w[1] == "plug" ? pad_.plug() : pad_.unplug();
    } else if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        if (!eng::padButtonNamed(w[2], b)) {
            error = "unknown pad button '" + w[2] +
                    "' (south, east, west, north, start, select, leftshoulder, "
                    "rightshoulder, dpup, dpdown, dpleft, dpright)";
            return false;
        }
        pad_.button(b, w[1] == "down");
    } else if (w.size() == 5 && w[1] == "axis" && w[2] == "left" && toFloat(w[3], x) &&
               toFloat(w[4], y) && x >= -1 && x <= 1 && y >= -1 && y <= 1) {
        pad_.leftStick(x, y);
    } else {
        error = usage;
        return false;
    }
    return true;
}

int HeadlessDriver::run(std::istream& script, const std::string& scriptName) {
    std::string line;
    // Blank and comment lines are counted too, so the number reported matches the line in the
    // script.
    for (int n = 1; std::getline(script, line); ++n) {
        std::string error;
        if (!runLine(line, error)) {
            err_ << scriptName << ":" << n << ": " << error << '\n';
            return 1;
        }
        // Checked after each successful line, so the lines after a quit, expectations included,
        // are not run and the result is 0.
        if (platform_.quitRequested()) break;
    }
    return 0;
}
