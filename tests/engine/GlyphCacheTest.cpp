#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/GlyphCache.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Stage.h"
#include "engine/TextField.h"
#include "engine/sdl/SdlSupport.h"
#include "support/AllocationCounter.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace eng {
namespace {

// Square glyphs of the asked size; counts what it was asked to render.
class CountingRasterizer : public GlyphRasterizer {
  public:
    explicit CountingRasterizer(std::map<uint64_t, int>& renders) : renders_(renders) {}
    bool render(uint32_t cp, int size, bool, Glyph& g) override {
        ++renders_[uint64_t(cp) << 16 | uint64_t(size)];
        g.width = g.height = g.advance = size;
        g.coverage.assign(size_t(size) * size, 255);
        return true;
    }
    int ascent(int size) override { return size; }

  private:
    std::map<uint64_t, int>& renders_;
};

struct CountedCache {
    std::map<uint64_t, int> renders;
    GlyphCache cache{std::make_unique<CountingRasterizer>(renders)};
    int rendersOf(uint32_t cp, int size) { return renders[uint64_t(cp) << 16 | uint64_t(size)]; }
};

TEST(GlyphCache, KeepsAtMostItsGlyphCountAndEvictsTheLeastRecentlyUsed) {
    CountedCache c;
    const int n = GlyphCache::kMaxGlyphs;
    for (int i = 0; i < n; ++i) c.cache.glyph(uint32_t(1000 + i), 8, false);
    c.cache.glyph(1000, 8, false);  // the oldest, used again: now the newest
    c.cache.glyph(5000, 8, false);  // one too many: the least recently used (1001) goes
    EXPECT_EQ(c.cache.stats().glyphs, n);
    EXPECT_EQ(c.cache.stats().evicted, 1);
    c.cache.glyph(1000, 8, false);
    EXPECT_EQ(c.rendersOf(1000, 8), 1);
    c.cache.glyph(1001, 8, false);
    EXPECT_EQ(c.rendersOf(1001, 8), 2);
}

TEST(GlyphCache, StaysWithinItsByteBudget) {
    CountedCache c;
    // 512 x 512 coverage: 256 KiB a glyph, so the byte budget binds long before the count.
    for (uint32_t cp = 'A'; cp < 'A' + 100; ++cp) {
        const Glyph* g = c.cache.glyph(cp, 512, false);
        ASSERT_EQ(g->width, 512);  // the glyph just asked for is always kept
        EXPECT_LE(c.cache.stats().bytes, GlyphCache::kMaxBytes);
    }
    EXPECT_EQ(c.cache.stats().glyphs, int(GlyphCache::kMaxBytes / (512 * 512)));
}

TEST(GlyphSource, SizesAreAFewFixedStepsAtLeastAsLargeAsAsked) {
    const struct {
        double px;
        int size;
    } cases[] = {{0.5, 8}, {8, 8},   {8.1, 10}, {16, 16},   {31.2, 32},
                 {32, 32}, {33, 38}, {64, 64},  {100, 108}, {2000, GlyphSource::kMaxPixelSize}};
    for (const auto& c : cases) EXPECT_EQ(GlyphSource::sizeFor(c.px), c.size) << c.px;
    // A text zooming from 10 to 200 pixels asks for a handful of sizes, not 190.
    std::map<int, int> sizes;
    for (double px = 10; px <= 200; px += 0.25) ++sizes[GlyphSource::sizeFor(px)];
    EXPECT_LE(sizes.size(), 20u);
}

// A text effect that zooms and turns over 100 drawn frames renders its glyphs in the first
// pass and allocates nothing in the next.
TEST(GlyphCache, ATextThatZoomsAndTurnsAllocatesNothingAfterItsFirstPass) {
    DrawnScreen screen;
    Container root;
    TextField text(48, Color{255, 255, 255, 255}, Align::Center);
    text.setText("WAVE 2");
    text.x = 360;
    text.y = 600;
    root.addChild(text);
    auto frame = [&](int i) {
        text.scaleX = text.scaleY = 0.2f + 0.03f * float(i);
        text.rotation = float(i) * 3.6f;
        screen.draw(root);
    };
    for (int i = 0; i < 100; ++i) frame(i);
    const long long rendered = screen.glyphs().stats().rendered;
    EXPECT_LE(rendered, 6 * 20);  // six characters in at most 20 sizes
    const auto report = zvtest::countAllocations(100, frame);
    EXPECT_EQ(report.total, 0u) << "first at frame " << report.firstStep;
    EXPECT_EQ(screen.glyphs().stats().rendered, rendered);
}

// Draws only the texts of a tree, through the real canvas: what the glyph cache sees of
// every frame, without the cost of the shapes.
class TextOnlyCanvas : public Canvas {
  public:
    explicit TextOnlyCanvas(Canvas& inner) : inner_(inner) {}
    void clear(Color) override {}
    void fillPath(const Shape::Path&, const Matrix&, float) override {}
    void drawText(const TextField& t, const Matrix& m, float a) override {
        inner_.drawText(t, m, a);
    }
    void drawImage(const Image&, const Matrix&, float) override {}

  private:
    Canvas& inner_;
};

TEST(GlyphCache, TenMinutesOfAutopilotWithEveryFrameDrawnStayWithinTheBudget) {
    GameApp app(7, true, 1);
    app.ingame().setAutopilot(true);
    std::string error;
    auto font = openFont(kDefaultFontFamily, error);
    ASSERT_TRUE(font) << error;
    Image image;
    image.resize(int(Stage::kWidth), int(Stage::kHeight));
    SoftwareCanvas canvas(image, 1.0f, font.get());
    TextOnlyCanvas texts(canvas);
    int restarts = 0;
    for (int i = 0; i < 60 * 60 * 10; ++i) {
        const bool stopped = app.ingame().run.blnGameStop;
        app.tick();
        if (stopped && !app.ingame().run.blnGameStop) ++restarts;
        renderTree(app.stage(), texts);
        const GlyphSource::Stats st = font->stats();
        ASSERT_LE(st.glyphs, GlyphCache::kMaxGlyphs) << "tick " << i;
        ASSERT_LE(st.bytes, GlyphCache::kMaxBytes) << "tick " << i;
    }
    // The texts of ten minutes of play fit without evicting anything.
    EXPECT_EQ(font->stats().evicted, 0);
    EXPECT_GT(font->stats().rendered, 20);
    RecordProperty("restarts", restarts);
}

}  // namespace
}  // namespace eng
