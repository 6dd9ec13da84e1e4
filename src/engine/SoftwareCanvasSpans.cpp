#include "engine/SoftwareCanvasSpans.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

float edgeRunScalar(uint32_t* p, float* cover, float* area, int n, float acc, uint32_t c,
                    float weight) {
    auto put = [&](int i, float winding) {
        if (const uint32_t a = fillWeight(winding - area[i], weight); a != 0)
            p[i] = blendPixel(p[i], c, a);
        cover[i] = 0;
        area[i] = 0;
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        float sums[4];
        inclusiveSums4(acc, cover + i, sums);
        for (int k = 0; k < 4; ++k) put(i + k, sums[k]);
        acc = sums[3];
    }
    for (; i < n; ++i) {
        acc += cover[i];
        put(i, acc);
    }
    return acc;
}

// A fill's rows with one set's loops: Ops gives edges (a run of marked groups, as
// edgeRunScalar), fill and blend.
template <class Ops>
[[gnu::always_inline]] inline void sweepRow(const FillRows& f, const Ops& ops, uint32_t* pixels,
                                            float* cover, float* area, uint64_t* marks) {
    float acc = 0;
    int from = 0;  // the first pixel not drawn yet
    const auto spanTo = [&](int to) {
        const uint32_t a = fillWeight(acc, f.weight);
        if (a >= 256) {
            ops.fill(pixels + from, to - from, f.colour);
        } else if (a > 0) {
            ops.blend(pixels + from, to - from, f.colour, a);
        }
    };
    for (int word = f.firstWord; word <= f.lastWord; ++word) {
        uint64_t bits = marks[word];
        if (bits == 0) continue;
        marks[word] = 0;
        // Group by group: most runs of marked groups are one group long.
        do {
            const int x0 = (word * 64 + std::countr_zero(bits)) * kFillGroup;
            bits &= bits - 1;
            if (x0 > from) spanTo(x0);
            // A whole group by a constant count, which the vector sets' loops unroll.
            const bool whole = x0 + kFillGroup <= f.width;
            const int n = whole ? kFillGroup : f.width - x0;
            acc = whole ? ops.edges(pixels + x0, cover + x0, area + x0, kFillGroup, acc, f.colour,
                                    f.weight)
                        : ops.edges(pixels + x0, cover + x0, area + x0, n, acc, f.colour, f.weight);
            from = x0 + n;
        } while (bits != 0);
    }
    if (from > 0 && from < f.width) spanTo(f.width);
}

template <class Ops>
[[gnu::always_inline]] inline void sweepRows(const FillRows& f, const Ops& ops = Ops()) {
    for (int r = 0; r < f.rows; ++r)
        sweepRow<Ops>(f, ops, f.pixels + size_t(r) * f.pixelStride,
                      f.cover + size_t(r) * f.cellStride, f.area + size_t(r) * f.cellStride,
                      f.marks + size_t(r) * f.markStride);
}

// A set's fillRows from its run, fill and blend loops, for the sets that need no constants
// made per band.
template <auto Edges, auto Fill, auto Blend>
struct LoopsOf {
    static constexpr auto edges = Edges;
    static constexpr auto fill = Fill;
    static constexpr auto blend = Blend;
};

template <auto Edges, auto Fill, auto Blend>
void fillRowsBy(const FillRows& f) {
    sweepRows<LoopsOf<Edges, Fill, Blend>>(f);
}

constexpr SpanKernels kScalar{
    "scalar",        fillScalar,          blendScalar,
    blendEachScalar, blendCoverageScalar, fillRowsBy<edgeRunScalar, fillScalar, blendScalar>};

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

// The fill weights of four windings: fillWeight lane by lane, a winding of 4 or more (a
// fill whose contours overlap four deep) folded by the scalar fmod.
inline __m128i fillWeights4(__m128 v, __m128 weight) {
    const __m128 sign = _mm_set1_ps(-0.0f), two = _mm_set1_ps(2.0f);
    v = _mm_andnot_ps(sign, v);
    // Between 2 and 4, the fmod is v - 2, exactly; past 4 the fmod itself.
    if (_mm_movemask_ps(_mm_cmpge_ps(v, _mm_set1_ps(4.0f))) != 0) [[unlikely]] {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, v);
        for (float& f : lanes) f = foldPastTwo(f);
        v = _mm_load_ps(lanes);
    } else {
        v = _mm_sub_ps(v, _mm_and_ps(_mm_cmpgt_ps(v, two), two));
    }
    const __m128 folded = _mm_min_ps(v, _mm_sub_ps(two, v));
    const __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(folded, weight), _mm_set1_ps(0.5f)));
    // min(a, 256) without SSE4.1's minimum of 32-bit lanes.
    const __m128i full = _mm_set1_epi32(256);
    const __m128i over = _mm_cmpgt_epi32(a, full);
    return _mm_or_si128(_mm_andnot_si128(over, a), _mm_and_si128(over, full));
}

// acc plus the running sums of four covers (inclusiveSums4's order), and the new acc in
// every lane.
inline __m128 inclusiveSums4(__m128 acc, __m128 d) {
    const __m128 t = _mm_add_ps(d, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(d), 4)));
    const __m128 u = _mm_add_ps(t, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(t), 8)));
    return _mm_add_ps(acc, u);
}

// Four pixels blended by their own weights (0..256) in 32-bit lanes; 0 leaves a pixel be.
inline __m128i blendByWeights4(__m128i d, __m128i w, __m128i c16) {
    const __m128i w16 = _mm_packs_epi32(w, w);
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    const __m128i lo_a = _mm_unpacklo_epi32(pairs, pairs), hi_a = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i blended = blend4(d, _mm_mullo_epi16(c16, lo_a), _mm_mullo_epi16(c16, hi_a),
                                   _mm_sub_epi16(full, lo_a), _mm_sub_epi16(full, hi_a));
    const __m128i touched = _mm_cmpgt_epi32(w, _mm_setzero_si128());
    return _mm_or_si128(blended, _mm_and_si128(touched, _mm_set1_epi32(int(kAlphaByte))));
}

float edgeRunSse2(uint32_t* p, float* cover, float* area, int n, float acc, uint32_t c,
                  float weight) {
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), _mm_setzero_si128());
    const __m128 w = _mm_set1_ps(weight);
    __m128 carry = _mm_set1_ps(acc);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 sums = inclusiveSums4(carry, _mm_loadu_ps(cover + i));
        carry = _mm_shuffle_ps(sums, sums, 0xFF);
        const __m128i a = fillWeights4(_mm_sub_ps(sums, _mm_loadu_ps(area + i)), w);
        _mm_storeu_ps(cover + i, _mm_setzero_ps());
        _mm_storeu_ps(area + i, _mm_setzero_ps());
        auto* q = reinterpret_cast<__m128i*>(p + i);
        _mm_storeu_si128(q, blendByWeights4(_mm_loadu_si128(q), a, c16));
    }
    return edgeRunScalar(p + i, cover + i, area + i, n - i, _mm_cvtss_f32(carry), c, weight);
}

constexpr SpanKernels kSse2{
    "sse2",        fillSse2,          blendSse2,
    blendEachSse2, blendCoverageSse2, fillRowsBy<edgeRunSse2, fillSse2, blendSse2>};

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

// Eight pixels a step, in two blocks of four as edgeRunSse2 sums them: the second block's
// sums start from the first's last. The fill's constants are made once for its band.
struct Avx2Ops {
    __m256i c16, full16, full, opaque;
    __m256 weight;

    __attribute__((target("avx2"))) explicit Avx2Ops(const FillRows& f)
        : c16(_mm256_unpacklo_epi8(_mm256_set1_epi32(int(f.colour)), _mm256_setzero_si256())),
          full16(_mm256_set1_epi16(256)),
          full(_mm256_set1_epi32(256)),
          opaque(_mm256_set1_epi32(int(kAlphaByte))),
          weight(_mm256_set1_ps(f.weight)) {}

    static constexpr auto fill = fillAvx2;
    static constexpr auto blend = blendAvx2;

    __attribute__((target("avx2"))) float edges(uint32_t* p, float* cover, float* area, int n,
                                                float acc, uint32_t c, float w) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256 half = _mm256_set1_ps(0.5f), sign = _mm256_set1_ps(-0.0f);
        const __m256 two = _mm256_set1_ps(2.0f), four = _mm256_set1_ps(4.0f);
        __m128 carry = _mm_set1_ps(acc);
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256 d = _mm256_loadu_ps(cover + i);
            const __m256 t =
                _mm256_add_ps(d, _mm256_castsi256_ps(_mm256_slli_si256(_mm256_castps_si256(d), 4)));
            const __m256 u =
                _mm256_add_ps(t, _mm256_castsi256_ps(_mm256_slli_si256(_mm256_castps_si256(t), 8)));
            const __m128 lo = _mm_add_ps(carry, _mm256_castps256_ps128(u));
            const __m128 hi = _mm_add_ps(_mm_shuffle_ps(lo, lo, 0xFF), _mm256_extractf128_ps(u, 1));
            carry = _mm_shuffle_ps(hi, hi, 0xFF);
            __m256 v = _mm256_andnot_ps(
                sign, _mm256_sub_ps(_mm256_set_m128(hi, lo), _mm256_loadu_ps(area + i)));
            // Between 2 and 4, the fmod is v - 2, exactly; past 4 the fmod itself.
            if (_mm256_movemask_ps(_mm256_cmp_ps(v, four, _CMP_GE_OQ)) != 0) [[unlikely]] {
                alignas(32) float lanes[8];
                _mm256_store_ps(lanes, v);
                for (float& f : lanes) f = foldPastTwo(f);
                v = _mm256_load_ps(lanes);
            } else {
                v = _mm256_sub_ps(v, _mm256_and_ps(_mm256_cmp_ps(v, two, _CMP_GT_OQ), two));
            }
            const __m256 folded = _mm256_min_ps(v, _mm256_sub_ps(two, v));
            const __m256i a = _mm256_min_epi32(
                _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(folded, weight), half)), full);
            _mm256_storeu_ps(cover + i, _mm256_setzero_ps());
            _mm256_storeu_ps(area + i, _mm256_setzero_ps());
            // Each weight in both 16-bit halves of its pixel's lanes, as blendCoverageAvx2 does.
            const __m256i both = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
            const __m256i lo_a = _mm256_unpacklo_epi32(both, both);
            const __m256i hi_a = _mm256_unpackhi_epi32(both, both);
            auto* q = reinterpret_cast<__m256i*>(p + i);
            const __m256i px = _mm256_loadu_si256(q);
            const __m256i blo = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero),
                                                    _mm256_sub_epi16(full16, lo_a)),
                                 _mm256_mullo_epi16(c16, lo_a)),
                8);
            const __m256i bhi = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero),
                                                    _mm256_sub_epi16(full16, hi_a)),
                                 _mm256_mullo_epi16(c16, hi_a)),
                8);
            const __m256i touched = _mm256_cmpgt_epi32(a, zero);
            _mm256_storeu_si256(q, _mm256_or_si256(_mm256_packus_epi16(blo, bhi),
                                                   _mm256_and_si256(touched, opaque)));
        }
        const float rest = _mm_cvtss_f32(carry);
        return i < n ? edgeRunSse2(p + i, cover + i, area + i, n - i, rest, c, w) : rest;
    }
};

__attribute__((target("avx2"))) void fillRowsAvx2(const FillRows& f) {
    sweepRows(f, Avx2Ops(f));
    _mm256_zeroupper();  // as in blendCoverageAvx2
}

constexpr SpanKernels kAvx2{"avx2",        fillAvx2,          blendAvx2,
                            blendEachSse2, blendCoverageAvx2, fillRowsAvx2};

bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Sixteen pixels a step where the machine has 512-bit lanes: the spans as blendAvx2 and
// fillAvx2 do them eight at a time, a span's last pixels under a mask; edges as AVX2's.
#define ZV_AVX512 __attribute__((target("avx512f,avx512bw,avx2")))

ZV_AVX512 void fillAvx512(uint32_t* p, int n, uint32_t c) {
    const __m512i v = _mm512_set1_epi32(int(c));
    int i = 0;
    if (n >= 64) {
        const int head = int((64 - (reinterpret_cast<uintptr_t>(p) & 63)) & 63) / 4;
        _mm512_storeu_si512(p, v);
        i = head;
        for (; i + 32 <= n; i += 32) {
            _mm512_store_si512(p + i, v);
            _mm512_store_si512(p + i + 16, v);
        }
    }
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(p + i, v);
    if (i < n) _mm512_mask_storeu_epi32(p + i, __mmask16((1u << (n - i)) - 1), v);
}

// c over sixteen pixels d by a weight: ca is c's channels times it, inv 256 less it.
ZV_AVX512 inline __m512i blend16(__m512i d, __m512i ca, __m512i inv) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i lo = _mm512_srli_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), inv), ca), 8);
    const __m512i hi = _mm512_srli_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), inv), ca), 8);
    return _mm512_or_si512(_mm512_packus_epi16(lo, hi), _mm512_set1_epi32(int(kAlphaByte)));
}

ZV_AVX512 void blendAvx512(uint32_t* p, int n, uint32_t c, uint32_t a) {
    const __m512i inv = _mm512_set1_epi16(short(256 - a));
    const __m512i ca =
        _mm512_mullo_epi16(_mm512_unpacklo_epi8(_mm512_set1_epi32(int(c)), _mm512_setzero_si512()),
                           _mm512_set1_epi16(short(a)));
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(p + i, blend16(_mm512_loadu_si512(p + i), ca, inv));
    if (i < n) {
        const auto rest = __mmask16((1u << (n - i)) - 1);
        _mm512_mask_storeu_epi32(p + i, rest,
                                 blend16(_mm512_maskz_loadu_epi32(rest, p + i), ca, inv));
    }
}

struct Avx512Ops : Avx2Ops {
    using Avx2Ops::Avx2Ops;
    static constexpr auto fill = fillAvx512;
    static constexpr auto blend = blendAvx512;
};

ZV_AVX512 void fillRowsAvx512(const FillRows& f) {
    sweepRows(f, Avx512Ops(f));
    _mm256_zeroupper();
}

constexpr SpanKernels kAvx512{"avx512",      fillAvx512,        blendAvx512,
                              blendEachSse2, blendCoverageAvx2, fillRowsAvx512};

bool hasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && hasAvx2();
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

// Four pixels a step, summed and folded as edgeRunSse2 does.
float edgeRunWasm(uint32_t* p, float* cover, float* area, int n, float acc, uint32_t c,
                  float weight) {
    const v128_t zero = wasm_i32x4_splat(0);
    const v128_t c16 = wasm_u16x8_extend_low_u8x16(wasm_i32x4_splat(int(c)));
    const v128_t w = wasm_f32x4_splat(weight), half = wasm_f32x4_splat(0.5f);
    const v128_t two = wasm_f32x4_splat(2.0f), full = wasm_i32x4_splat(256);
    const v128_t full16 = wasm_i16x8_splat(256), opaque = wasm_i32x4_splat(int(kAlphaByte));
    v128_t carry = wasm_f32x4_splat(acc);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t d = wasm_v128_load(cover + i);
        const v128_t t = wasm_f32x4_add(d, wasm_i32x4_shuffle(zero, d, 0, 4, 5, 6));
        const v128_t u = wasm_f32x4_add(t, wasm_i32x4_shuffle(zero, t, 0, 1, 4, 5));
        const v128_t sums = wasm_f32x4_add(carry, u);
        carry = wasm_i32x4_shuffle(sums, sums, 3, 3, 3, 3);
        v128_t v = wasm_f32x4_abs(wasm_f32x4_sub(sums, wasm_v128_load(area + i)));
        // Between 2 and 4, the fmod is v - 2, exactly; past 4 the fmod itself.
        if (wasm_v128_any_true(wasm_f32x4_ge(v, wasm_f32x4_splat(4.0f)))) [[unlikely]] {
            alignas(16) float lanes[4];
            wasm_v128_store(lanes, v);
            for (float& f : lanes) f = foldPastTwo(f);
            v = wasm_v128_load(lanes);
        } else {
            v = wasm_f32x4_sub(v, wasm_v128_and(wasm_f32x4_gt(v, two), two));
        }
        const v128_t folded = wasm_f32x4_pmin(v, wasm_f32x4_sub(two, v));
        const v128_t a = wasm_i32x4_min(
            wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_add(wasm_f32x4_mul(folded, w), half)), full);
        wasm_v128_store(cover + i, zero);
        wasm_v128_store(area + i, zero);
        const v128_t a16 = wasm_i16x8_narrow_i32x4(a, a);
        const v128_t lo_a = wasm_i16x8_shuffle(a16, a16, 0, 0, 0, 0, 1, 1, 1, 1);
        const v128_t hi_a = wasm_i16x8_shuffle(a16, a16, 2, 2, 2, 2, 3, 3, 3, 3);
        const v128_t px = wasm_v128_load(p + i);
        const v128_t lo = wasm_u16x8_shr(
            wasm_i16x8_add(
                wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(px), wasm_i16x8_sub(full16, lo_a)),
                wasm_i16x8_mul(c16, lo_a)),
            8);
        const v128_t hi = wasm_u16x8_shr(
            wasm_i16x8_add(
                wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(px), wasm_i16x8_sub(full16, hi_a)),
                wasm_i16x8_mul(c16, hi_a)),
            8);
        const v128_t touched = wasm_i32x4_gt(a, zero);
        wasm_v128_store(
            p + i, wasm_v128_or(wasm_u8x16_narrow_i16x8(lo, hi), wasm_v128_and(touched, opaque)));
    }
    return edgeRunScalar(p + i, cover + i, area + i, n - i, wasm_f32x4_extract_lane(carry, 0), c,
                         weight);
}

constexpr SpanKernels kWasm{"simd128",           fillWasm,
                            blendWasm,           blendEachScalar,
                            blendCoverageScalar, fillRowsBy<edgeRunWasm, fillWasm, blendWasm>};
#endif

}  // namespace

const SpanKernels& SpanKernels::best() {
#if defined(ZV_SPANS_X86)
    static const SpanKernels& chosen = hasAvx512() ? kAvx512 : hasAvx2() ? kAvx2 : kSse2;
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
    if (hasAvx512()) sets.push_back(&kAvx512);
#elif defined(__wasm_simd128__)
    sets.push_back(&kWasm);
#endif
    return sets;
}

}  // namespace eng
