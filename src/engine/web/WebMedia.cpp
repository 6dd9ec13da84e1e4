#include "engine/web/WebMedia.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/GlyphCache.h"

namespace eng {

namespace {

// One font face, drawn at the size and style each glyph asks for.
class StbRasterizer : public GlyphRasterizer {
  public:
    bool open(std::vector<unsigned char> data, std::string& error) {
        data_ = std::move(data);
        const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&font_, data_.data(), offset)) {
            error = "not a TrueType font";
            return false;
        }
        int descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent_, &descent, &lineGap);
        return true;
    }

    int ascent(int pixelSize) override { return int(std::ceil(ascent_ * scale(pixelSize))); }

    bool provides(uint32_t cp) override { return stbtt_FindGlyphIndex(&font_, int(cp)) != 0; }

    bool render(uint32_t cp, int pixelSize, bool bold, Glyph& g) override {
        g.width = g.height = g.left = g.top = g.advance = 0;
        g.coverage.clear();
        const float s = scale(pixelSize);
        const int index = stbtt_FindGlyphIndex(&font_, int(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, index, &advance, &bearing);
        g.advance = int(std::lround(advance * s));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font_, index, s, s, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // Bold smears each row to the right by a tenth of the size, adding up coverage,
        // as the desktop's font library does, and widens the advance by as much.
        const int extra = bold ? pixelSize / 10 : 0;
        g.advance += extra;
        if (w <= 0 || h <= 0) return true;
        g.width = w + extra;
        g.height = h;
        g.left = x0;
        g.top = -y0;
        g.coverage.assign(size_t(g.width) * h, 0);
        stbtt_MakeGlyphBitmap(&font_, g.coverage.data(), w, h, g.width, s, s, index);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = &g.coverage[size_t(y) * g.width];
            for (int pass = 0; pass < extra; ++pass)
                for (int x = g.width - 1; x > 0; --x)
                    row[x] = uint8_t(std::min(255, row[x] + row[x - 1]));
        }
        return true;
    }

  private:
    // The em square is the pixel size, as a font opened at that point size at 72 dpi.
    float scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&font_, float(pixelSize));
    }

    std::vector<unsigned char> data_;
    stbtt_fontinfo font_{};
    int ascent_ = 0;
};

}  // namespace

std::unique_ptr<GlyphSource> openFontFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font " + path;
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    auto rasterizer = std::make_unique<StbRasterizer>();
    if (!rasterizer->open(std::move(data), error)) {
        error += ": " + path;
        return nullptr;
    }
    return std::make_unique<GlyphCache>(std::move(rasterizer));
}

bool WebMedia::savePng(const Image& image, const std::string& path, std::string& error) {
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4))
        return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace eng
