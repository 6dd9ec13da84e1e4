#pragma once
#include <cstddef>
#include <string>

// Battery amounts as the player reads them: digits in groups of three, "5,000".
std::string formatMoney(long long n);
// The same into a buffer of at least 32 bytes, without allocating; returns the length.
size_t formatMoneyInto(long long n, char* out);
