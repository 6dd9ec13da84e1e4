#include "engine/web/AdaptiveWidth.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int kSteps[] = {AdaptiveWidth::kMost, 900, 720, AdaptiveWidth::kLeast};
// A frame's work may take this share of the time between frames; the browser needs the
// rest to show it.
constexpr double kBudgetShare = 0.75;
// A step up is taken when the larger width's frames would take at most this share of the
// budget, for this many seconds in a row: no stepping back and forth at the border.
constexpr double kRoomShare = 0.7;
constexpr int kRoomyWindows = 2;
constexpr double kWindowMs = 1000;
// The first frames build the screens, the glyphs and the sounds: they say nothing of play.
constexpr double kWarmUpMs = 1000;
constexpr size_t kFewestFrames = 10;

}  // namespace

AdaptiveWidth::AdaptiveWidth(double frameMs) : budgetMs_(frameMs * kBudgetShare) {
    work_.reserve(256);
}

void AdaptiveWidth::fix(int pixels) {
    fixed_ = pixels;
}

void AdaptiveWidth::setScreen(int pixels) {
    screen_ = std::clamp(pixels, 1, kMost);
}

int AdaptiveWidth::width() const {
    return fixed() ? fixed_ : widthAt(step_);
}

int AdaptiveWidth::widthAt(int step) const {
    // The screen's own width, then the steps below it; the least stays.
    int w = screen_;
    for (int i = 0, below = 0; i < int(std::size(kSteps)) && below < step; ++i)
        if (kSteps[i] < screen_) {
            w = kSteps[i];
            ++below;
        }
    return w;
}

void AdaptiveWidth::frameDone(double nowMs, double workMs) {
    if (fixed()) return;
    if (firstFrame_ < 0) firstFrame_ = nowMs;
    if (nowMs - firstFrame_ < kWarmUpMs) return;
    if (windowStart_ < 0) windowStart_ = nowMs;
    work_.push_back(workMs);
    if (nowMs - windowStart_ >= kWindowMs && work_.size() >= kFewestFrames) {
        judge();
        work_.clear();
        windowStart_ = nowMs;
    }
}

void AdaptiveWidth::judge() {
    // The slowest tenth of the frames decides: those are the ones that miss.
    const auto slow = work_.begin() + long(work_.size() * 9 / 10);
    std::nth_element(work_.begin(), slow, work_.end());
    const double ms = *slow;
    const int w = width();
    if (ms > budgetMs_) {
        roomyWindows_ = 0;
        if (widthAt(step_ + 1) < w) ++step_;
        return;
    }
    if (step_ == 0) return;
    const double up = double(widthAt(step_ - 1)) / w;
    // The drawing grows with the pixels, the width's square.
    if (ms * up * up <= budgetMs_ * kRoomShare) {
        if (++roomyWindows_ >= kRoomyWindows) {
            --step_;
            roomyWindows_ = 0;
        }
    } else {
        roomyWindows_ = 0;
    }
}

}  // namespace eng
