#pragma once
#include <bit>
#include <cstdint>
#include <vector>

namespace eng {

// The loops that write runs of pixels (RGBA bytes in memory order, as uint32), in the
// widest instructions the machine has, chosen once at run time; every set gives the very
// pixels of the scalar one. The screen is opaque: what they write has a full alpha byte.
struct SpanKernels {
    const char* name;
    // n pixels of colour c (its alpha byte full).
    void (*fill)(uint32_t* p, int n, uint32_t c);
    // c over n pixels by the weight a in 1..255 of 256.
    void (*blend)(uint32_t* p, int n, uint32_t c, uint32_t a);
    // c over n pixels, each by its own weight in 0..256; a weight of 0 leaves the pixel be.
    void (*blendEach)(uint32_t* p, const uint16_t* weights, int n, uint32_t c);
    // c over n pixels by coverageWeight(coverage, scale): a text's glyph row without a
    // table of weights; a weight of 0 leaves the pixel be.
    void (*blendCoverage)(uint32_t* p, const uint8_t* coverage, int n, uint32_t c, uint32_t scale);

    // The set this machine runs best, and every set it can run (the scalar one first).
    static const SpanKernels& best();
    static std::vector<const SpanKernels*> available();
};

// The alpha byte of a pixel read as a uint32.
inline constexpr uint32_t kAlphaByte =
    std::endian::native == std::endian::little ? 0xFF000000u : 0x000000FFu;

// The weight (0..256) a text gives a glyph's coverage value (0..255): an opaque text's
// coverage + coverage / 128 with scale 0, else coverage * scale / 65536 rounded, scale being
// below 65536.
inline constexpr uint32_t coverageWeight(uint32_t coverage, uint32_t scale) {
    return scale == 0 ? coverage + (coverage >> 7) : (coverage * scale + 0x8000u) >> 16;
}

// One pixel of c over d by a in 0..256, two channels a multiply: the sums stay below 2^16.
inline uint32_t blendPixel(uint32_t d, uint32_t c, uint32_t a) {
    const uint32_t inv = 256 - a;
    const uint32_t even = (((d & 0x00FF00FFu) * inv + (c & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    const uint32_t odd =
        (((d >> 8) & 0x00FF00FFu) * inv + ((c >> 8) & 0x00FF00FFu) * a) & 0xFF00FF00u;
    return even | odd | kAlphaByte;
}

}  // namespace eng
