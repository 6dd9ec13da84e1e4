/*
 * Checks how a counter becomes text with two decimals and a unit, from a counter with its divisor
 * and from a stored best. Both tests walk a table of inputs and expected strings through one
 * shared buffer.
 */
#include <gtest/gtest.h>

#include <climits>

#include "minigames/MiniText.h"

TEST(MiniText, TwoDecimalsCutNotRounded) {
    struct Case {
        long long counter, divisor;
        const char* unit;
        const char* shown;
    };
    // Digits past the second decimal are dropped: 875 / 100 is 8.75 exactly, while -19305 / 1000
    // is -19.305 and shows -19.30.
    const Case cases[] = {
        {845, 1000, " m", "0.84 m"},
        {800, 1000, " m", "0.80 m"},
        {7000, 1000, " m", "7.00 m"},
        {5, 100, " sec", "0.05 sec"},
        {875, 100, " sec", "8.75 sec"},
        {-19305, 1000, " m", "-19.30 m"},
        {-500, 1000, " m", "-0.50 m"},  // the sign stays when the whole part is 0
        {999, 100, " sec", "9.99 sec"},
        // A flight far beyond 32 bits still shows every digit.
        {LLONG_MAX, 1000, " m", "9223372036854775.80 m"},
        {LLONG_MIN, 1000, " m", "-9223372036854775.80 m"},
    };
    char buf[mini_text::kBufferSize];
    for (const Case& c : cases)
        EXPECT_EQ(mini_text::twoDecimal(c.counter, c.divisor, c.unit, buf), c.shown) << c.counter;
}

TEST(MiniText, StoredBestFromItsDigits) {
    struct Case {
        double best;
        const char* shown;
    };
    // A stored best counts hundredths: 234 gives 2.34 and -5 gives -0.05, with the zeros filled
    // in.
    const Case cases[] = {
        {234, "2.34 sec"}, {34, "0.34 sec"},        {5, "0.05 sec"},
        {0, "0.00 sec"},   {100000, "1000.00 sec"}, {-1930, "-19.30 sec"},  // no digit rule breaks
        {-5, "-0.05 sec"},
    };
    char buf[mini_text::kBufferSize];
    for (const Case& c : cases)
        EXPECT_EQ(mini_text::storedBest(c.best, " sec", buf), c.shown) << c.best;
}
