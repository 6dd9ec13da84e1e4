#include "shell/ReplayPlayer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Stage.h"
#include "platform/ReplayRewardedVideo.h"
#include "shell/GameShell.h"

namespace {

constexpr std::streamoff kLargestFile = 256LL << 20;

std::string scoreText(int game, double score) {
    char buf[64];
    if (game == 0)
        std::snprintf(buf, sizeof buf, "%lld m", (long long)score);
    else
        std::snprintf(buf, sizeof buf, "score %g", score);
    return buf;
}

}  // namespace

bool ReplayPlayer::load(const std::string& path, const std::string& build, ReplayFile& out,
                        std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile) {
        error = path + ": not a replay (too large)";
        return false;
    }
    in.seekg(0);
    std::string text(size_t(size), '\0');
    if (!in.read(text.data(), size)) {
        error = "cannot read the replay " + path;
        return false;
    }
    std::string why;
    if (!ReplayFile::parse(text, out, why)) {
        error = path + ": not a replay this game can play (" + why + ")";
        return false;
    }
    if (out.build != build) {
        error = path + ": recorded by another build of the game (" + out.build + ", this is " +
                build + "), which may not play it the same; not played";
        return false;
    }
    return true;
}

ReplayPlayer::ReplayPlayer(GameShell& shell, ReplayFile file)
    : shell_(shell), file_(std::move(file)) {}

ReplayPlayer::~ReplayPlayer() {
    shell_.platform().stage().onTickEnd.remove(tickListener_);
}

void ReplayPlayer::begin(std::function<void()> startGame) {
    startGame_ = std::move(startGame);
    waiting_ = true;
    eng::Stage& stage = shell_.platform().stage();
    stage.touchCapable = file_.touchCapable;
    tickListener_ = stage.onTickEnd.add([this] { tickEnd(); });
}

void ReplayPlayer::tickEnd() {
    if (waiting_ && !startWhenDue()) return;
    if (started_ && !finished_) giveDue();
}

bool ReplayPlayer::startWhenDue() {
    eng::Stage& stage = shell_.platform().stage();
    const unsigned period = unsigned(ReplayFile::clockPeriod(file_.fps));
    // A start within a tick is given to that tick's completions, one before it.
    const unsigned long long at = stage.tickCount() + (file_.startInTick ? 1 : 0);
    if (at % period != unsigned(file_.phase)) return false;
    waiting_ = false;
    Info_UserData& user = shell_.infoUserData();
    user.Battery = file_.battery;
    if (file_.game == 0)
        user.Score_0 = (long long)file_.best;
    else
        (file_.game == 1   ? user.Score_1
         : file_.game == 2 ? user.Score_2
                           : user.Score_3) = file_.best;
    video_ = std::make_unique<ReplayRewardedVideo>(file_.videoReady);
    shell_.infoVungle().useService(*video_);
    if (file_.startInTick) {
        stage.completions().post([this] { startGame_(); });
        return true;
    }
    startGame_();
    if (!started_) finish(false, "the game did not start");
    return true;
}

void ReplayPlayer::giveDue() {
    eng::Stage& stage = shell_.platform().stage();
    const long long tick = (long long)(stage.tickCount() - startTick_);
    // Inputs between this tick and the next, then the answers within the next.
    while (next_ < file_.events.size() && !finished_) {
        const ReplayFile::Event& e = file_.events[next_];
        if (e.inTick ? e.tick > tick + 1 : e.tick > tick) break;
        if (e.inTick && e.tick == tick + 1) {
            stage.completions().post([this, e] { deliver(e); });
        } else {
            deliver(e);
        }
        ++next_;
    }
    if (!finished_ && tick > file_.endTick)
        finish(false, "this build plays the replay differently: it did not end at tick " +
                          std::to_string(file_.endTick) + " with " +
                          scoreText(file_.game, file_.score));
}

void ReplayPlayer::deliver(const ReplayFile::Event& e) {
    if (finished_) return;
    if (e.what.rfind("video ", 0) == 0) {
        video_->answer(std::string_view(e.what).substr(6));
        return;
    }
    eng::StageInput in;
    std::string error;
    if (eng::parseStageInput(e.what, in, error)) shell_.platform().stage().replay(in);
}

void ReplayPlayer::gameStarted() {
    if (started_) return;
    started_ = true;
    eng::Stage& stage = shell_.platform().stage();
    startTick_ = stage.tickCount();
    shell_.random().setState(file_.random);
}

void ReplayPlayer::gameEnded(double score, long long battery) {
    if (!started_ || finished_) return;
    const long long tick = (long long)(shell_.platform().stage().tickCount() - startTick_);
    auto end = [this](long long t, double s, long long b) {
        return scoreText(file_.game, s) + " and " + std::to_string(b) + " battery at tick " +
               std::to_string(t);
    };
    if (tick == file_.endTick && score == file_.score && battery == file_.endBattery)
        finish(true, "the replay reached the same end: " + end(tick, score, battery));
    else
        finish(false, "this build plays the replay differently: it ended with " +
                          end(tick, score, battery) + ", recorded with " +
                          end(file_.endTick, file_.score, file_.endBattery));
}

void ReplayPlayer::finish(bool same, const std::string& message) {
    if (finished_) return;
    finished_ = true;
    if (ended) ended(same, message);
}
