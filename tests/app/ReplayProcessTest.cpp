// Kept games played again by the real binary: a game recorded from a script in a data
// folder of its own, then each kept file through --replay, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ReplayFile.h"
#include "data/ReplayStore.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int code = -1;
    std::string output;  // standard output and error together
};

// The paths are our own temporary ones, so the command line needs no more quoting.
Outcome run(const std::string& commandLine) {
    Outcome o;
    const std::string command = commandLine + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) o.output.append(buf, n);
    const int status = pclose(p);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

Outcome zorvane(const std::string& args) {
    return run(std::string(ZV_EXE) + " " + args);
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Key presses a tick apart from each other, as a player of that game makes them.
std::string presses(const std::vector<std::string>& keys, int gap) {
    std::string s;
    for (const std::string& k : keys)
        s += "key down " + k + "\nkey up " + k + "\ntick " + std::to_string(gap) + "\n";
    return s;
}

std::vector<std::string> alternate(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(i % 2 ? "right" : "left");
    return keys;
}

const std::string kGuideOk = "tick 60\nkey down back\nkey up back\ntick 200\n";

// A first start to the lobby (English, both consents, the local sign-in), START on slot 1
// and the guide's OK: a run of a signed-in player, whose runner's mission comes on a wall
// at 200 m.
const std::string kFromTheLobby =
    "tick 148\nmouse down 362 411\nmouse up 362 411\ntick 10\nmouse down 100 580\n"
    "mouse up 100 580\nmouse down 100 760\nmouse up 100 760\ntick 70\nexpect nmView Lobby\n"
    "touch down 1 367 1139\ntouch up 1 367 "
    "1139\ntick 30\n"
    "expect popupConfirm.title DO NOT EAT\ntouch down 1 362 804\ntouch up 1 362 804\n"
    "expect nmView Ingame\nexpect Ingame.missionMeter 200\n";

struct Case {
    const char* name;
    const char* options;
    std::string script;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"plain runner", "--dev-run --slot 1",
         "tick 8\nkey down right\ntick 20\nkey up right\ntick 1200\n"},
        {"gauge runner (shield)", "--dev-run --slot 9",
         "tick 8\nkey down left\ntick 12\nkey up left\ntick 40\n" + presses({"up"}, 30) +
             "tick 1200\n"},
        {"rush runner", "--dev-run --slot 3", "tick 8\ntick 1300\n"},
        {"a run from the lobby with a mission", "--seed 3",
         kFromTheLobby + "tick 8\nkey down right\ntick 20\nkey up right\ntick 1500\n"},
        {"warp runner", "--dev-run --slot 12",
         "tick 108\n" + presses({"up", "up", "up"}, 50) + "tick 1500\n"},
        {"paid continue", "--dev-run --slot 1",
         "tick 408\nexpect Ingame.popupContinue.btnContinue.live true\n"
         "touch down 1 361 694\ntouch up 1 361 694\ntick 1500\n"},
        {"video continue", "--dev-run --slot 1",
         "fake video ready\ntick 408\nexpect Ingame.popupContinue.btnAd.live true\n"
         "touch down 1 361 790\ntouch up 1 361 790\ntick 1500\n"},
        {"long jump", "--dev-mini 1",
         kGuideOk + presses(alternate(40), 7) + presses({"up"}, 3) + "tick 600\n"},
        {"hurdle race", "--dev-mini 2", kGuideOk + presses(alternate(400), 5) + "tick 600\n"},
        {"jump rope", "--dev-mini 3",
         kGuideOk + presses(std::vector<std::string>(40, "up"), 23) + "tick 600\n"},
    };
    return c;
}

}  // namespace

TEST(ReplayProcess, EveryKindOfGameReplaysToTheSameEnd) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::ofstream(dir / "script.zvs") << c.script << "dump\n";
        const Outcome recorded = zorvane(std::string("--headless ") + c.options + " --data-dir " +
                                         dir.path + " --script " + (dir / "script.zvs").string());
        ASSERT_EQ(recorded.code, 0) << recorded.output;
        const auto kept = ReplayStore::readIndex((dir / "replays").string());
        ASSERT_FALSE(kept.empty()) << "no game was kept";
        for (const ReplayStore::Entry& e : kept) {
            SCOPED_TRACE(e.file);
            ReplayFile file;
            std::string error;
            ASSERT_TRUE(ReplayFile::parse(readFile(dir / "replays" / e.file), file, error))
                << error;
            EXPECT_EQ(file.score, e.score);
            const Outcome played =
                zorvane("--headless --replay " + (dir / "replays" / e.file).string());
            EXPECT_EQ(played.code, 0) << played.output;
            char score[96];
            if (file.game == 0)
                std::snprintf(score, sizeof score, "%lld m and %lld battery at tick %lld",
                              (long long)file.score, file.endBattery, file.endTick);
            else
                std::snprintf(score, sizeof score, "score %g and %lld battery at tick %lld",
                              file.score, file.endBattery, file.endTick);
            EXPECT_NE(played.output.find(std::string("the same end: ") + score), std::string::npos)
                << played.output;
        }
    }
}

// The replay kept of a developer run of 900 ticks played in the folder.
static std::string keptDevRun(const TempDir& dir) {
    std::ofstream(dir / "script.zvs") << "tick 900\n";
    const Outcome run = zorvane("--headless --dev-run --data-dir " + dir.path + " --script " +
                                (dir / "script.zvs").string());
    EXPECT_EQ(run.code, 0) << run.output;
    return readFile(dir / "replays" / "replay-1.zvr");
}

TEST(ReplayProcess, AReplayOfAnotherBuildOrNoReplayIsRefusedWithItsReason) {
    TempDir dir;
    const std::string good = keptDevRun(dir);
    ASSERT_FALSE(good.empty());
    const size_t build = good.find("\nbuild ") + 7;
    const size_t buildEnd = good.find('\n', build);
    struct Bad {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Bad bad[] = {
        {"another build", good.substr(0, build) + "0.9.1-abc" + good.substr(buildEnd),
         "recorded by another build of the game (0.9.1-abc"},
        {"no replay at all", "tick 10\ndump\n", "not a replay of this game"},
        {"cut short", good.substr(0, good.size() / 2), "not a replay this game can play"},
        {"an unknown input",
         [&] {
             std::string t = good;
             t.insert(t.find('\n', t.find("\nrandom ") + 1), "\nat 0 key down jump");
             return t;
         }(),
         "bad input 'key down jump'"},
        {"a damaged random state",
         [&] {
             std::string t = good;
             t.replace(t.find("\nrandom ") + 8, 3, "xyz");
             return t;
         }(),
         "bad value of 'random'"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        std::ofstream(dir / "bad.zvr", std::ios::binary) << b.text;
        const Outcome o = zorvane("--headless --replay " + (dir / "bad.zvr").string());
        EXPECT_EQ(o.code, 2) << o.output;
        EXPECT_NE(o.output.find(b.reason), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("reached the same end"), std::string::npos) << o.output;
    }
}

TEST(ReplayProcess, AGameThatEndsElsewhereSaysSoInsteadOfPassing) {
    TempDir dir;
    std::string text = keptDevRun(dir);
    // Ends this build does not reach, as if they were another build's: a hundred metres on,
    // or ten battery more picked up on the way.
    const size_t end = text.rfind("\nend ");
    const size_t score = text.find(' ', end + 5) + 1, battery = text.find(' ', score) + 1;
    const struct {
        const char* name;
        std::string text;
    } changed[] = {
        {"metres", text.substr(0, score) + std::to_string(std::stoll(text.substr(score)) + 100) +
                       text.substr(battery - 1)},
        {"battery",
         text.substr(0, battery) + std::to_string(std::stoll(text.substr(battery)) + 10) + "\n"},
    };
    for (const auto& c : changed) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "changed.zvr", std::ios::binary) << c.text;
        const Outcome o = zorvane("--headless --replay " + (dir / "changed.zvr").string());
        EXPECT_EQ(o.code, 1) << o.output;
        EXPECT_NE(o.output.find("plays the replay differently"), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("reached the same end"), std::string::npos) << o.output;
    }
}

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A short game kept in dir: the long jump with a jump before the first step.
std::filesystem::path shortGame(const TempDir& dir) {
    std::ofstream(dir / "script.zvs") << kGuideOk << "key down up\nkey up up\ntick 300\n";
    zorvane("--headless --dev-mini 1 --data-dir " + dir.path + " --script " +
            (dir / "script.zvs").string());
    return dir / "replays" / "replay-1.zvr";
}

}  // namespace

TEST(ReplayProcess, AnExportedVideoHasAFrameForEveryTickOfTheGameAndItsSound) {
    if (!onPath("ffmpeg") || !onPath("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed (make video installs it)";
    TempDir dir;
    const auto replay = shortGame(dir);
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(readFile(replay), file, error)) << error;
    const std::string video = (dir / "long jump.webm").string();
    const Outcome made = zorvane("--export-video '" + video + "' --replay " + replay.string());
    ASSERT_EQ(made.code, 0) << made.output;
    const Outcome probe =
        run("ffprobe -v error -count_frames -show_entries "
            "stream=codec_type,nb_read_frames,r_frame_rate:format=duration -of "
            "default=noprint_wrappers=1 '" +
            video + "'");
    ASSERT_EQ(probe.code, 0) << probe.output;
    const std::string& p = probe.output;
    EXPECT_NE(p.find("codec_type=video\nr_frame_rate=60/1\nnb_read_frames=" +
                     std::to_string(file.endTick) + "\n"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("codec_type=audio"), std::string::npos) << p;
    const double duration = std::stod(p.substr(p.find("duration=") + 9));
    EXPECT_NEAR(duration, double(file.endTick) / 60, 1.0 / 60) << p;
}

TEST(ReplayProcess, AnExportWithoutFfmpegSaysHowToInstallIt) {
    TempDir dir;
    const auto replay = shortGame(dir);
    const Outcome bare = run("PATH=" + dir.path + " " + ZV_EXE + " --export-video " +
                             (dir / "out.webm").string() + " --replay " + replay.string());
    EXPECT_EQ(bare.code, 2) << bare.output;
    EXPECT_NE(bare.output.find("ffmpeg is not installed (the Debian package ffmpeg)"),
              std::string::npos)
        << bare.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.webm"));
}
