/*
 * Measures one tick of a synthetic object tree with the engine's own parts and no game code, and
 * counts its heap allocations. A tick advances the virtual clock and then the stage; a timer
 * callback raises a counter, and a tick listener moves the tunnel, turns the sparks and writes the
 * counter into the texts. Nothing is drawn. The tree is ticked 600 times before measuring starts.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Clip.h"
#include "engine/Clock.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/TextField.h"
#include "engine/Timer.h"
#include "support/AllocationCounter.h"

namespace {

using namespace eng;

constexpr Color kRing[] = {Color::rgb(0x2de2e6), Color::rgb(0xff3864), Color::rgb(0x261447)};
constexpr Color kWall = Color::rgb(0xf9c80e);
constexpr Color kAccent = Color::rgb(0x7cff00);

// A character-like clip: three parts posed on every frame, a looping segment kept by a
// frame script, and a few scripts that do the small work art scripts do.
class PosedClip : public Clip {
  public:
    // Odd variants jump from frame 24 back to "loop" at frame 9, so from then on they cycle
    // through 9 to 24 and no longer pass the script on frame 5. Even variants have no script on
    // frame 24.
    explicit PosedClip(int variant) : Clip(24) {
        for (size_t i = 0; i < parts_.size(); ++i) {
            parts_[i].rect(kRing[i % 3], -10, -10, 20, 20 + 10 * float(i));
            addChild(parts_[i]);
        }
        addLabel("idle", 1);
        addLabel("loop", 9);
        addFrameScript(5, [this] { ++scriptRuns; });
        // showFrame() does not write alpha, so the value set here stays for the frames that
        // follow.
        addFrameScript(16, [this] { parts_[2].alpha = 0.5f; });
        if (variant % 2) addFrameScript(24, [this] { gotoAndPlay("loop"); });
    }
    int scriptRuns = 0;

  protected:
    // The pose is worked out from the frame number alone, so a jump such as 24 to 9 gives the same
    // picture as playing up to that frame. At f = 8 the first part stands at 120 degrees, the
    // second at y = 2, and the third is hidden because 8 is a multiple of 4.
    void showFrame(int f) override {
        parts_[0].rotation = float(f) * 15;
        parts_[1].y = float(f % 6);
        parts_[2].visible = f % 4 != 0;
    }

  private:
    std::array<Shape, 3> parts_;
};

// About two hundred objects, shaped like a run: background, a depth-placed tunnel of
// rings moving towards the eye, two walls, characters and effects, a HUD whose texts
// change every tick, and a panel of nested containers.
struct TreeScene {
    VirtualClock clock;
    Stage stage{clock};
    Shape background;
    Container tunnel;
    std::array<Shape, 10> rings;
    std::array<Container, 2> walls;
    std::array<std::array<Shape, 6>, 2> wallParts;
    std::vector<std::unique_ptr<PosedClip>> clips;
    Container effects;
    std::array<Shape, 30> sparks;
    Container hud;
    std::array<TextField, 10> texts;
    Container panel;
    std::array<Container, 5> rows;
    std::array<std::array<Shape, 8>, 5> cells;
    // Needs the stage's timers, so it must stay declared after stage, as stage must after clock.
    Timer hundredths{stage.timers(), 10};
    int count = 0;
    // Room for any int in decimal, which takes at most 11 characters with its sign.
    char buffer[32];

    TreeScene() {
        background.rect(Color::rgb(0x0b0221), 0, 0, Stage::kWidth, Stage::kHeight);
        stage.addChild(background);

        tunnel.x = Stage::kWidth / 2;
        tunnel.y = Stage::kHeight / 2;
        stage.addChild(tunnel);
        for (size_t i = 0; i < rings.size(); ++i) {
            rings[i].ring(kRing[i % 3], 0, 0, 420, 320, 64);
            rings[i].z = -800 + 1200 * float(i);
            tunnel.addChild(rings[i]);
        }
        for (size_t w = 0; w < walls.size(); ++w) {
            walls[w].z = 300 + 1200 * float(w);
            tunnel.addChild(walls[w]);
            for (size_t p = 0; p < wallParts[w].size(); ++p) {
                const float a0 = float(p) * 1.05f;
                wallParts[w][p].arc(kWall, 0, 0, 330, 40, a0, a0 + 0.8f);
                walls[w].addChild(wallParts[w][p]);
            }
        }

        for (int i = 0; i < 20; ++i) {
            clips.push_back(std::make_unique<PosedClip>(i));
            PosedClip& c = *clips.back();
            c.x = 60 + 30 * float(i);
            c.y = 1000 + 10 * float(i % 4);
            // The twenty clips start on frames 1 to 20, so their scripts and jumps are spread over
            // the ticks instead of falling on the same one.
            c.gotoAndPlay(1 + i % 24);
            stage.addChild(c);
        }

        stage.addChild(effects);
        for (size_t i = 0; i < sparks.size(); ++i) {
            sparks[i].circle(kAccent, 0, 0, 8, 12);
            sparks[i].x = 40 + 20 * float(i);
            sparks[i].y = 300 + 25 * float(i % 7);
            effects.addChild(sparks[i]);
        }

        stage.addChild(hud);
        for (size_t i = 0; i < texts.size(); ++i) {
            texts[i].size = 28;
            texts[i].x = 80 + 60 * float(i);
            texts[i].y = 40;
            hud.addChild(texts[i]);
        }

        stage.addChild(panel);
        for (size_t r = 0; r < rows.size(); ++r) {
            rows[r].y = 500 + 60 * float(r);
            panel.addChild(rows[r]);
            for (size_t c = 0; c < cells[r].size(); ++c) {
                cells[r][c].rect(kRing[c % 3], 80 * float(c), 0, 70, 50);
                rows[r].addChild(cells[r][c]);
            }
        }

        // This callback and the tick listener capture the scene's address, so a TreeScene must not
        // be copied or moved once built.
        hundredths.onTimer = [this] { ++count; };
        hundredths.start();
        stage.onTick.add([this] { moveTunnel(); });
    }

    void moveTunnel() {
        for (Shape& r : rings) {
            r.z -= 40;
            // The jump equals ten rings times their spacing of 1200, which keeps the spacing even.
            // On the first tick the ring at -800 goes to -840 and then to 11160, exactly 1200
            // behind the farthest, now at 9960.
            if (r.z < -800) r.z += 12000;
        }
        for (Container& w : walls) {
            w.z -= 40;
            // Two walls 1200 apart give 2400. After 28 ticks the first wall has gone from 300 to
            // -820 and returns at 1580, while the other stands at 380.
            if (w.z < -800) w.z += 2400;
            w.rotation += 0.5f;
        }
        for (Shape& s : sparks) s.rotation += 3;
        for (size_t i = 0; i < texts.size(); ++i) {
            // to_chars writes into the shared buffer without allocating and adds no terminator, so
            // the length comes from the returned end. The next text overwrites the buffer, so the
            // view holds good only until then. Adding i makes the ten texts differ.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, count + int(i)).ptr;
            texts[i].setText(std::string_view(buffer, size_t(end - buffer)));
        }
    }

    void tick() {
        // The clock moves first, so that the stage ticks at the new time.
        clock.advanceTick();
        stage.tick();
    }
};

void BM_TreeTick(benchmark::State& state) {
    auto scene = std::make_unique<TreeScene>();
    // Warm-up: every clip has looped and every reused buffer has grown.
    for (int i = 0; i < 600; ++i) scene->tick();

    // Opened after the warm-up, so building the scene and growing its buffers do not count.
    const zvtest::AllocationScope allocs;
    for (auto _ : state) scene->tick();
    state.counters["allocs_per_tick"] =
        benchmark::Counter(double(allocs.count()), benchmark::Counter::kAvgIterations);
    // Uses a result of the scripts, so that the optimiser cannot treat their work as unneeded.
    benchmark::DoNotOptimize(scene->clips.front()->scriptRuns);
}
BENCHMARK(BM_TreeTick);

}  // namespace
