#include "data/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>

#include "data/ReplayStore.h"
#include "engine/Random.h"
#include "engine/Stage.h"

ReplayRecorder::ReplayRecorder(eng::Stage& stage, eng::Random& random, ReplayStore& store,
                               std::string build)
    : stage_(stage), random_(random), store_(store), build_(std::move(build)) {}

ReplayRecorder::~ReplayRecorder() {
    stage_.onInput.remove(inputListener_);
}

void ReplayRecorder::gameStarted(const Start& s) {
    file_ = ReplayFile{};
    file_.build = build_;
    file_.game = s.game;
    file_.slot = s.slot;
    file_.battery = s.battery;
    file_.best = s.best;
    file_.recordedAt = s.recordedAt;
    file_.videoReady = s.videoReady;
    file_.fps = stage_.fps();
    file_.phase = int(stage_.tickCount() % unsigned(ReplayFile::clockPeriod(stage_.fps())));
    file_.startInTick = stage_.ticking();
    file_.touchCapable = stage_.touchCapable;
    file_.random = random_.state();
    file_.events.reserve(1024);
    plays_.clear();
    startTick_ = stage_.tickCount();
    recording_ = true;
    if (inputListener_ < 0)
        inputListener_ = stage_.onInput.add([this](const eng::StageInput& in) { input(in); });
}

void ReplayRecorder::input(const eng::StageInput& in) {
    if (recording_) add(eng::formatStageInput(in));
}

void ReplayRecorder::add(std::string what) {
    file_.events.push_back(ReplayFile::Event{(long long)(stage_.tickCount() - startTick_),
                                             stage_.ticking(), std::move(what)});
}

void ReplayRecorder::videoAnswer(std::string_view kind, int request, double watched,
                                 double length) {
    if (!recording_) return;
    if (kind == "playable") {
        add("video playable");
        return;
    }
    if (kind == "play") plays_.push_back(request);
    // Requests count from the game's first play: another start numbers them anew.
    const auto it = std::find(plays_.begin(), plays_.end(), request);
    const long long n = it == plays_.end() ? 0 : (it - plays_.begin()) + 1;
    std::string what = "video " + std::string(kind) + " #" + std::to_string(n);
    if (kind == "viewed") {
        char buf[80];
        std::snprintf(buf, sizeof buf, " %.17g %.17g", watched, length);
        what += buf;
    }
    add(std::move(what));
}

void ReplayRecorder::gameEnded(double score, long long battery) {
    if (!recording_) return;
    recording_ = false;
    file_.endTick = (long long)(stage_.tickCount() - startTick_);
    file_.score = score;
    file_.endBattery = battery;
    store_.save(file_);
    file_.events.clear();
}
