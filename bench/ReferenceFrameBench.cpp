// Recorded frames of the real game (a run in each of the five stage sets, the lobby, a
// sports game) drawn by our canvas, by cairo as the reference, and the memory floor: the
// bytes a frame of today's overdraw writes, written by memset.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchGames.h"
#include "DisplayList.h"
#include "DrawnFrames.h"
#include "engine/ScreenFrame.h"
#include "support/AllocationCounter.h"

#if defined(ZV_HAVE_CAIRO)
#include "CairoFrame.h"
#endif

namespace {

const eng::Color kBars{0, 0, 0, 255};

struct Scene {
    const char* name;
    DisplayList (*record)();
};

DisplayList recordRun(int stageSet) {
    RunningGame game(5);
    game.ingame().infoStage->stageSetting(stageSet);
    for (int i = 0; i < 120; ++i) game.step();
    return DisplayList::record(game.platform.stage(), kBars);
}

template <int N>
DisplayList recordRunOf() {
    return recordRun(N);
}

DisplayList recordLobby() {
    LobbyGame game;
    game.lobby().numSelectCrt = 1;
    game.lobby().viewSetting();
    for (int i = 0; i < 60; ++i) game.platform.tick();
    return DisplayList::record(game.platform.stage(), kBars);
}

DisplayList recordMini() {
    PlayingMini game(2);
    for (int i = 0; i < 120; ++i) game.step();
    return DisplayList::record(game.platform.stage(), kBars);
}

const std::array<Scene, 7> kScenes = {{{"run1", recordRunOf<1>},
                                       {"run2", recordRunOf<2>},
                                       {"run3", recordRunOf<3>},
                                       {"run4", recordRunOf<4>},
                                       {"run5", recordRunOf<5>},
                                       {"lobby", recordLobby},
                                       {"mini", recordMini}}};
constexpr int kWidths[] = {720, 1080};

// Each scene is recorded once, the first time a benchmark asks for it.
const DisplayList& scene(size_t i) {
    static std::array<std::unique_ptr<DisplayList>, kScenes.size()> lists;
    if (!lists[i]) lists[i] = std::make_unique<DisplayList>(kScenes[i].record());
    return *lists[i];
}

eng::GlyphSource* font() {
    std::string error;
    static const auto glyphs = eng::openFont(eng::kDefaultFontFamily, error);
    return glyphs.get();
}

float scaleOf(int width) {
    return float(width) / eng::Stage::kWidth;
}

eng::Image frameAt(int width) {
    eng::Image frame;
    frame.resize(width, int(eng::Stage::kHeight * scaleOf(width)));
    return frame;
}

void describe(benchmark::State& state, const DisplayList& list) {
    const DisplayList::Counts c = list.counts();
    state.counters["fills"] = double(c.fills);
    state.counters["points"] = double(c.points);
    state.counters["texts"] = double(c.texts);
}

// A frame's pixels folded to 32 bits (FNV-1a), exact in a counter: two builds of the
// canvas that draw the same picture print the same figure.
uint32_t hashOf(const eng::Image& frame) {
    uint32_t h = 2166136261u;
    for (uint8_t b : frame.rgba) h = (h ^ b) * 16777619u;
    return h;
}

// Our canvas drawing the frame into an image kept from frame to frame, as the window does;
// or only its texts, drawn again and again over the frame.
void recordedFrame(benchmark::State& state, size_t sceneIndex, int width, bool textsOnly) {
    const DisplayList& list = scene(sceneIndex);
    eng::Image frame = frameAt(width);
    eng::SoftwareCanvas canvas(frame, scaleOf(width), font(), eng::ScreenFrame::kOrder);
    const auto draw = [&] {
        textsOnly ? list.replayTexts(canvas) : list.replay(canvas);
        canvas.finish();
    };
    for (int warm = 0; warm < 3; ++warm) draw();
    uint64_t allocs = 0;
    for (auto _ : state) {
        const zvtest::AllocationScope scope;
        draw();
        allocs += scope.count();
        benchmark::DoNotOptimize(frame.rgba.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    state.counters["frame_hash"] = double(hashOf(frame));
    describe(state, list);
}

#if defined(ZV_HAVE_CAIRO)
// How far two pictures are apart: the mean difference of a channel (0..255), and the share
// of pixels that differ by more than a quarter of the range in some channel.
struct Difference {
    double mean = 0, strayShare = 0;
};

Difference differenceOf(const eng::Image& a, const eng::Image& b) {
    Difference d;
    uint64_t sum = 0, stray = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k) {
            const int delta = std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
            sum += uint64_t(delta);
            most = std::max(most, delta);
        }
        if (most > 64) ++stray;
    }
    const double pixels = double(a.rgba.size() / 4);
    d.mean = double(sum) / (3 * pixels);
    d.strayShare = double(stray) / pixels;
    return d;
}

// The reference is only fair while it draws the same picture. The fills must agree but
// for the anti-aliasing of edges; the texts' glyphs come from two font engines (SDL_ttf's
// synthetic bold is heavier than FreeType's), so they only have to stand where ours do.
struct Tolerance {
    double mean, strayShare;
};
constexpr Tolerance kFills{0.5, 0.001};
constexpr Tolerance kTexts{6.0, 0.03};

std::string unfair(const char* what, const Difference& d, const Tolerance& t) {
    if (d.mean <= t.mean && d.strayShare <= t.strayShare) return {};
    return std::string("cairo's ") + what + " are not ours (mean difference " +
           std::to_string(d.mean) + ", stray pixels " + std::to_string(d.strayShare) +
           "): the comparison is not fair";
}

void referenceCairo(benchmark::State& state, size_t sceneIndex, int width, bool textsOnly) {
    const DisplayList& list = scene(sceneIndex);
    eng::Image ours = frameAt(width);
    eng::SoftwareCanvas canvas(ours, scaleOf(width), font());
    CairoFrame cairo(list, ours.width, ours.height, scaleOf(width), eng::kDefaultFontFamily);
    list.replayFills(canvas);
    cairo.drawFills();
    const Difference fills = differenceOf(ours, cairo.picture());
    canvas.clear(list.clearColor);
    list.replayTexts(canvas);
    cairo.clear();
    cairo.drawTexts();
    const Difference texts = differenceOf(ours, cairo.picture());
    state.counters["fill_difference"] = fills.mean;
    state.counters["text_difference"] = texts.mean;
    if (std::string why = unfair("fills", fills, kFills) + unfair("texts", texts, kTexts);
        !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto draw = [&] { textsOnly ? cairo.drawTexts() : cairo.draw(); };
    for (int warm = 0; warm < 3; ++warm) draw();
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    describe(state, list);
}
#endif

// Today's frame at 1080 x 1920 writes 39.5 MB (3.76 screens of fills and the clear); the
// floor is one memset of that many bytes, scaled by the pixels at other sizes. The figure
// stays fixed, so a renderer that writes less beats it.
void frameFloor(benchmark::State& state, int width) {
    constexpr double kBytesAt1080 = 39.5e6;
    const double pixels = double(width) * eng::Stage::kHeight * scaleOf(width);
    std::vector<uint8_t> bytes(size_t(kBytesAt1080 * pixels / (1080.0 * 1920.0)), 0);
    int value = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), ++value & 0xFF, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes.size());
}

const bool registered = [] {
    for (size_t i = 0; i < kScenes.size(); ++i) {
        for (int width : kWidths) {
            const std::string at = std::string("/") + kScenes[i].name + "/" + std::to_string(width);
            benchmark::RegisterBenchmark(("BM_RecordedFrame" + at).c_str(), recordedFrame, i, width,
                                         false)
                ->Unit(benchmark::kMillisecond);
#if defined(ZV_HAVE_CAIRO)
            benchmark::RegisterBenchmark(("BM_ReferenceCairo" + at).c_str(), referenceCairo, i,
                                         width, false)
                ->Unit(benchmark::kMillisecond);
#endif
            benchmark::RegisterBenchmark(("BM_RecordedText" + at).c_str(), recordedFrame, i, width,
                                         true)
                ->Unit(benchmark::kMillisecond);
#if defined(ZV_HAVE_CAIRO)
            benchmark::RegisterBenchmark(("BM_ReferenceCairoText" + at).c_str(), referenceCairo, i,
                                         width, true)
                ->Unit(benchmark::kMillisecond);
#endif
        }
    }
    for (int width : kWidths)
        benchmark::RegisterBenchmark(("BM_FrameFloor/" + std::to_string(width)).c_str(), frameFloor,
                                     width)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
