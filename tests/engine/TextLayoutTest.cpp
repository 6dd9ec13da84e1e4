#include <gtest/gtest.h>

#include <memory>

#include "engine/TextField.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlSupport.h"

namespace {

struct TextLayout : testing::Test {
    void SetUp() override {
        std::string error;
        font = eng::openFont(eng::kDefaultFontFamily, error);
        if (!font) GTEST_SKIP() << "the game's font is missing: " << error;
    }
    std::unique_ptr<eng::GlyphSource> font;
};

// A line longer than its field's room is drawn smaller, about its anchor, down to a whole
// pixel size; a line that fits is drawn as it is.
TEST_F(TextLayout, ALineWiderThanItsRoomShrinksAboutItsAnchorToFit) {
    const struct Case {
        std::string_view text;
        eng::Align align;
        float maxWidth;
        bool shrinks;
    } kCases[] = {
        {"TOUCHEZ POUR REPRENDRE", eng::Align::Center, 280, true},
        {"リングを駆けろ、リングを駆けろ", eng::Align::Left, 200, true},
        {"EINSTELLUNGEN", eng::Align::Right, 116, true},
        {"PAUSE", eng::Align::Center, 280, false},
        {"TWO LINES\rTHE SECOND ONE IS LONGER", eng::Align::Center, 300, true},
    };
    const eng::Matrix at = eng::Matrix::fromParts(360, 500, 0, 1, 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        eng::TextField field(40, eng::Color{}, c.align);
        field.setText(c.text);
        const eng::Rect free = eng::measureText(field, at, 1.0, *font).box;
        field.maxWidth = c.maxWidth;
        const eng::Rect fitted = eng::measureText(field, at, 1.0, *font).box;
        EXPECT_EQ(free.x1 - free.x0 > c.maxWidth, c.shrinks);
        EXPECT_LE(fitted.x1 - fitted.x0, c.maxWidth + 0.01f);
        if (!c.shrinks) {
            EXPECT_FLOAT_EQ(fitted.x0, free.x0);
            EXPECT_FLOAT_EQ(fitted.x1, free.x1);
            continue;
        }
        const float anchor = c.align == eng::Align::Left    ? fitted.x0
                             : c.align == eng::Align::Right ? fitted.x1
                                                            : (fitted.x0 + fitted.x1) / 2;
        EXPECT_NEAR(anchor, 360, 1);
        EXPECT_NEAR((fitted.y0 + fitted.y1) / 2, (free.y0 + free.y1) / 2, 1) << "stays centred";
        // Drawn at a whole pixel size, so it stays sharp.
        const eng::Matrix drawn = eng::fittedMatrix(field, at, 1.0, *font);
        const double px = eng::textPixels(field, drawn, 1.0);
        EXPECT_NEAR(px, std::round(px), 1e-6);
    }
}

TEST_F(TextLayout, CharactersTheFontLacksAreCounted) {
    const struct {
        std::string_view text;
        int missing;
    } kCases[] = {{"ZORVANE 한국어 日本語 中文", 0}, {"\xF0\x9F\x98\x80 smile", 1}};
    for (const auto& c : kCases) {
        eng::TextField field(30);
        field.setText(c.text);
        EXPECT_EQ(eng::measureText(field, eng::Matrix{}, 1.0, *font).missing, c.missing) << c.text;
    }
}

}  // namespace
