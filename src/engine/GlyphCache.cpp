#include "engine/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

namespace {
uint64_t keyOf(uint32_t codepoint, int pixelSize, bool bold) {
    // Bit 0 holds bold, bits 1 to 11 the size, the rest the codepoint: 65 at size 16 in bold gives
    // 266240 + 32 + 1 = 266273.
    return uint64_t(codepoint) << 12 | uint64_t(pixelSize) << 1 | (bold ? 1 : 0);
}
}  // namespace

GlyphCache::GlyphCache(std::unique_ptr<GlyphRasterizer> rasterizer)
    : rasterizer_(std::move(rasterizer)) {
    // takeSlot stays within this capacity, so entries_ never reallocates and a returned Glyph
    // pointer keeps its address; its contents last until eviction.
    entries_.reserve(kMaxGlyphs);
    free_.reserve(kMaxGlyphs);
    index_.reserve(kMaxGlyphs);
}

const Glyph* GlyphCache::glyph(uint32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = keyOf(codepoint, pixelSize, bold);
    if (auto it = index_.find(key); it != index_.end()) {
        unlink(it->second);
        pushFront(it->second);
        return &entries_[size_t(it->second)].glyph;
    }
    return add(codepoint, pixelSize, bold);
}

// A counter shows the characters of numbers one by one as it climbs: the first of them at a
// size brings the others, so that none is rendered (and allocates) later in the middle of a
// run. They go in first, so that the one asked for is the newest.
const Glyph* GlyphCache::numberGlyph(uint32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!index_.count(keyOf(codepoint, pixelSize, bold)))
        for (const char c : kNumberChars)
            if (uint32_t(c) != codepoint && !index_.count(keyOf(uint32_t(c), pixelSize, bold)))
                add(uint32_t(c), pixelSize, bold);
    return glyph(codepoint, pixelSize, bold);
}

const Glyph* GlyphCache::add(uint32_t codepoint, int pixelSize, bool bold) {
    const uint64_t key = keyOf(codepoint, pixelSize, bold);
    const int i = takeSlot();
    Entry& e = entries_[size_t(i)];
    e.key = key;
    if (!rasterizer_->render(codepoint, pixelSize, bold, e.glyph)) e.glyph = Glyph{};
    ++stats_.rendered;
    stats_.bytes += e.glyph.coverage.size();
    index_.emplace(key, i);
    stats_.glyphs = int(index_.size());
    pushFront(i);
    // Over the byte budget, the oldest go; the new glyph itself always stays.
    while (stats_.bytes > kMaxBytes && tail_ != i) {
        const int old = tail_;
        unlink(old);
        Entry& o = entries_[size_t(old)];
        index_.erase(o.key);
        stats_.bytes -= o.glyph.coverage.size();
        o.glyph = Glyph{};
        ++stats_.evicted;
        stats_.glyphs = int(index_.size());
        free_.push_back(old);
    }
    return &e.glyph;
}

int GlyphCache::ascent(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto [it, added] = ascents_.try_emplace(pixelSize, 0);
    if (added) it->second = rasterizer_->ascent(pixelSize);
    return it->second;
}

int GlyphCache::takeSlot() {
    if (!free_.empty()) {
        const int i = free_.back();
        free_.pop_back();
        return i;
    }
    if (int(entries_.size()) < kMaxGlyphs) {
        entries_.emplace_back();
        return int(entries_.size()) - 1;
    }
    // The old coverage buffer stays in the slot for render to reuse, but its bytes leave the total
    // here.
    const int old = tail_;
    unlink(old);
    Entry& o = entries_[size_t(old)];
    index_.erase(o.key);
    stats_.bytes -= o.glyph.coverage.size();
    ++stats_.evicted;
    return old;
}

void GlyphCache::unlink(int i) {
    Entry& e = entries_[size_t(i)];
    if (e.prev >= 0)
        entries_[size_t(e.prev)].next = e.next;
    else
        head_ = e.next;
    if (e.next >= 0)
        entries_[size_t(e.next)].prev = e.prev;
    else
        tail_ = e.prev;
    e.prev = e.next = -1;
}

void GlyphCache::pushFront(int i) {
    Entry& e = entries_[size_t(i)];
    e.prev = -1;
    e.next = head_;
    if (head_ >= 0) entries_[size_t(head_)].prev = i;
    head_ = i;
    if (tail_ < 0) tail_ = i;
}

}  // namespace eng

namespace eng {

int GlyphSource::sizeFor(double px) {
    // 8 * 2^(i/4), rounded: 8, 10, 11, 13, 16, 19, 23, 27, 32, 38, 45, 54, 64, ...
    if (px <= 8) return 8;
    // Rounds up to the next step: 20 gives 5.29, so i = 6 and the size is 23. The 1e-9 keeps 16 at
    // step 4 despite rounding error.
    const int i = int(std::ceil(4 * std::log2(px / 8) - 1e-9));
    return std::min(int(std::lround(8 * std::exp2(i / 4.0))), kMaxPixelSize);
}

}  // namespace eng
