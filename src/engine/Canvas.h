#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Geometry.h"
#include "engine/Shape.h"

namespace eng {

class TextField;

// A rendered glyph: 8-bit coverage, placed relative to the pen on the baseline.
struct Glyph {
    int width = 0, height = 0;
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// Where glyphs come from (the font backend); it caches what it hands out.
class GlyphSource {
  public:
    // Beyond this a glyph would be bigger than any screen.
    static constexpr int kMaxPixelSize = 512;

    struct Stats {
        int glyphs = 0;    // kept now
        size_t bytes = 0;  // of coverage kept now
        long long rendered = 0, evicted = 0;
    };

    virtual ~GlyphSource() = default;
    virtual const Glyph* glyph(uint32_t codepoint, int pixelSize, bool bold) = 0;
    // The characters of numbers (kNumberChars) in text at rest, where counters climb: a
    // source may render them all at once on the first one's sight.
    static constexpr std::string_view kNumberChars = "0123456789,.";
    virtual const Glyph* numberGlyph(uint32_t codepoint, int pixelSize, bool bold) {
        return glyph(codepoint, pixelSize, bold);
    }
    virtual int ascent(int pixelSize) = 0;
    // Whether the font has the character: one it lacks is drawn as nothing or a box.
    virtual bool provides(uint32_t /*codepoint*/) { return true; }
    virtual Stats stats() const { return {}; }

    // The size text of about px pixels is rendered at before the canvas scales it: one of
    // a few fixed sizes a quarter octave apart, so text that zooms asks for few sizes.
    static int sizeFor(double px);
};

// What the display tree draws onto.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void clear(Color c) = 0;
    virtual void fillPath(const Shape::Path& path, const Matrix& toScreen, float alpha) = 0;
    virtual void drawText(const TextField& text, const Matrix& toScreen, float alpha) = 0;
    virtual void drawImage(const Image& image, const Matrix& toScreen, float alpha) = 0;
};

}  // namespace eng
