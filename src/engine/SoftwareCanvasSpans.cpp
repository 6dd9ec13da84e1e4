#include "engine/SoftwareCanvasSpans.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZV_SPANS_X86 1
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace eng {

namespace {

void fillScalar(uint32_t* p, int n, uint32_t c) {
    std::fill(p, p + n, c);
}

void blendScalar(uint32_t* p, int n, uint32_t c, uint32_t a) {
    for (int i = 0; i < n; ++i) p[i] = blendPixel(p[i], c, a);
}

void blendEachScalar(uint32_t* p, const uint16_t* weights, int n, uint32_t c) {
    for (int i = 0; i < n; ++i)
        if (weights[i] != 0) p[i] = blendPixel(p[i], c, weights[i]);
}

void blendCoverageScalar(uint32_t* p, const uint8_t* coverage, int n, uint32_t c, uint32_t scale) {
    for (int i = 0; i < n; ++i)
        if (const uint32_t w = coverageWeight(coverage[i], scale); w != 0)
            p[i] = blendPixel(p[i], c, w);
}

constexpr SpanKernels kScalar{"scalar", fillScalar, blendScalar, blendEachScalar,
                              blendCoverageScalar};

#if defined(ZV_SPANS_X86)
// Four pixels at a time, the sums of blendPixel in 16-bit lanes: d * (256 - a) + c * a stays
// below 2^16, and >> 8 of it is the scalar's result.
inline __m128i blend4(__m128i d, __m128i lo_ca, __m128i hi_ca, __m128i lo_inv, __m128i hi_inv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), lo_inv), lo_ca), 8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), hi_inv), hi_ca), 8);
    return _mm_packus_epi16(lo, hi);
}

void fillSse2(uint32_t* p, int n, uint32_t c) {
    const __m128i v = _mm_set1_epi32(int(c));
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    for (; i < n; ++i) p[i] = c;
}

void blendSse2(uint32_t* p, int n, uint32_t c, uint32_t a) {
    const __m128i inv = _mm_set1_epi16(short(256 - a));
    const __m128i ca = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), _mm_setzero_si128()), _mm_set1_epi16(short(a)));
    const __m128i opaque = _mm_set1_epi32(int(kAlphaByte));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* q = reinterpret_cast<__m128i*>(p + i);
        _mm_storeu_si128(q, _mm_or_si128(blend4(_mm_loadu_si128(q), ca, ca, inv, inv), opaque));
    }
    for (; i < n; ++i) p[i] = blendPixel(p[i], c, a);
}

void blendEachSse2(uint32_t* p, const uint16_t* weights, int n, uint32_t c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), zero);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(int(kAlphaByte));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t w4;
        std::memcpy(&w4, weights + i, 8);
        if (w4 == 0) continue;
        // Each weight spread over its pixel's four channels.
        const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + i));
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        const __m128i lo_a = _mm_unpacklo_epi32(pairs, pairs),
                      hi_a = _mm_unpackhi_epi32(pairs, pairs);
        auto* q = reinterpret_cast<__m128i*>(p + i);
        const __m128i blended =
            blend4(_mm_loadu_si128(q), _mm_mullo_epi16(c16, lo_a), _mm_mullo_epi16(c16, hi_a),
                   _mm_sub_epi16(full, lo_a), _mm_sub_epi16(full, hi_a));
        // A pixel under a weight of 0 keeps its alpha byte too.
        const __m128i touched = _mm_cmpgt_epi32(_mm_unpacklo_epi16(w, zero), zero);
        _mm_storeu_si128(q, _mm_or_si128(blended, _mm_and_si128(touched, opaque)));
    }
    blendEachScalar(p + i, weights + i, n - i, c);
}

// Eight pixels of coverage at a time, runs of none skipped whole.
void blendCoverageSse2(uint32_t* p, const uint8_t* coverage, int n, uint32_t c, uint32_t scale) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), zero);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(int(kAlphaByte));
    const __m128i k = _mm_set1_epi16(short(scale));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i cov8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + i));
        const __m128i cov = _mm_unpacklo_epi8(cov8, zero);
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi16(cov, zero));
        if (none == 0xFFFF) continue;
        // (coverage * scale + 2^15) >> 16 is the high half plus the low half's top bit.
        const __m128i w = scale == 0 ? _mm_add_epi16(cov, _mm_srli_epi16(cov, 7))
                                     : _mm_add_epi16(_mm_mulhi_epu16(cov, k),
                                                     _mm_srli_epi16(_mm_mullo_epi16(cov, k), 15));
        for (int half = 0; half < 2; ++half) {
            const __m128i wh = half == 0 ? w : _mm_unpackhi_epi64(w, w);
            const __m128i pairs = _mm_unpacklo_epi16(wh, wh);
            const __m128i lo_a = _mm_unpacklo_epi32(pairs, pairs);
            const __m128i hi_a = _mm_unpackhi_epi32(pairs, pairs);
            auto* q = reinterpret_cast<__m128i*>(p + i + 4 * half);
            const __m128i blended =
                blend4(_mm_loadu_si128(q), _mm_mullo_epi16(c16, lo_a), _mm_mullo_epi16(c16, hi_a),
                       _mm_sub_epi16(full, lo_a), _mm_sub_epi16(full, hi_a));
            const __m128i touched = _mm_cmpgt_epi32(_mm_unpacklo_epi16(wh, zero), zero);
            _mm_storeu_si128(q, _mm_or_si128(blended, _mm_and_si128(touched, opaque)));
        }
    }
    blendCoverageScalar(p + i, coverage + i, n - i, c, scale);
}

constexpr SpanKernels kSse2{"sse2", fillSse2, blendSse2, blendEachSse2, blendCoverageSse2};

// Eight pixels a store; long runs are aligned to the cache line's halves first.
__attribute__((target("avx2"))) void fillAvx2(uint32_t* p, int n, uint32_t c) {
    const __m256i v = _mm256_set1_epi32(int(c));
    int i = 0;
    if (n >= 32) {
        const int head = int((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 4;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
        i = head;
        for (; i + 32 <= n; i += 32) {
            auto* q = reinterpret_cast<__m256i*>(p + i);
            _mm256_store_si256(q, v);
            _mm256_store_si256(q + 1, v);
            _mm256_store_si256(q + 2, v);
            _mm256_store_si256(q + 3, v);
        }
    }
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    if (i + 4 <= n) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm256_castsi256_si128(v));
        i += 4;
    }
    for (; i < n; ++i) p[i] = c;
}

__attribute__((target("avx2"))) void blendAvx2(uint32_t* p, int n, uint32_t c, uint32_t a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inv = _mm256_set1_epi16(short(256 - a));
    const __m256i ca = _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(int(c)), zero),
                                          _mm256_set1_epi16(short(a)));
    const __m256i opaque = _mm256_set1_epi32(int(kAlphaByte));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* q = reinterpret_cast<__m256i*>(p + i);
        const __m256i d = _mm256_loadu_si256(q);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inv), ca), 8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inv), ca), 8);
        _mm256_storeu_si256(q, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    if (i + 4 <= n) {
        auto* q = reinterpret_cast<__m128i*>(p + i);
        const __m128i ca4 = _mm256_castsi256_si128(ca), inv4 = _mm256_castsi256_si128(inv);
        _mm_storeu_si128(q, _mm_or_si128(blend4(_mm_loadu_si128(q), ca4, ca4, inv4, inv4),
                                         _mm256_castsi256_si128(opaque)));
        i += 4;
    }
    for (; i < n; ++i) p[i] = blendPixel(p[i], c, a);
}

// Eight pixels a step as blendCoverageSse2 does four.
__attribute__((target("avx2"))) void blendCoverageAvx2(uint32_t* p, const uint8_t* coverage, int n,
                                                       uint32_t c, uint32_t scale) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(c)), zero);
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i opaque = _mm256_set1_epi32(int(kAlphaByte));
    const __m128i k = _mm_set1_epi16(short(scale));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i cov = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + i)), _mm_setzero_si128());
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(cov, _mm_setzero_si128())) == 0xFFFF) continue;
        const __m128i w = scale == 0 ? _mm_add_epi16(cov, _mm_srli_epi16(cov, 7))
                                     : _mm_add_epi16(_mm_mulhi_epu16(cov, k),
                                                     _mm_srli_epi16(_mm_mullo_epi16(cov, k), 15));
        // Pixels 0-3 and 4-7 in the two halves, each weight in both 16-bit halves of its own.
        const __m256i w32 = _mm256_cvtepu16_epi32(w);
        const __m256i both = _mm256_or_si256(w32, _mm256_slli_epi32(w32, 16));
        const __m256i lo_a = _mm256_unpacklo_epi32(both, both);
        const __m256i hi_a = _mm256_unpackhi_epi32(both, both);
        auto* q = reinterpret_cast<__m256i*>(p + i);
        const __m256i d = _mm256_loadu_si256(q);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(
                _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, lo_a)),
                _mm256_mullo_epi16(c16, lo_a)),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(
                _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, hi_a)),
                _mm256_mullo_epi16(c16, hi_a)),
            8);
        const __m256i touched = _mm256_cmpgt_epi32(w32, zero);
        _mm256_storeu_si256(
            q, _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_and_si256(touched, opaque)));
    }
    // The compiler leaves this out before a tail call: without it the upper halves stay
    // dirty and every SSE instruction after (ours, and other libraries') pays for them.
    _mm256_zeroupper();
    blendCoverageScalar(p + i, coverage + i, n - i, c, scale);
}

constexpr SpanKernels kAvx2{"avx2", fillAvx2, blendAvx2, blendEachSse2, blendCoverageAvx2};

bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

#if defined(__wasm_simd128__)
// The page's build: the same 16-bit sums in WebAssembly's 128-bit lanes.
void fillWasm(uint32_t* p, int n, uint32_t c) {
    const v128_t v = wasm_i32x4_splat(int(c));
    int i = 0;
    for (; i + 4 <= n; i += 4) wasm_v128_store(p + i, v);
    for (; i < n; ++i) p[i] = c;
}

void blendWasm(uint32_t* p, int n, uint32_t c, uint32_t a) {
    const v128_t inv = wasm_i16x8_splat(short(256 - a));
    const v128_t ca = wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(wasm_i32x4_splat(int(c))),
                                     wasm_i16x8_splat(short(a)));
    const v128_t opaque = wasm_i32x4_splat(int(kAlphaByte));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t d = wasm_v128_load(p + i);
        const v128_t lo = wasm_u16x8_shr(
            wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(d), inv), ca), 8);
        const v128_t hi = wasm_u16x8_shr(
            wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(d), inv), ca), 8);
        wasm_v128_store(p + i, wasm_v128_or(wasm_u8x16_narrow_i16x8(lo, hi), opaque));
    }
    for (; i < n; ++i) p[i] = blendPixel(p[i], c, a);
}

constexpr SpanKernels kWasm{"simd128", fillWasm, blendWasm, blendEachScalar, blendCoverageScalar};
#endif

}  // namespace

const SpanKernels& SpanKernels::best() {
#if defined(ZV_SPANS_X86)
    static const SpanKernels& chosen = hasAvx2() ? kAvx2 : kSse2;
    return chosen;
#elif defined(__wasm_simd128__)
    return kWasm;
#else
    return kScalar;
#endif
}

std::vector<const SpanKernels*> SpanKernels::available() {
    std::vector<const SpanKernels*> sets{&kScalar};
#if defined(ZV_SPANS_X86)
    sets.push_back(&kSse2);
    if (hasAvx2()) sets.push_back(&kAvx2);
#elif defined(__wasm_simd128__)
    sets.push_back(&kWasm);
#endif
    return sets;
}

}  // namespace eng
