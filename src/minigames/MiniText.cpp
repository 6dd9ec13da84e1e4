#include "minigames/MiniText.h"

#include <cmath>
#include <cstdio>

namespace mini_text {

std::string_view twoDecimal(long long counter, long long divisor, std::string_view unit,
                            char (&out)[kBufferSize]) {
    // Whole and decimals from the magnitude, so that a value between -1 and 0 keeps its
    // sign and the cut goes towards zero on both sides.
    const bool negative = counter < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(counter)
                                                  : static_cast<unsigned long long>(counter);
    const unsigned long long d = static_cast<unsigned long long>(divisor);
    const unsigned long long whole = magnitude / d;
    const unsigned long long hundredths = (magnitude % d) * 100 / d;
    const int n = std::snprintf(out, kBufferSize, "%s%llu.%02llu%.*s", negative ? "-" : "", whole,
                                hundredths, int(unit.size()), unit.data());
    return {out, size_t(n)};
}

std::string_view storedBest(double best, std::string_view unit, char (&out)[kBufferSize]) {
    return twoDecimal(std::llround(best), 100, unit, out);
}

std::string_view whole(long long n, std::string_view unit, char (&out)[kBufferSize]) {
    const int len = std::snprintf(out, kBufferSize, "%lld%.*s", n, int(unit.size()), unit.data());
    return {out, size_t(len)};
}

}  // namespace mini_text
