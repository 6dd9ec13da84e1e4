#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Canvas.h"

namespace eng {

// Renders one glyph at an exact pixel size (the font backend).
class GlyphRasterizer {
  public:
    virtual ~GlyphRasterizer() = default;
    // Fills out (its coverage buffer is reused); false when the font cannot draw it.
    virtual bool render(uint32_t codepoint, int pixelSize, bool bold, Glyph& out) = 0;
    virtual int ascent(int pixelSize) = 0;
    virtual bool provides(uint32_t /*codepoint*/) { return true; }
};

// Glyphs kept within a fixed budget, the least recently used going first. Text is drawn
// from a few fixed sizes (GlyphSource::sizeFor), so the set a screen uses stays small and,
// once drawn, drawing it again allocates nothing.
class GlyphCache : public GlyphSource {
  public:
    static constexpr int kMaxGlyphs = 2048;
    static constexpr size_t kMaxBytes = size_t(8) << 20;  // coverage bytes

    explicit GlyphCache(std::unique_ptr<GlyphRasterizer> rasterizer);

    const Glyph* glyph(uint32_t codepoint, int pixelSize, bool bold) override;
    const Glyph* numberGlyph(uint32_t codepoint, int pixelSize, bool bold) override;
    int ascent(int pixelSize) override;
    bool provides(uint32_t codepoint) override { return rasterizer_->provides(codepoint); }
    Stats stats() const override { return stats_; }

  private:
    struct Entry {
        uint64_t key = 0;
        Glyph glyph;
        int prev = -1, next = -1;  // the recency list, most recent at head_
    };

    void unlink(int i);
    void pushFront(int i);
    int takeSlot();
    const Glyph* add(uint32_t codepoint, int pixelSize, bool bold);  // renders and keeps

    std::unique_ptr<GlyphRasterizer> rasterizer_;
    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, int> index_;
    std::vector<int> free_;
    std::unordered_map<int, int> ascents_;
    int head_ = -1, tail_ = -1;
    Stats stats_;
};

}  // namespace eng
