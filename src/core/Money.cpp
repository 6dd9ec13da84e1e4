#include "core/Money.h"

#include <cstdio>

size_t formatMoneyInto(long long n, char* out) {
    char digits[24];
    const int len = std::snprintf(digits, sizeof digits, "%lld", n < 0 ? 0 : n);
    const int r = (len - 1) % 3;
    size_t k = 0;
    for (int i = 0; i < len; ++i) {
        out[k++] = digits[i];
        if ((i - r) % 3 == 0 && i != len - 1) out[k++] = ',';
    }
    return k;
}

std::string formatMoney(long long n) {
    char buf[32];
    return std::string(buf, formatMoneyInto(n, buf));
}
