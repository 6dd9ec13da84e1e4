// One tick of a run on the real in-game root: loop, rings, walls with their hit tests,
// steering and the runner's clip.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "app/Settings.h"
#include "characters/Crt_Base.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlSupport.h"
#include "run/Info_Stage.h"
#include "run/View_Ingame_Controller.h"
#include "shell/Launcher_Controller.h"

namespace {

struct RunningGame {
    eng::HeadlessPlatform platform{60, nullptr};
    Settings settings;
    eng::Random random{7};
    AppContext context;
    Launcher_Controller launcher{context};

    // A developer run of the slot, started as the module loads, as --dev-run does.
    explicit RunningGame(int slot)
        : context{platform, settings, random, ZV_RESOURCE_DIR, "/tmp", true, slot} {
        platform.stage().addChild(launcher);
        launcher.ApplicationInit();
        platform.tick();
        platform.stage().keyDown(eng::Key::Left);  // steering: the smoke trail runs too
        for (int i = 0; i < 120; ++i) platform.tick();
    }
    View_Ingame_Controller& ingame() {
        return static_cast<View_Ingame_Controller&>(*launcher.Ingame);
    }
    // Keeps the run in a steady state: the runner never falls, and the list of sounds
    // played is emptied as a dump would.
    void keepAlive() {
        platform.recorder().clear();
        View_Ingame_Controller& run = ingame();
        run.HP = 2;
        if (run.blnGameStop) run.gamePlayOn(true);
    }
};

void BM_RunTick(benchmark::State& state) {
    RunningGame game(int(state.range(0)));
    uint64_t allocs = 0, ticks = 0;
    for (auto _ : state) {
        game.keepAlive();
        bench::AllocationScope scope;
        game.platform.tick();
        allocs += scope.count();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = double(allocs) / double(ticks);
}
BENCHMARK(BM_RunTick)->Arg(1)->Arg(5);

// The same with a timed skill running: the rush of slot 11, the dash of slot 12 (the
// countdown is kept from running out).
void BM_RunTickSkill(benchmark::State& state) {
    RunningGame game(int(state.range(0)));
    View_Ingame_Controller& run = game.ingame();
    if (!run.blnSkillOn) {
        run.cntSkill = 100;
        run.crtCase.Crt->skillOn();
    }
    uint64_t allocs = 0, ticks = 0;
    for (auto _ : state) {
        game.keepAlive();
        run.cntSkill = 100;
        bench::AllocationScope scope;
        game.platform.tick();
        allocs += scope.count();
        ++ticks;
    }
    if (!run.blnSkillOn) state.SkipWithError("the skill ended");
    state.counters["allocs_per_tick"] = double(allocs) / double(ticks);
}
BENCHMARK(BM_RunTickSkill)->Arg(11)->Arg(12);

}  // namespace

namespace {

// A frame of the real run screen in each stage set, drawn by the software renderer into
// a canvas that is kept, as the window draws it.
void BM_RunFrame(benchmark::State& state) {
    RunningGame game(5);  // a shielded runner kept alive: the run never restarts
    game.ingame().infoStage->stageSetting(int(state.range(0)));
    std::string error;
    const auto font = eng::openFont("WenQuanYi Micro Hei", error);
    eng::Image frame;
    frame.resize(int(eng::Stage::kWidth), int(eng::Stage::kHeight));
    eng::SoftwareCanvas canvas(frame, 1.0f, font.get());
    for (int warm = 0; warm < 120; ++warm) {  // fills the glyph cache and the scratch buffers
        game.keepAlive();
        game.platform.tick();
        eng::renderTree(game.platform.stage(), canvas);
    }
    uint64_t allocs = 0;
    for (auto _ : state) {
        game.keepAlive();
        game.platform.tick();
        bench::AllocationScope scope;
        canvas.clear(eng::Color{0, 0, 0, 255});
        eng::renderTree(game.platform.stage(), canvas);
        allocs += scope.count();
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_RunFrame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
