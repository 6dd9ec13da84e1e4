// Zorvane in a page: settings, the browser backend, and the shell on the stage. The page
// (web/shell.html) mounts the saved data folder before this runs and reads the state
// through the functions exported here.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "StorageWarning.h"
#include "core/Roster.h"
#include "core/Settings.h"
#include "engine/Json.h"
#include "engine/web/WebMedia.h"
#include "engine/web/WebPlatform.h"
#include "platform/web/WebGetFetch.h"
#include "shell/Launcher_Controller.h"

namespace {

// The page's own files, and the folder the page keeps in the browser's storage.
constexpr const char* kResources = "/Resource";
constexpr const char* kDataDir = "/zorvane";
constexpr const char* kFontFile = "/Resource/font/wqy-microhei.ttc";

struct Game {
    Settings settings;
    std::unique_ptr<eng::Random> random;
    uint64_t seed = 0;
    std::unique_ptr<eng::WebPlatform> platform;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Launcher_Controller> launcher;
    std::unique_ptr<StorageWarning> storageWarning;
    std::string text;  // the last answer handed to the page
};

Game* game = nullptr;

constexpr const char* kSoundDir = "/sound";

}  // namespace

// The sound generator of the build (tools/gen_sounds.cpp), linked in.
int zv_gen_sounds(int argc, char** argv);
// A page loads no code: the in-game module is linked in, and this is its entry point.
extern "C" IngameRoot* zorvane_create_ingame(GameShell&);

extern "C" {

// The state as the headless driver's `dump` prints it; takeSounds empties the lists of
// sounds played and addresses opened.
EMSCRIPTEN_KEEPALIVE const char* zv_state(int takeSounds) {
    if (!game) return "null";
    eng::WebPlatform& p = *game->platform;
    eng::Json j = eng::Json::object();
    j["tick"] = p.stage().tickCount();
    game->launcher->dump(j);
    eng::Json& sounds = j["sounds"] = eng::Json::array();
    for (std::string_view s : p.recorder().played()) sounds.push(s);
    eng::Json& urls = j["urlsOpened"] = eng::Json::array();
    for (const std::string& u : p.openedUrls()) urls.push(u);
    if (takeSounds) {
        p.recorder().clear();
        p.clearOpenedUrls();
        game->launcher->infoAnalytics().clearDumpReports();
    }
    game->text = j.dump();
    return game->text.c_str();
}

// Everything the page did so far, as a headless script that plays it again.
EMSCRIPTEN_KEEPALIVE const char* zv_input_log() {
    if (!game) return "";
    game->text = game->platform->inputLog();
    return game->text.c_str();
}

// The tick count alone: cheap enough to read while the page is timed.
EMSCRIPTEN_KEEPALIVE double zv_tick() {
    return game ? double(game->platform->stage().tickCount()) : -1;
}

EMSCRIPTEN_KEEPALIVE double zv_seed() {
    return game ? double(game->seed) : -1;
}

// Milliseconds of work (ticks and drawing) of the last frames, oldest first, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* zv_frame_times() {
    if (!game) return "[]";
    eng::Json a = eng::Json::array();
    for (double ms : game->platform->frameTimes()) a.push(ms);
    game->text = a.dump();
    return game->text.c_str();
}

// The phone was turned on its side: a playing run pauses as it does by its pause button,
// through the back key, so that the input log plays it again.
EMSCRIPTEN_KEEPALIVE void zv_turned() {
    if (!game || game->platform->quitRequested()) return;
    const Launcher_Controller& shell = *game->launcher;
    IngameRoot* ingame = shell.ingame();
    if (!ingame || shell.nmView() != "Ingame" || ingame->popupConfirm().blnUse ||
        ingame->continueShown() || ingame->pauseButtonLabel() != "OFF")
        return;
    game->platform->gameKey(true, eng::Key::Back);
    game->platform->gameKey(false, eng::Key::Back);
}

}  // extern "C"

int main(int argc, char** argv) {
    game = new Game;  // lives as long as the page
    bool devRun = false, autopilot = false;
    int slot = 1, width = 0, mini = 0;
    long long seed = -1;
    // The page passes its address's options (?seed=3&dev-run) as the command line.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dev-run") devRun = true;
        if (a == "--autopilot") autopilot = devRun = true;
        if (a == "--seed" && i + 1 < argc) seed = std::atoll(argv[++i]);
        if (a == "--slot" && i + 1 < argc) slot = std::atoi(argv[++i]);
        if (a == "--width" && i + 1 < argc) width = std::atoi(argv[++i]);
        if (a == "--dev-mini" && i + 1 < argc) mini = std::atoi(argv[++i]);
    }
    if (slot < 0 || slot >= kRosterSize) slot = 1;
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    std::string error;
    if (!game->settings.loadFile(std::string(kResources) + "/settings.ini", false, error) ||
        !game->settings.loadFile(std::string(kDataDir) + "/settings.ini", false, error)) {
        std::fprintf(stderr, "zorvane: %s\n", error.c_str());
        return 2;
    }
    game->seed = seed >= 0 ? uint64_t(seed) : uint64_t(std::time(nullptr));
    game->random = std::make_unique<eng::Random>(game->seed);
    auto font = eng::openFontFile(kFontFile, error);
    if (!font) std::fprintf(stderr, "zorvane: %s; texts are not drawn\n", error.c_str());
    game->platform =
        std::make_unique<eng::WebPlatform>(game->settings.getInt("fps", 60), std::move(font));
    if (width > 0) game->platform->fixWidth(width);
    game->context.reset(new AppContext{*game->platform,
                                       game->settings,
                                       *game->random,
                                       kResources,
                                       kDataDir,
                                       devRun,
                                       slot,
                                       autopilot,
                                       {}});
    if (mini >= 1 && mini <= 3) game->context->devMini = mini;
    game->context->makeWebGet = FetchWebGet::make;
    game->context->linkedIngame = zorvane_create_ingame;
    game->launcher = std::make_unique<Launcher_Controller>(*game->context);
    game->platform->stage().addChild(*game->launcher);
    game->storageWarning = std::make_unique<StorageWarning>(*game->launcher);
    // Whatever the ticks wrote to the data folder goes to the browser's storage.
    game->platform->afterTicks = [frames = 0]() mutable {
        EM_ASM({
            if (Module.zvSyncData) Module.zvSyncData();
        });
        game->storageWarning->check(EM_ASM_INT({ return Module.zvData.failed ? 1 : 0; }) != 0);
        // The sounds are made once the cover shows, so that they do not delay it.
        if (++frames == 2) {
            char name[] = "gen_sounds", folder[] = "/sound";  // kSoundDir
            char* args[] = {name, folder, nullptr};
            if (zv_gen_sounds(2, args) == 0) game->platform->webSound().load(kSoundDir);
        }
    };
    game->launcher->ApplicationInit();
    game->platform->run();
    return 0;
}
