#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/Geometry.h"

namespace eng {

class TextField;

// The next code point of UTF-8 text from byte i (which it moves on); U+FFFD for a broken
// sequence.
uint32_t decodeUtf8(std::string_view s, size_t& i);

// The pixel size a text is drawn at under the matrix m (its own units to screen units),
// on a canvas of pixelsPerUnit pixels per screen unit.
double textPixels(const TextField& text, const Matrix& m, double pixelsPerUnit);
// The size its glyphs are rendered at: the pixel size itself when it is whole (a label at
// rest), else the nearest fixed size above.
int glyphSizeFor(double px, bool& atRest);

// The advance of one line at a glyph size, in pixels; when missing is given, the characters
// the font does not have are counted there.
int lineAdvance(GlyphSource& glyphs, std::string_view line, int size, bool bold,
                int* missing = nullptr);

// The matrix a text is drawn with: m, or m shrunk about the text's anchor and middle when
// its widest line would pass its maxWidth, to a whole pixel size where it was at one.
Matrix fittedMatrix(const TextField& text, const Matrix& m, double pixelsPerUnit,
                    GlyphSource& glyphs);

// Where a text's lines lie on screen as drawn (the shrink included): from each line's pen
// start to its end, and from the first line's top to the last line's bottom; and how many
// of its characters the font has no glyph for.
struct TextExtent {
    Rect box = Rect::empty();
    int missing = 0;
};
TextExtent measureText(const TextField& text, const Matrix& m, double pixelsPerUnit,
                       GlyphSource& glyphs);

}  // namespace eng
