#pragma once
#include <cstddef>
#include <string_view>

// Texts of the sports games' score box, written into the caller's buffer so that a
// clock tick or a display tick does not allocate.
namespace mini_text {

inline constexpr size_t kBufferSize = 48;

// counter / divisor cut (not rounded) to two decimals, always with two, then the unit:
// 845 / 1000 -> "0.84", -19305 / 1000 -> "-19.30". 64-bit, so no flight overflows it.
std::string_view twoDecimal(long long counter, long long divisor, std::string_view unit,
                            char (&out)[kBufferSize]);

// A stored best of the long jump or the hurdle race, kept in hundredths: 234 -> "2.34",
// 5 -> "0.05", 100000 -> "1000.00". A negative best keeps its sign (-1930 -> "-19.30").
std::string_view storedBest(double best, std::string_view unit, char (&out)[kBufferSize]);

// A whole number as it is.
std::string_view whole(long long n, std::string_view unit, char (&out)[kBufferSize]);

}  // namespace mini_text
