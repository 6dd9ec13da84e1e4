#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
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
    // Rows of a fill, each from left to right (FillRows).
    void (*fillRows)(const struct FillRows& rows);

    // The set this machine runs best, and every set it can run (the scalar one first).
    static const SpanKernels& best();
    static std::vector<const SpanKernels*> available();
};

// The cells of a fill's edges in rows of pixels, and how to draw them. An edge marks the
// group of kFillGroup pixels it passes through; the cells of unmarked groups are zero.
// Each pixel of a marked group has the winding of the covers left of it and its own cover
// (summed four at a time from the group's start, as inclusiveSums4 adds them), less its
// area; the pixels between marked groups have the winding left of them. colour goes over
// each by fillWeight of its winding; the marks and cells are zeroed on the way.
inline constexpr int kFillGroup = 8;
struct FillRows {
    uint32_t* pixels;  // width of them a row, the next row pixelStride on
    float* cover;      // cellStride a row
    float* area;
    uint64_t* marks;  // a bit per group, markStride words a row, firstWord to lastWord in use
    int rows, width, pixelStride, cellStride, markStride, firstWord, lastWord;
    uint32_t colour;  // its alpha byte full
    float weight;     // 256 times the fill's opacity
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

// A winding's size past 2 taken down to 0..2, where even-odd repeats (the vector sets fold
// the lanes of 4 or more by it, one by one).
inline float foldPastTwo(float v) {
    if (v > 2) [[unlikely]]
        return std::fmod(v, 2.0f);
    return v;
}

// Even-odd: winding 1 is inside, 2 outside again, and fractions in between at edges.
inline float evenOdd(float v) {
    v = foldPastTwo(std::abs(v));
    // Below 1, 2 - v is the larger: one minimum instead of a branch that edges mispredict.
    return std::min(v, 2 - v);
}

// The weight (0..256) a fill of weight 256 * opacity gives a pixel of winding v.
inline uint32_t fillWeight(float v, float weight) {
    return uint32_t(std::min(int(evenOdd(v) * weight + 0.5f), 256));
}

// acc plus the running sums of four covers, added in the order the vector loops add them:
// each with its left neighbour, then each with the pair two to its left.
inline void inclusiveSums4(float acc, const float* d, float* out) {
    const float q1 = d[0] + d[1], q2 = d[1] + d[2], q3 = d[2] + d[3];
    out[0] = acc + d[0];
    out[1] = acc + q1;
    out[2] = acc + (q2 + d[0]);
    out[3] = acc + (q3 + q1);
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
