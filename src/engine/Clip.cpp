/*
 * Moves a playhead over numbered frames and runs the script attached to the frame it reaches.
 * Every move goes through enter, which poses the frame and counts a generation. A goto then runs
 * the script itself, while advance only reports that one is due and leaves it to runEnteredScript.
 */
#include "engine/Clip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Stage.h"

namespace eng {

// Frames count from 1, so the scripts get one extra slot and index 0 stays empty.
Clip::Clip(int totalFrames) : totalFrames_(std::max(1, totalFrames)), scripts_(totalFrames_ + 1) {}

Clip::~Clip() {
    Stage::clipDestroyed(this);
}

void Clip::addLabel(std::string label, int frame) {
    // Keeps the labels sorted, which lets currentLabel stop early: with labels at 1 and 5, frame 4
    // yields the first.
    auto at = std::upper_bound(labels_.begin(), labels_.end(), frame,
                               [](int f, const auto& l) { return f < l.second; });
    labels_.insert(at, {std::move(label), frame});
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames_) {
        std::fprintf(stderr, "clip '%s': no frame %d for a script\n", name.c_str(), frame);
        std::abort();
    }
    scripts_[frame] = std::move(script);
}

std::string_view Clip::currentLabel() const {
    std::string_view found;
    for (const auto& [label, f] : labels_) {
        if (f > frame_) break;
        found = label;
    }
    return found;
}

int Clip::frameOfLabel(std::string_view label) const {
    for (const auto& [l, f] : labels_)
        if (l == label) return f;
    return 0;
}

std::string_view Clip::labelOfFrame(int frame) const {
    for (const auto& [l, f] : labels_)
        if (f == frame) return l;
    return {};
}

int Clip::labelOrDie(std::string_view label) const {
    const int f = frameOfLabel(label);
    if (f == 0) {
        // A missing label is an art mistake: fail loudly where it happens.
        std::fprintf(stderr, "clip '%s': no label '%.*s'\n", name.c_str(), int(label.size()),
                     label.data());
        std::abort();
    }
    return f;
}

void Clip::enter(int frame) {
    frame_ = std::clamp(frame, 1, totalFrames_);
    ++generation_;
    showFrame(frame_);
}

void Clip::gotoAndPlay(int frame) {
    // Set before the script runs, so a stop() inside the script holds.
    playing_ = true;
    enter(frame);
    if (scripts_[frame_]) scripts_[frame_]();
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    enter(frame);
    if (scripts_[frame_]) scripts_[frame_]();
}

bool Clip::advance() {
    if (!playing_ || totalFrames_ == 1) return false;
    enter(frame_ == totalFrames_ ? 1 : frame_ + 1);
    return bool(scripts_[frame_]);
}

void Clip::runEnteredScript(unsigned generation) {
    // A goto after the advance has raised the count and already run its own frame's script, so the
    // stale call does nothing.
    if (generation == generation_ && scripts_[frame_]) scripts_[frame_]();
}

}  // namespace eng
