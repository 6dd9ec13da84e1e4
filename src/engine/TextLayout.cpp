#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/TextField.h"

namespace eng {

uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const unsigned char c = s[i++];
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

double textPixels(const TextField& text, const Matrix& m, double pixelsPerUnit) {
    return text.size * std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * pixelsPerUnit;
}

int glyphSizeFor(double px, bool& atRest) {
    const double whole = std::round(px);
    atRest = std::abs(px - whole) < 1e-3 && whole <= GlyphSource::kMaxPixelSize;
    return atRest ? int(whole) : GlyphSource::sizeFor(px);
}

int lineAdvance(GlyphSource& glyphs, std::string_view line, int size, bool bold, int* missing) {
    int width = 0;
    for (size_t i = 0; i < line.size();) {
        const uint32_t cp = decodeUtf8(line, i);
        if (cp < 0x20) continue;
        if (missing && !glyphs.provides(cp)) ++*missing;
        if (const Glyph* g = glyphs.glyph(cp, size, bold)) width += g->advance;
    }
    return width;
}

namespace {

// The widest line of s, in pixels at the glyph size.
int widestLine(GlyphSource& glyphs, std::string_view s, int size, bool bold,
               int* missing = nullptr) {
    int widest = 0;
    for (size_t begin = 0;;) {
        size_t end = s.find('\r', begin);
        if (end == std::string_view::npos) end = s.size();
        widest = std::max(widest,
                          lineAdvance(glyphs, s.substr(begin, end - begin), size, bold, missing));
        if (end >= s.size()) break;
        begin = end + 1;
    }
    return widest;
}

int lineCount(std::string_view s) {
    return 1 + int(std::count(s.begin(), s.end(), '\r'));
}

}  // namespace

Matrix fittedMatrix(const TextField& text, const Matrix& m, double pixelsPerUnit,
                    GlyphSource& glyphs) {
    const std::string_view s = text.shown();
    if (!(text.maxWidth > 0) || s.empty()) return m;
    const double px = textPixels(text, m, pixelsPerUnit);
    if (!(px >= 0.5)) return m;
    bool atRest = false;
    int size = glyphSizeFor(px, atRest);
    // The text's own units per glyph pixel.
    double width = widestLine(glyphs, s, size, text.bold) * text.size / size;
    if (width <= text.maxWidth) return m;
    double k = text.maxWidth / width;
    if (atRest) {
        // A whole size keeps the glyphs sharp; hinting may still widen a line by a pixel,
        // so step down until the line fits.
        for (int fit = int(std::floor(px * k)); fit >= 1; --fit) {
            k = fit / px;
            width = widestLine(glyphs, s, fit, text.bold) * text.size / fit;
            if (width * k <= text.maxWidth) break;
        }
    }
    // About the anchor across and the middle of the lines down.
    const double middle = lineCount(s) * text.size * text.lineHeight / 2;
    return m * Matrix::fromParts(0, middle, 0, 1, 1) * Matrix::fromParts(0, 0, 0, k, k) *
           Matrix::fromParts(0, -middle, 0, 1, 1);
}

TextExtent measureText(const TextField& text, const Matrix& m, double pixelsPerUnit,
                       GlyphSource& glyphs) {
    TextExtent out;
    const std::string_view s = text.shown();
    if (s.empty()) return out;
    const Matrix fm = fittedMatrix(text, m, pixelsPerUnit, glyphs);
    const double px = textPixels(text, fm, pixelsPerUnit);
    if (!(px >= 0.5)) return out;
    bool atRest = false;
    const int size = glyphSizeFor(px, atRest);
    const double unitsPerPx = double(text.size) / size;
    const double lineUnits = text.lineHeight * text.size;
    int line = 0;
    for (size_t begin = 0;; ++line) {
        size_t end = s.find('\r', begin);
        if (end == std::string_view::npos) end = s.size();
        const double w =
            lineAdvance(glyphs, s.substr(begin, end - begin), size, text.bold, &out.missing) *
            unitsPerPx;
        const double x0 = text.align == Align::Left     ? 0.0
                          : text.align == Align::Center ? -0.5 * w
                                                        : -w;
        if (w > 0) {
            for (const double y : {line * lineUnits, (line + 1) * lineUnits}) {
                out.box.include(fm.apply(x0, y));
                out.box.include(fm.apply(x0 + w, y));
            }
        }
        if (end >= s.size()) break;
        begin = end + 1;
    }
    return out;
}

}  // namespace eng
