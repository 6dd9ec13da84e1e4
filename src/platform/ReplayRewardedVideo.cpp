#include "platform/ReplayRewardedVideo.h"

#include <charconv>
#include <cstdlib>
#include <string>

bool ReplayRewardedVideo::start(std::string_view, RewardedVideoReports reports) {
    reports_ = std::move(reports);
    if (ready_ && reports_.playable) reports_.playable();
    return true;
}

bool ReplayRewardedVideo::play(const RewardedVideoPlay& config) {
    if (!ready_) return false;
    plays_.push_back(config.request);
    return true;
}

int ReplayRewardedVideo::request(std::string_view number) const {
    int n = 0;
    if (number.size() < 2 || number[0] != '#') return -1;
    auto [p, ec] = std::from_chars(number.data() + 1, number.data() + number.size(), n);
    if (ec != std::errc() || p != number.data() + number.size() || n < 0) return -1;
    // An earlier play's answer carries no request of this game: it is dropped as before.
    return n == 0 || size_t(n) > plays_.size() ? 0 : plays_[size_t(n - 1)];
}

bool ReplayRewardedVideo::answer(std::string_view what) {
    auto word = [&what] {
        const size_t space = what.find(' ');
        const std::string_view w = what.substr(0, space);
        what = space == std::string_view::npos ? std::string_view() : what.substr(space + 1);
        return w;
    };
    const std::string_view kind = word();
    if (kind == "playable") {
        ready_ = true;
        if (reports_.playable) reports_.playable();
        return true;
    }
    const int r = request(word());
    if (r < 0) return false;
    if (kind == "started") {
        if (reports_.started) reports_.started(r);
    } else if (kind == "finished") {
        if (reports_.finished) reports_.finished(r);
    } else if (kind == "viewed") {
        const std::string w(word()), l(word());
        if (reports_.viewed)
            reports_.viewed(r, std::strtod(w.c_str(), nullptr), std::strtod(l.c_str(), nullptr));
    } else {
        return kind == "play";
    }
    return true;
}
