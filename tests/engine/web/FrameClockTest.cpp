#include <gtest/gtest.h>

#include <vector>

#include "engine/web/FrameClock.h"

namespace eng {
namespace {

// The ticks of each frame, for frames that come after the given times between them.
std::vector<int> ticksOfFrames(const std::vector<double>& gapsMs) {
    FrameClock clock(60);
    std::vector<int> out;
    double now = 1000;
    out.push_back(clock.ticksDue(now));
    for (double gap : gapsMs) out.push_back(clock.ticksDue(now += gap));
    return out;
}

TEST(FrameClockTest, EachFrameRunsTheTicksItsTimeAsks) {
    const struct {
        const char* what;
        std::vector<double> gapsMs;
        std::vector<int> ticks;
    } cases[] = {
        // A display at the tick rate whose frames come a little early or late.
        {"60 Hz with jitter", {16.7, 14.1, 19.2, 16.0, 12.9, 20.3, 16.7}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"30 Hz", {33.3, 33.4, 33.3}, {1, 2, 2, 2}},
        {"20 Hz", {50, 50, 50}, {1, 3, 3, 3}},
        {"120 Hz", {8.33, 8.33, 8.34, 8.33, 8.33, 8.34}, {1, 0, 1, 0, 1, 0, 1}},
        // Past four a frame the game slows instead of jumping.
        {"10 Hz", {100, 100}, {1, 4, 4}},
        {"a stall, then 60 Hz", {16.7, 700, 16.7, 16.6}, {1, 1, 4, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ticksOfFrames(c.gapsMs), c.ticks);
    }
}

TEST(FrameClockTest, TicksKeepRealTimeUntilABatchIsFull) {
    const struct {
        double gapMs;
        double ticksASecond;
    } cases[] = {
        {1000.0 / 60, 60},
        {1000.0 / 144, 60},
        {25, 60},
        {40, 60},
        {61, 60},   // nearly the slowest frames that still keep the time, 4 ticks
                    // each
        {100, 40},  // too slow: 4 ticks a frame, the game runs at 40 ticks a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames every " << c.gapMs << " ms");
        FrameClock clock(60);
        int ticks = 0;
        double now = 0;
        for (int i = 0; i * c.gapMs <= 10000; ++i) ticks += clock.ticksDue(now = i * c.gapMs);
        EXPECT_NEAR(ticks, c.ticksASecond * now / 1000, 2);
    }
}

TEST(FrameClockTest, ARestartDropsTheTimeBefore) {
    FrameClock clock(60);
    EXPECT_EQ(clock.ticksDue(0), 1);
    EXPECT_EQ(clock.ticksDue(16.7), 1);
    clock.restart(60000);  // the page was hidden for a minute
    EXPECT_EQ(clock.ticksDue(60000), 1);
    EXPECT_EQ(clock.ticksDue(60016.7), 1);
}

}  // namespace
}  // namespace eng
