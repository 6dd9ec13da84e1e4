#include "platform/FakeRewardedVideo.h"

#include <cstdlib>

#include "engine/CompletionQueue.h"

namespace {
// The whole word has to be a number of zero or more: "12.5" passes, while "12s", "-1" and an empty
// word do not.
bool toSeconds(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && v >= 0;
}
}  // namespace

bool FakeRewardedVideo::script(const std::vector<std::string>& a, std::string& error) {
    const std::string& what = a.empty() ? std::string() : a[0];
    // Both flags go back to their defaults, so a "nofinish" or "late" does not carry over to a
    // following "ready".
    finish_ = true;
    late_ = false;
    if (what == "never" && a.size() == 1) {
        mode_ = Mode::Never;
    } else if (what == "ready" && a.size() == 1) {
        mode_ = Mode::Ready;
        watched_ = length_ = 15;
    } else if (what == "empty" && a.size() == 1) {
        mode_ = Mode::Empty;
    } else if (what == "startfail" && a.size() == 1) {
        mode_ = Mode::StartFail;
    } else if (what == "view" && (a.size() == 3 || a.size() == 4) && toSeconds(a[1], watched_) &&
               toSeconds(a[2], length_) &&
               (a.size() == 3 || a[3] == "nofinish" || a[3] == "late")) {
        mode_ = Mode::Ready;
        finish_ = a.size() == 3 || a[3] != "nofinish";
        late_ = a.size() == 4 && a[3] == "late";
    } else {
        error =
            "video outcomes: never | ready | empty | startfail | view WATCHED LENGTH "
            "[nofinish|late]";
        return false;
    }
    announce();
    return true;
}

void FakeRewardedVideo::announce() {
    if (mode_ == Mode::Never || !reports_.playable) return;
    completions_.post(alive_.bind([this] {
        if (mode_ != Mode::Never && reports_.playable) reports_.playable();
    }));
}

bool FakeRewardedVideo::start(std::string_view, RewardedVideoReports reports) {
    reports_ = std::move(reports);
    announce();
    return true;
}

bool FakeRewardedVideo::isAvailable() const {
    // "startfail" counts as available although play() then returns false; "empty" announces itself
    // as playable but is not available here.
    return mode_ == Mode::Ready || mode_ == Mode::StartFail;
}

bool FakeRewardedVideo::play(const RewardedVideoPlay& config) {
    if (mode_ != Mode::Ready) return false;
    ++plays_;
    const int r = config.request;
    const double w = watched_, l = length_;
    const bool finish = finish_, late = late_;
    completions_.post(alive_.bind([this, r, w, l, finish, late] {
        if (reports_.started) reports_.started(r);
        if (late && reports_.finished) reports_.finished(r);
        if (reports_.viewed) reports_.viewed(r, w, l);
        if (finish && !late && reports_.finished) reports_.finished(r);
    }));
    return true;
}

void FakeRewardedVideo::dump(eng::Json& out) const {
    out["fakePlays"] = plays_;
}
