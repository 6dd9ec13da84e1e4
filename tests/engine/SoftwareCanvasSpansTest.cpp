// The span and fill-row loops in every instruction set the machine runs give the scalar
// loop's pixels, and a banded canvas draws the frames an immediate one draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/SoftwareCanvasSpans.h"
#include "engine/sdl/SdlSupport.h"
#include "support/GameApp.h"

namespace eng {
namespace {

// A background of every byte value, alpha bytes included, so that a lane mixed up or a
// channel carried into the next shows.
std::vector<uint32_t> background(size_t n) {
    std::vector<uint32_t> v(n);
    uint32_t x = 0x12345678u;
    for (uint32_t& p : v) {
        x = x * 1664525u + 1013904223u;
        p = x;
    }
    return v;
}

constexpr int kGuard = 9;  // pixels either side that no loop may touch

struct SpanCase {
    int offset, length;  // offset from an aligned start: runs that start mid-vector
};
// Lengths about the vector widths (4, 8, 32 pixels) and the short-run cut, at odd starts.
const SpanCase kSpans[] = {{0, 0},  {0, 1},   {1, 3},   {3, 4},    {0, 7},   {5, 8},  {2, 9},
                           {7, 15}, {1, 16},  {0, 31},  {3, 32},   {6, 33},  {1, 63}, {0, 64},
                           {5, 65}, {3, 100}, {7, 257}, {0, 1080}, {2, 1081}};
const uint32_t kColour = 0xFF3A7FE9u;
const uint32_t kWeights[] = {1, 2, 127, 128, 129, 200, 254, 255};

class SpanKernelsTest : public ::testing::TestWithParam<const SpanKernels*> {};

// Runs one loop over a case's pixels in a guarded buffer, as the scalar loop and as the set
// under test, and compares the whole buffer.
template <class Run>
void expectSameAsScalar(const SpanKernels& k, const SpanCase& c, Run run, const std::string& what) {
    const size_t size = size_t(kGuard + c.offset + c.length + kGuard);
    std::vector<uint32_t> want = background(size), got = want;
    run(*SpanKernels::available().front(), want.data() + kGuard + c.offset);
    run(k, got.data() + kGuard + c.offset);
    for (size_t i = 0; i < size; ++i)
        ASSERT_EQ(got[i], want[i]) << k.name << " " << what << ": pixel " << i << " of a run of "
                                   << c.length << " from " << c.offset;
}

TEST_P(SpanKernelsTest, FillsAndBlendsTheScalarPixels) {
    const SpanKernels& k = *GetParam();
    for (const SpanCase& c : kSpans) {
        expectSameAsScalar(
            k, c, [&](const SpanKernels& s, uint32_t* p) { s.fill(p, c.length, kColour); }, "fill");
        for (uint32_t a : kWeights)
            expectSameAsScalar(
                k, c, [&](const SpanKernels& s, uint32_t* p) { s.blend(p, c.length, kColour, a); },
                "blend by " + std::to_string(a));
    }
}

TEST_P(SpanKernelsTest, BlendsEachPixelByItsOwnWeightAsTheScalarDoes) {
    const SpanKernels& k = *GetParam();
    for (const SpanCase& c : kSpans) {
        // Runs of 0 (the pixel kept, alpha byte and all), 256 (the colour) and all between.
        std::vector<uint16_t> weights(size_t(c.length));
        for (size_t i = 0; i < weights.size(); ++i)
            weights[i] = uint16_t(i % 11 < 4 ? 0 : i % 11 < 6 ? 256 : (i * 37) % 257);
        expectSameAsScalar(
            k, c,
            [&](const SpanKernels& s, uint32_t* p) {
                s.blendEach(p, weights.data(), c.length, kColour);
            },
            "blendEach");
    }
}

TEST_P(SpanKernelsTest, BlendsGlyphCoverageAsTheScalarDoes) {
    const SpanKernels& k = *GetParam();
    for (const SpanCase& c : kSpans) {
        std::vector<uint8_t> coverage(size_t(c.length));
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] = uint8_t(i % 13 < 5 ? 0 : i % 13 < 7 ? 255 : (i * 53) % 256);
        // An opaque text's weights, and scaled ones down to weights of 0 for faint coverage.
        for (uint32_t scale : {0u, 1u, 300u, 12345u, 32768u, 65535u})
            expectSameAsScalar(
                k, c,
                [&](const SpanKernels& s, uint32_t* p) {
                    s.blendCoverage(p, coverage.data(), c.length, kColour, scale);
                },
                "blendCoverage by " + std::to_string(scale));
    }
}

// A fill's rows of cells as edges leave them: marked groups here and there (runs across a
// mark word's end, one at the row's end), covers that wind up to 3 deep and back (past 2,
// the even-odd fold), groups marked with nothing in them.
struct FillCells {
    int width, rows, stride, words;
    std::vector<float> cover, area;
    std::vector<uint64_t> marks;
};

FillCells cellsOf(int width, int rows, uint32_t seed) {
    FillCells c{width, rows, (width + kFillGroup - 1) / kFillGroup * kFillGroup, 0, {}, {}, {}};
    const int groups = c.stride / kFillGroup;
    c.words = (groups + 63) / 64;
    c.cover.assign(size_t(rows) * c.stride, 0);
    c.area.assign(c.cover.size(), 0);
    c.marks.assign(size_t(rows) * c.words, 0);
    uint32_t x = seed;
    const auto next = [&x] { return x = x * 1664525u + 1013904223u, x >> 8; };
    for (int r = 0; r < rows; ++r) {
        for (int g = 0; g < groups; ++g) {
            const bool edge = g == 63 || g == 64 || g == groups - 1 || next() % 5 == 0;
            if (!edge) continue;
            c.marks[size_t(r) * c.words + size_t(g / 64)] |= uint64_t(1) << (g % 64);
            if (next() % 4 == 0) continue;  // marked, but nothing added
            const int at = g * kFillGroup + int(next() % kFillGroup);
            if (at >= width) continue;
            const float cover = float(int(next() % 7) - 3) * 0.5f + float(next() % 100) / 400;
            c.cover[size_t(r) * c.stride + at] = cover;
            c.area[size_t(r) * c.stride + at] = cover * float(next() % 100) / 100;
        }
    }
    return c;
}

TEST_P(SpanKernelsTest, FillsRowsOfCellsAsTheScalarDoesAndClearsThem) {
    const SpanKernels& k = *GetParam();
    for (const int width : {5, 13, 64, 520, 1080, 1083}) {
        for (const float weight : {256.0f, 100.5f}) {
            const int rows = 3;
            std::vector<uint32_t> want = background(size_t(width) * rows), got = want;
            FillCells wantCells = cellsOf(width, rows, uint32_t(width)), gotCells = wantCells;
            const auto run = [&](const SpanKernels& s, std::vector<uint32_t>& pixels,
                                 FillCells& c) {
                s.fillRows(FillRows{pixels.data(), c.cover.data(), c.area.data(), c.marks.data(),
                                    rows, width, width, c.stride, c.words, 0, c.words - 1, kColour,
                                    weight});
            };
            run(*SpanKernels::available().front(), want, wantCells);
            run(k, got, gotCells);
            const std::string what = std::string(k.name) + " at " + std::to_string(width) +
                                     " wide by " + std::to_string(weight);
            ASSERT_EQ(got, want) << what;
            EXPECT_EQ(gotCells.cover, std::vector<float>(gotCells.cover.size(), 0)) << what;
            EXPECT_EQ(gotCells.area, std::vector<float>(gotCells.area.size(), 0)) << what;
            EXPECT_EQ(gotCells.marks, std::vector<uint64_t>(gotCells.marks.size(), 0)) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetThisMachineRuns, SpanKernelsTest,
                         ::testing::ValuesIn(SpanKernels::available()),
                         [](const auto& info) { return std::string(info.param->name); });

// The real run frame, drawn fill by fill and band by band, at the window's sizes.
TEST(BandedCanvas, DrawsTheFramesAnImmediateCanvasDraws) {
    std::string error;
    const auto font = openFont(kDefaultFontFamily, error);
    GameApp app(7, true, 1);
    app.ingame().setAutopilot(true);
    app.tick(299);
    for (const float scale : {1.0f, 1.5f, 1.3f}) {
        Image immediate, banded;
        immediate.resize(int(720 * scale), int(1280 * scale));
        banded.resize(immediate.width, immediate.height);
        SoftwareCanvas drawn(immediate, scale, font.get());
        SoftwareCanvas held(banded, scale, font.get(), SoftwareCanvas::Order::Banded);
        for (SoftwareCanvas* c : {&drawn, &held}) {
            c->clear(Color{0, 0, 0, 255});
            renderTree(app.stage(), *c);
        }
        held.finish();
        ASSERT_EQ(immediate.rgba, banded.rgba) << "at " << scale << " pixels a unit";
    }
}

// What a banded canvas holds is drawn once it is finished, or when it goes.
TEST(BandedCanvas, HoldsItsFillsUntilFinished) {
    Shape square;
    square.rect(Color{255, 0, 0, 255}, 2, 2, 4, 4);
    Image image;
    image.resize(8, 8);
    {
        SoftwareCanvas canvas(image, 1, nullptr, SoftwareCanvas::Order::Banded);
        canvas.clear(Color{0, 0, 255, 255});
        canvas.fillPath(square.paths()[0], Matrix{}, 1);
        EXPECT_EQ(image.rgba[0 * 4 + 2], 0) << "drawn before it was finished";
        canvas.finish();
        EXPECT_EQ(image.rgba[0 * 4 + 2], 255);
        EXPECT_EQ(image.rgba[(3 * 8 + 3) * 4], 255);
        canvas.clear(Color{0, 255, 0, 255});
    }
    EXPECT_EQ(image.rgba[0 * 4 + 1], 255) << "not drawn as the canvas went";
}

}  // namespace
}  // namespace eng
