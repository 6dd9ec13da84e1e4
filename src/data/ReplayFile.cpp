#include "data/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/Random.h"
#include "engine/StageInput.h"

namespace {

constexpr size_t kMostEvents = 2'000'000;
constexpr long long kMostTicks = 60LL * 60 * 60 * 24;  // a day of play at 60 a second

std::string number(double v) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", v);
    return std::string(buf, size_t(n));
}

bool toLong(std::string_view s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool toDouble(std::string_view s, double& v) {
    if (s.empty() || s.size() > 39) return false;
    char buf[40];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    v = std::strtod(buf, &end);
    return end == buf + s.size() && std::isfinite(v);
}

bool inRange(std::string_view s, long long lo, long long hi, long long& v) {
    return toLong(s, v) && v >= lo && v <= hi;
}

// "video playable", "video play #N", "video started #N", "video viewed #N W L",
// "video finished #N": N counts the game's own plays from 1, 0 for an earlier one.
bool validVideo(std::string_view what) {
    std::vector<std::string_view> w;
    for (size_t i = 0; i < what.size();) {
        const size_t end = std::min(what.find(' ', i), what.size());
        if (end == i) return false;
        w.push_back(what.substr(i, end - i));
        i = end + 1;
        if (end + 1 == what.size()) return false;
    }
    if (w.size() < 2 || w[0] != "video") return false;
    if (w[1] == "playable") return w.size() == 2;
    long long n = 0;
    if (w.size() < 3 || w[2].size() < 2 || w[2][0] != '#' ||
        !inRange(w[2].substr(1), 0, 1'000'000, n))
        return false;
    if (w[1] == "play" || w[1] == "started" || w[1] == "finished") return w.size() == 3;
    double watched = 0, length = 0;
    return w[1] == "viewed" && w.size() == 5 && toDouble(w[3], watched) && toDouble(w[4], length);
}

}  // namespace

int ReplayFile::clockPeriod(int fps) {
    return fps > 0 ? int(fps / std::gcd(1'000'000'000LL, (long long)fps)) : 1;
}

bool ReplayFile::better(int game, double a, double b) {
    return game == 2 ? a < b : a > b;
}

std::string ReplayFile::text() const {
    std::string s;
    s.reserve(512 + random.size() + events.size() * 24);
    s += kMagic;
    s += "\nbuild " + build;
    s += "\ngame " + std::to_string(game);
    s += "\nslot " + std::to_string(slot);
    s += "\nbattery " + std::to_string(battery);
    s += "\nbest " + number(best);
    s += "\nrecorded " + std::to_string(recordedAt);
    s += "\nfps " + std::to_string(fps);
    s += "\nphase " + std::to_string(phase);
    s += startInTick ? "\nstart in" : "\nstart between";
    s += touchCapable ? "\ntouch 1" : "\ntouch 0";
    s += videoReady ? "\nvideo 1" : "\nvideo 0";
    s += "\nmission " + std::to_string(missionMeter);
    s += "\nrandom " + random;
    for (const Event& e : events) {
        s += "\nat " + std::to_string(e.tick);
        s += e.inTick ? " in " : " ";
        s += e.what;
    }
    s += "\nend " + std::to_string(endTick) + " " + number(score) + " " +
         std::to_string(endBattery) + "\n";
    return s;
}

bool ReplayFile::parse(std::string_view text, ReplayFile& out, std::string& error) {
    out = ReplayFile{};
    size_t pos = 0;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        const size_t end = std::min(text.find('\n', pos), text.size());
        line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        return true;
    };
    // The header: each key once, in this order.
    const std::string_view keys[] = {"build",    "game",    "slot",  "battery", "best",
                                     "recorded", "fps",     "phase", "start",   "touch",
                                     "video",    "mission", "random"};
    std::string_view line;
    if (!nextLine(line) || line != kMagic) {
        lineNo = 1;
        return fail("not a replay of this game (no '" + std::string(kMagic) + "')");
    }
    for (std::string_view key : keys) {
        if (!nextLine(line)) return fail("the file ends before '" + std::string(key) + "'");
        if (line.substr(0, key.size()) != key || line.size() <= key.size() + 1 ||
            line[key.size()] != ' ')
            return fail("'" + std::string(key) + " ...' expected");
        const std::string_view v = line.substr(key.size() + 1);
        long long n = 0;
        bool ok = true;
        if (key == "build") {
            out.build = v;
        } else if (key == "game") {
            ok = inRange(v, 0, 3, n);
            out.game = int(n);
        } else if (key == "slot") {
            ok = inRange(v, 0, 99, n);
            out.slot = int(n);
        } else if (key == "battery") {
            ok = inRange(v, 0, 1'000'000'000'000LL, out.battery);
        } else if (key == "best") {
            ok = toDouble(v, out.best);
        } else if (key == "recorded") {
            ok = inRange(v, 0, 1LL << 40, out.recordedAt);
        } else if (key == "fps") {
            ok = inRange(v, 1, 1000, n);
            out.fps = int(n);
        } else if (key == "phase") {
            ok = inRange(v, 0, 999, n);
            out.phase = int(n);
        } else if (key == "start") {
            ok = v == "in" || v == "between";
            out.startInTick = v == "in";
        } else if (key == "mission") {
            ok = inRange(v, 0, 1'000'000'000, n);
            out.missionMeter = int(n);
        } else if (key == "touch" || key == "video") {
            ok = v == "0" || v == "1";
            (key == "touch" ? out.touchCapable : out.videoReady) = v == "1";
        } else {
            eng::Random check(0);
            ok = check.setState(v);
            out.random = v;
        }
        if (!ok) return fail("bad value of '" + std::string(key) + "'");
    }
    if (out.phase >= clockPeriod(out.fps)) return fail("bad value of 'phase'");
    while (nextLine(line)) {
        if (line.substr(0, 4) == "end ") {
            const std::string_view v = line.substr(4);
            const size_t space = v.find(' '), second = v.find(' ', space + 1);
            if (second == std::string_view::npos ||
                !inRange(v.substr(0, space), 0, kMostTicks, out.endTick) ||
                !toDouble(v.substr(space + 1, second - space - 1), out.score) ||
                !inRange(v.substr(second + 1), 0, 1'000'000'000'000LL, out.endBattery))
                return fail("bad end");
            if (!out.events.empty() && out.events.back().tick > out.endTick)
                return fail("an input after the end");
            if (pos < text.size() && text.find_first_not_of('\n', pos) != std::string_view::npos)
                return fail("more after the end");
            return true;
        }
        if (line.substr(0, 3) != "at " || out.events.size() >= kMostEvents)
            return fail(out.events.size() >= kMostEvents ? "too many inputs"
                                                         : "'at TICK ...' expected");
        std::string_view rest = line.substr(3);
        const size_t space = rest.find(' ');
        Event e;
        if (space == std::string_view::npos ||
            !inRange(rest.substr(0, space), 0, kMostTicks, e.tick))
            return fail("bad tick");
        if (!out.events.empty() && e.tick < out.events.back().tick)
            return fail("ticks out of order");
        rest = rest.substr(space + 1);
        if (rest.substr(0, 3) == "in ") {
            e.inTick = true;
            rest = rest.substr(3);
        }
        if (rest.substr(0, 6) == "video ") {
            if (!validVideo(rest)) return fail("bad video answer '" + std::string(rest) + "'");
        } else {
            eng::StageInput input;
            std::string why;
            if (!eng::parseStageInput(rest, input, why)) return fail(why);
        }
        e.what = rest;
        out.events.push_back(std::move(e));
    }
    return fail("the file ends without its 'end'");
}
