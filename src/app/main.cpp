// Zorvane: command line, settings, backend choice, and the shell on the stage.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "BuildStamp.h"
#include "app/HeadlessDriver.h"
#include "app/QuitOnSignal.h"
#include "app/VideoExport.h"
#include "core/Roster.h"
#include "core/Settings.h"
#include "engine/Timer.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPaths.h"
#include "engine/sdl/SdlSupport.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/WebGetCurl.h"
#include "shell/Launcher_Controller.h"
#include "shell/ReplayPlayer.h"

namespace {

const char* kUsage =
    "usage: zorvane [options]\n"
    "  --headless          run without a window (needs --script)\n"
    "  --script FILE       headless script to play; - reads standard input\n"
    "  --seed N            fix the random numbers\n"
    "  --data-dir DIR      keep the player's data in DIR\n"
    "  --settings FILE     settings that override the shipped ones\n"
    "  --dev-run           start a run at once (developer option)\n"
    "  --slot N            character slot of the developer run (default 1)\n"
    "  --autopilot         the developer run steers itself\n"
    "  --dev-mini N        start sports game N (1 to 3) at once; with --autopilot its bot plays\n"
    "  --replay FILE       play a kept game again (data/replays/), in the window or headless\n"
    "  --export-video OUT.webm  with --replay: render the game into a video through ffmpeg\n";

struct Options {
    bool headless = false;
    std::string script, dataDir, settingsFile, replay, video;
    // Any negative seed means none was given; parse refuses negative numbers, so -1 cannot come
    // from the command line.
    long long seed = -1;
    bool devRun = false;
    bool autopilot = false;
    int slot = 1;
    int devMini = 0;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev-run") {
            o.devRun = true;
        } else if (a == "--autopilot") {
            o.autopilot = o.devRun = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--export-video") {
            if (!value(o.video)) return false;
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--dev-mini") {
            if (!value(v)) return false;
            if (v.size() != 1 || v[0] < '1' || v[0] > '3') {
                error = "--dev-mini needs 1, 2 or 3, got '" + v + "'";
                return false;
            }
            o.devMini = v[0] - '0';
            o.devRun = true;
        } else if (a == "--seed" || a == "--slot") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (!end || *end || v.empty() || n < 0) {
                error = a + " needs a whole number, got '" + v + "'";
                return false;
            }
            if (a == "--seed")
                o.seed = n;
            else
                o.slot = int(std::min(n, 99LL));
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.headless && o.script.empty() && o.replay.empty())
        error = "--headless needs --script FILE (or - for stdin) or --replay FILE";
    if (!o.video.empty() && (o.replay.empty() || !o.script.empty()))
        error = "--export-video needs --replay FILE (and no script)";
    if (!o.replay.empty() && (o.devRun || o.devMini))
        error = "--replay plays the kept game alone: no --dev-run, --dev-mini or --autopilot";
    if (o.slot >= kRosterSize) error = "--slot must be 0 to 12";
    return error.empty();
}

// A headless run without --data-dir plays on a fresh folder of its own, removed at the
// end, so that scripts and bots never touch the player's data.
class TemporaryDataDir {
  public:
    TemporaryDataDir() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string. On
        // failure path_ stays empty, which main tests before it goes on.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zorvane-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryDataDir() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing,
        // which matters in a destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string resourceDir() {
    std::error_code ec;
    // If the link cannot be read, the resources are looked for under the working directory instead
    // of beside the executable.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : exe.parent_path()) / "Resource";
}

// A replay without a script plays to its end, or to where it should have ended.
int runReplay(const ReplayFile& replay, eng::HeadlessPlatform& platform, const bool& ended,
              const bool& same) {
    const long long limit = replay.endTick + 60LL * 60;
    for (long long i = 0; i < limit && !ended && !platform.quitRequested(); ++i) platform.tick();
    if (!ended) std::cerr << "zorvane: the replay did not start\n";
    return ended && same ? 0 : 1;
}

// The game played again, each of its ticks a frame of the video.
int exportVideo(const std::string& out, const std::string& resources, const ReplayFile& replay,
                eng::HeadlessPlatform& platform, const Launcher_Controller& launcher,
                const bool& ended, const bool& same) {
    VideoExport video(platform, resources + "/sound", out);
    std::string error;
    if (!video.open(error)) {
        std::cerr << "zorvane: " << error << '\n';
        return 2;
    }
    const ReplayPlayer& player = *launcher.replayPlayer();
    const long long limit = replay.endTick + 60LL * 60;
    for (long long i = 0; i < limit && !ended && !platform.quitRequested(); ++i) {
        platform.tick();
        if (player.playing() && !video.frame(error)) break;
    }
    if (error.empty() && ended && same) video.finish(error);
    if (!error.empty()) {
        std::cerr << "zorvane: " << out << ": " << error << '\n';
        return 1;
    }
    if (!ended || !same) return 1;
    std::cout << "zorvane: wrote " << out << ": " << video.frames() << " frames at "
              << platform.stage().fps() << " a second\n";
    return 0;
}

int runHeadless(const Options& o, AppContext& ctx, eng::HeadlessPlatform& platform) {
    quitOnSignal(platform);
    bool ended = false, same = false;
    ctx.replayEnded = [&](bool s, const std::string& message) {
        ended = true;
        same = s;
        (s ? std::cout : std::cerr) << "zorvane: " << message << std::endl;
    };
    Launcher_Controller launcher(ctx);
    platform.stage().addChild(launcher);
    launcher.ApplicationInit();
    if (ctx.replay && !o.video.empty())
        return exportVideo(o.video, ctx.resourceDir, *ctx.replay, platform, launcher, ended, same);
    if (ctx.replay && o.script.empty()) return runReplay(*ctx.replay, platform, ended, same);
    HeadlessDriver driver(platform, launcher, std::cout, std::cerr);
    if (o.script == "-") return driver.run(std::cin, "stdin");
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "cannot read script " << o.script << '\n';
        return 1;
    }
    return driver.run(in, o.script);
}

}  // namespace

int main(int argc, char** argv) {
    catchQuitSignals();
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "zorvane: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const std::string resources = resourceDir();
    Settings settings;
    ReplayFile replay;
    if (!o.replay.empty()) {
        if (!ReplayPlayer::load(o.replay, kBuildStamp, replay, error)) {
            std::fprintf(stderr, "zorvane: %s\n", error.c_str());
            return 2;
        }
        o.devRun = true;
        o.slot = replay.slot;
        o.devMini = replay.game;
    }
    std::unique_ptr<TemporaryDataDir> scratch;
    // A game played again changes no one's balance: it plays on a folder of its own.
    if ((o.headless || !o.replay.empty()) && o.dataDir.empty()) {
        scratch = std::make_unique<TemporaryDataDir>();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "zorvane: cannot create a temporary data folder\n");
            return 2;
        }
    }
    const std::string dataDir = !o.dataDir.empty() ? o.dataDir
                                : scratch          ? scratch->path()
                                                   : eng::preferencePath("Zorvane", "Zorvane");
    std::error_code dirError;
    std::filesystem::create_directories(dataDir, dirError);
    if (!settings.loadFile(resources + "/settings.ini", false, error) ||
        !settings.loadFile(dataDir + "/settings.ini", false, error) ||
        (!o.settingsFile.empty() && !settings.loadFile(o.settingsFile, true, error))) {
        std::fprintf(stderr, "zorvane: %s\n", error.c_str());
        return 2;
    }
    const int fps = settings.getInt("fps", 60);
    if (!o.replay.empty() && replay.fps != fps) {
        std::fprintf(stderr,
                     "zorvane: %s was recorded at %d ticks a second, the settings give %d\n",
                     o.replay.c_str(), replay.fps, fps);
        return 2;
    }
    eng::Random random(o.seed >= 0 ? uint64_t(o.seed) : uint64_t(std::time(nullptr)));

    if (o.headless) {
        std::string fontError;
        auto font = eng::openFont(settings.get("font", eng::kDefaultFontFamily), fontError);
        eng::SdlMedia media;
        eng::HeadlessPlatform platform(fps, std::move(font), media);
        AppContext ctx{platform, settings, random,      resources, dataDir,
                       o.devRun, o.slot,   o.autopilot, {}};
        ctx.devMini = o.devMini;
        ctx.makeWebGet = CurlWebGet::make;
        if (!o.replay.empty()) ctx.replay = &replay;
        return runHeadless(o, ctx, platform);
    }

    eng::WindowOptions wo;
    wo.fps = fps;
    wo.fontFamily = settings.get("font", wo.fontFamily);
    wo.soundFolder = resources + "/sound";
    auto window = eng::SdlWindow::open(wo, error);
    if (!window) {
        std::fprintf(stderr,
                     "zorvane: no window could be opened (%s); without a display, play "
                     "with --headless --script FILE or run make demo\n",
                     error.c_str());
        return 1;
    }
    quitOnSignal(*window);
    AppContext ctx{*window,  settings, random,      resources, dataDir,
                   o.devRun, o.slot,   o.autopilot, {}};
    ctx.devMini = o.devMini;
    ctx.makeWebGet = CurlWebGet::make;
    int exitCode = 0;
    std::unique_ptr<eng::Timer> closeAfterReplay;
    if (!o.replay.empty()) {
        ctx.replay = &replay;
        closeAfterReplay = std::make_unique<eng::Timer>(window->stage().timers(), 2000, 1);
        closeAfterReplay->onComplete = [&] { window->quit(); };
        // The end stays on the screen a moment; then the window closes rather than play on.
        ctx.replayEnded = [&](bool same, const std::string& message) {
            std::fprintf(same ? stdout : stderr, "zorvane: %s\n", message.c_str());
            exitCode = same ? 0 : 1;
            closeAfterReplay->start();
        };
    }
    Launcher_Controller launcher(ctx);
    window->stage().addChild(launcher);
    launcher.ApplicationInit();
    window->run();
    return exitCode;
}
