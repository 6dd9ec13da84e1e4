#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/Render.h"
#include "engine/Shape.h"
#include "engine/SoftwareCanvas.h"
#include "engine/TextField.h"
#include "engine/sdl/SdlSupport.h"

namespace eng {
namespace {

const Color kBlack{0, 0, 0, 255};
const Color kRed{255, 0, 0, 255};

// Pixel bounds of what was painted. The start values are inverted so that the first painted pixel
// replaces all four; with none painted x1 stays -1, so test empty() before using the bounds. A
// width in pixels is x1 - x0 + 1.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < 0; }
};

class Surface {
  public:
    Surface(int w, int h, float scale = 1, GlyphSource* glyphs = nullptr) {
        // The image gets its size before the canvas is built on it and cleared through it.
        image.resize(w, h);
        canvas = std::make_unique<SoftwareCanvas>(image, scale, glyphs);
        canvas->clear(kBlack);
    }
    // Rows follow each other without padding, four bytes a pixel. In a 20 wide image pixel (3, 2)
    // starts at byte (2 * 20 + 3) * 4 = 172.
    const uint8_t* at(int x, int y) const { return &image.rgba[(size_t(y) * image.width + x) * 4]; }
    int red(int x, int y) const { return at(x, y)[0]; }
    // Scans the whole image and counts a pixel as painted from a red of 1 up, so faint antialiased
    // edges widen the box. This is why the callers allow a pixel or more of tolerance.
    Box painted() const {
        Box b;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (red(x, y) > 0) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    // Uses an identity matrix, so the canvas's own scale is the one thing between shape units and
    // pixels, and the shape's x, y and z play no part.
    void fill(const Shape& s, float alpha = 1) {
        for (const Shape::Path& p : s.paths()) canvas->fillPath(p, Matrix{}, alpha);
    }

    // Declared before the canvas that paints into it, so it is destroyed after the canvas.
    Image image;
    std::unique_ptr<SoftwareCanvas> canvas;
};

TEST(SoftwareCanvas, RectangleCoversExactlyItsPixels) {
    struct Case {
        float x, y, w, h, scale;
        int px0, py0, px1, py1;  // expected pixels, end exclusive
    };
    // Edges fall on whole pixels, so no blending is expected. In the second case the scale of 2
    // takes x from 2 to 4 and the right edge from 2 + 5 = 7 to 14; in the third the right edge is
    // -50 + 55 = 5 and the left is clipped to 0.
    const Case cases[] = {
        {2, 3, 5, 4, 1, 2, 3, 7, 7},
        {2, 3, 5, 4, 2, 4, 6, 14, 14},                // pixels per unit
        {-50, -8, 55, 12, 1, 0, 0, 5, 4},             // off the top left
        {15, 17, 40, 40, 1, 15, 17, 20, 20},          // off the bottom right
        {-1e6f, -1e6f, 2e6f, 2e6f, 1, 0, 0, 20, 20},  // far beyond every side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        Surface s(20, 20, c.scale);
        Shape shape;
        shape.rect(kRed, c.x, c.y, c.w, c.h);
        s.fill(shape);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
                const uint8_t* p = s.at(x, y);
                // ASSERT ends the test at the first wrong pixel instead of reporting up to 400 of
                // them.
                ASSERT_EQ(p[0], inside ? 255 : 0) << x << "," << y;
                ASSERT_EQ(p[1], 0);
                ASSERT_EQ(p[2], 0);
                ASSERT_EQ(p[3], 255);
            }
    }
}

TEST(SoftwareCanvas, PartialCoverageAndOpacityBlend) {
    struct Case {
        const char* what;
        float x0, y0;  // top left of a rectangle reaching (8, 8)
        uint8_t colorAlpha;
        float alpha;
        int px, py;       // the pixel looked at
        double expected;  // share of red in it
    };
    // Coverage multiplies across the axes and with both alphas. A left edge at 2.25 leaves 0.75 of
    // pixel 2 covered, a corner at (2.5, 3.5) leaves 0.5 * 0.5 = 0.25 of pixel (2, 3), and colour
    // alpha 128 at object alpha 0.5 gives 64 / 255.
    const Case cases[] = {
        {"left edge at half a pixel", 2.5f, 1, 255, 1, 2, 4, 0.5},
        {"left edge at a quarter", 2.25f, 1, 255, 1, 2, 4, 0.75},
        {"top edge at half a pixel", 1, 3.5f, 255, 1, 4, 3, 0.5},
        {"corner: half of a half", 2.5f, 3.5f, 255, 1, 2, 3, 0.25},
        {"interior, colour half transparent", 1, 1, 128, 1, 4, 4, 128 / 255.0},
        {"interior, colour and object alpha", 1, 1, 128, 0.5f, 4, 4, 64 / 255.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface s(10, 10);
        Shape shape;
        shape.rect(Color{255, 0, 0, c.colorAlpha}, c.x0, c.y0, 8 - c.x0, 8 - c.y0);
        s.fill(shape, c.alpha);
        // Two levels of slack allow for rounding in coverage and blending.
        EXPECT_NEAR(s.red(c.px, c.py), 255 * c.expected, 2.0);
    }

    // A diagonal through pixel centres covers each pixel it crosses by half.
    Surface s(10, 10);
    Shape tri;
    // The filled side is below the diagonal, where y is greater than x: (i - 1, i) is fully inside
    // and (i + 1, i) fully outside.
    tri.polygon(kRed, {{0, 0}, {10, 10}, {0, 10}});
    s.fill(tri);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(s.red(i, i), 128, 2) << i;
        if (i > 0) {
            EXPECT_EQ(s.red(i - 1, i), 255) << i;
        }
        if (i < 9) {
            EXPECT_EQ(s.red(i + 1, i), 0) << i;
        }
    }
}

TEST(SoftwareCanvas, RingLeavesItsHoleUnpainted) {
    // Even-odd: the hole stays open whichever way the inner contour winds.
    for (bool reversedInner : {false, true}) {
        SCOPED_TRACE(reversedInner ? "inner reversed" : "same winding");
        Surface s(100, 100);
        Shape shape;
        // Both circles become contours of this one path. As two paths they would be filled one
        // after the other and the inner disc would be painted too.
        Shape::Path& p = shape.beginPath(kRed);
        Vec2 pts[64];
        for (float r : {40.0f, 20.0f}) {
            for (int i = 0; i < 64; ++i) {
                // Walks the points backwards for the inner circle alone; the radius test tells 20
                // from 40.
                const int k = (r < 30 && reversedInner) ? 63 - i : i;
                pts[i] = Shape::arcPoint(50, 50, r, float(2 * M_PI * k / 64));
            }
            shape.addContour(p, pts, 64);
        }
        s.fill(shape);
        EXPECT_EQ(s.red(50, 50), 0);    // centre
        EXPECT_EQ(s.red(62, 50), 0);    // just inside the hole
        EXPECT_EQ(s.red(80, 50), 255);  // in the band
        EXPECT_EQ(s.red(50, 19), 255);
        EXPECT_EQ(s.red(95, 50), 0);  // outside
        EXPECT_EQ(s.red(2, 2), 0);
    }
}

TEST(SoftwareCanvas, EvenOddAlternatesWithEveryContourAround) {
    // Five nested squares in one path, each 4 pixels inside the last, their left sides at
    // half a pixel: a pixel inside d of them is painted when d is odd, and one cut by a side
    // is half covered whatever the depth around it.
    struct Case {
        int x;  // on the middle row
        int depth;
        double expected;  // share of red
    };
    const Case cases[] = {
        {0, 0, 0.5},  {2, 1, 1},  {4, 1, 0.5},  {6, 2, 0},  {8, 2, 0.5}, {10, 3, 1},
        {12, 3, 0.5}, {14, 4, 0}, {16, 4, 0.5}, {18, 5, 1}, {24, 5, 1},
    };
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "wound backwards" : "wound forwards");
        Surface s(48, 48);
        Shape shape;
        Shape::Path& p = shape.beginPath(kRed);
        for (int k = 0; k < 5; ++k) {
            const float a = 4.0f * k + 0.5f, b = 47.5f - 4.0f * k;
            Vec2 square[4] = {{a, a}, {b, a}, {b, b}, {a, b}};
            if (reversed) std::swap(square[1], square[3]);
            shape.addContour(p, square, 4);
        }
        s.fill(shape);
        for (const Case& c : cases)
            EXPECT_NEAR(s.red(c.x, 24), 255 * c.expected, 2.0)
                << "x " << c.x << ", inside " << c.depth;
    }
}

TEST(SoftwareCanvas, DepthDrawsSmallerTowardsTheVanishingPoint) {
    // A 200-unit square at the top left; a quarter pixel per unit keeps the image small.
    const float scale = 0.25f;
    // The vanishing point is (360, 640), the middle of the 720 by 1280 units that the 180 by 320
    // image shows. With k = 0.5 the square's left edge would fall at (360 - 180) * 0.25 = 45 and
    // its right edge at (360 - 80) * 0.25 = 70.
    for (double z : {0.0, Projection::kFocal, 3 * Projection::kFocal}) {
        SCOPED_TRACE(z);
        Surface s(180, 320, scale);
        Container root;
        Shape square;
        square.rect(kRed, 0, 0, 200, 200);
        square.z = float(z);
        root.addChild(square);
        renderTree(root, *s.canvas);

        const double k = Projection::scaleAt(z);
        const Box b = s.painted();
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(b.x0, (360 - 360 * k) * scale, 1.0);
        EXPECT_NEAR(b.y0, (640 - 640 * k) * scale, 1.0);
        // The box is inclusive, so one is added to compare with the exclusive edge.
        EXPECT_NEAR(b.x1 + 1, (360 + (200 - 360) * k) * scale, 1.0);
        EXPECT_NEAR(b.y1 + 1, (640 + (200 - 640) * k) * scale, 1.0);
    }

    // Behind the eye nothing is drawn.
    Surface s(180, 320, scale);
    Container root;
    Shape square;
    // Fills the whole logical screen, so an empty result cannot come from the square merely lying
    // out of view.
    square.rect(kRed, 0, 0, 720, 1280);
    square.z = float(-Projection::kFocal - 1);
    root.addChild(square);
    renderTree(root, *s.canvas);
    EXPECT_TRUE(s.painted().empty());
}

TEST(SoftwareCanvas, ImageIsCopiedAndScaledByItsMatrix) {
    Image img;
    img.resize(2, 2);
    // Opaque red and a clear pixel on the first row, a clear pixel and red at alpha 128 on the
    // second.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 128};
    std::copy(px, px + 16, img.rgba.begin());

    Surface copy(8, 8);
    copy.canvas->drawImage(img, Matrix{1, 0, 0, 1, 3, 4}, 1);
    EXPECT_EQ(copy.red(3, 4), 255);
    EXPECT_EQ(copy.red(4, 4), 0);  // transparent pixel keeps the background
    EXPECT_NEAR(copy.red(4, 5), 128, 1);
    EXPECT_TRUE(copy.red(2, 4) == 0 && copy.red(5, 4) == 0 && copy.red(3, 6) == 0);

    Surface big(8, 8);
    big.canvas->drawImage(img, Matrix{3, 0, 0, 3, 1, 1}, 0.5f);
    const Box b = big.painted();
    EXPECT_EQ(b.x0, 1);
    EXPECT_EQ(b.y0, 1);
    // Two pixels enlarged three times from 1 end at 1 + 2 * 3 = 7, so 6 is the last row that may
    // be touched.
    EXPECT_LE(b.y1, 6);
    EXPECT_NEAR(big.red(1, 1), 128, 2);  // full red at half alpha
}

TEST(SoftwareCanvas, TextDrawsWithARealFont) {
    std::string error;
    std::unique_ptr<GlyphSource> font = openFont(kDefaultFontFamily, error);
    if (!font) GTEST_SKIP() << "no font: " << error;

    // Lays out one text at (200, 100) on a fresh surface and returns its bounds. The image grows
    // with the pixel scale, so the same 400 by 300 units stay in view.
    auto draw = [&](const char* text, Align align, float scale = 1, float objectScale = 1) {
        auto s = std::make_unique<Surface>(int(400 * scale), int(300 * scale), scale, font.get());
        TextField t(40, kRed, align);
        t.setText(text);
        t.x = 200;
        t.y = 100;
        t.scaleX = t.scaleY = objectScale;
        Container root;
        root.addChild(t);
        renderTree(root, *s->canvas);
        return s->painted();
    };

    const Box left = draw("Hello", Align::Left);
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.x0, 198);
    EXPECT_GT(left.x1, 260);
    // The text hangs below its y: the glyphs start at 100 or lower and end within one line height
    // of 48.
    EXPECT_GE(left.y0, 100);
    EXPECT_LT(left.y1, 100 + 48);

    const Box right = draw("Hello", Align::Right);
    EXPECT_LE(right.x1, 202);
    EXPECT_LT(right.x0, 140);

    const Box center = draw("Hello", Align::Center);
    EXPECT_NEAR((center.x0 + center.x1) / 2.0, 200, 6);

    // A carriage return starts a second line one line height lower.
    const Box two = draw("Hello\rHello", Align::Left);
    EXPECT_NEAR(two.y1 - left.y1, 40 * 1.2, 2);
    EXPECT_EQ(two.x0, left.x0);

    // Twice the pixels per unit: the same text at twice the size and position.
    const Box sharp = draw("Hello", Align::Left, 2);
    EXPECT_NEAR(sharp.x0, 2 * left.x0, 3);
    EXPECT_NEAR(sharp.y0, 2 * left.y0, 3);
    EXPECT_NEAR(sharp.x1 - sharp.x0, 2 * (left.x1 - left.x0), 6);

    // An object scaled down by half draws its glyphs at half the size.
    const Box small = draw("Hello", Align::Left, 1, 0.5f);
    EXPECT_NEAR(small.x1 - small.x0, (left.x1 - left.x0) / 2.0, 3);
}

TEST(SoftwareCanvas, RotatedTextDrawsRotated) {
    std::string error;
    std::unique_ptr<GlyphSource> font = openFont(kDefaultFontFamily, error);
    if (!font) GTEST_SKIP() << "no font: " << error;
    auto draw = [&](float rotation) {
        Surface s(400, 400, 1, font.get());
        TextField t(40, kRed, Align::Center);
        t.setText("HELLO");
        t.x = t.y = 200;
        t.rotation = rotation;
        Container root;
        root.addChild(t);
        renderTree(root, *s.canvas);
        return s.painted();
    };
    const Box level = draw(0), turned = draw(90);
    ASSERT_FALSE(turned.empty());
    // A quarter turn about the text's origin (the top of its line): wide becomes tall, and
    // the line hangs left of the origin.
    EXPECT_GT(level.x1 - level.x0, 2 * (level.y1 - level.y0));
    EXPECT_NEAR(turned.y1 - turned.y0, level.x1 - level.x0, 4);
    EXPECT_NEAR(turned.x1 - turned.x0, level.y1 - level.y0, 4);
    EXPECT_LE(turned.x1, 202);
    EXPECT_NEAR((turned.y0 + turned.y1) / 2.0, 200, 4);
}

}  // namespace
}  // namespace eng
