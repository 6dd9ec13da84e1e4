#include <gtest/gtest.h>

#include <algorithm>

#include "engine/web/AdaptiveWidth.h"

namespace eng {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

// A phone whose frame at 1080 across takes ms1080, and less with fewer pixels; the
// display waits for a frame that takes longer than one of its own.
struct Phone {
    double ms1080;
    double now = 0;
    void play(AdaptiveWidth& w, double seconds) {
        for (const double end = now + seconds * 1000; now < end;) {
            const double scale = w.width() / 1080.0;
            const double work = ms1080 * scale * scale;
            now += std::max(kFrameMs, work);
            w.frameDone(now, work);
        }
    }
};

TEST(AdaptiveWidthTest, SettlesOnTheLargestWidthThatKeepsUp) {
    const struct {
        int screen;
        double ms1080;
        int settled;
    } cases[] = {
        {1080, 5, 1080},  // a fast phone draws at its own pixels
        {1080, 14, 900},  // a frame of 14 ms leaves the browser no time to show it
        {1080, 20, 720},  {1080, 60, 540},
        {1080, 200, 540},  // the least: a slower phone runs fewer frames of more ticks
        {720, 14, 720},   {720, 30, 540},
        {480, 200, 480},  // a small screen has nothing to step down to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " across, " << c.ms1080 << " ms at 1080");
        AdaptiveWidth w(kFrameMs);
        w.setScreen(c.screen);
        EXPECT_EQ(w.width(), c.screen);
        Phone phone{c.ms1080};
        phone.play(w, 10);
        EXPECT_EQ(w.width(), c.settled);
        phone.play(w, 20);
        EXPECT_EQ(w.width(), c.settled) << "it does not step back and forth";
    }
}

TEST(AdaptiveWidthTest, StepsBackUpWhenThereIsRoom) {
    AdaptiveWidth w(kFrameMs);
    w.setScreen(1082);  // 412 CSS pixels at 2.625: the most is 1080
    EXPECT_EQ(w.width(), 1080);
    Phone phone{60};  // something else takes the processor for a while
    phone.play(w, 10);
    EXPECT_EQ(w.width(), 540);
    phone.ms1080 = 5;
    phone.play(w, 10);
    EXPECT_EQ(w.width(), 1080);
}

TEST(AdaptiveWidthTest, TheSlowFramesOfTheStartDoNotCount) {
    AdaptiveWidth w(kFrameMs);
    w.setScreen(1080);
    Phone phone{80};  // the first screens and the sounds being made
    phone.play(w, 0.9);
    phone.ms1080 = 5;
    phone.play(w, 1.5);
    EXPECT_EQ(w.width(), 1080);
}

TEST(AdaptiveWidthTest, AFixedWidthStays) {
    AdaptiveWidth w(kFrameMs);
    w.setScreen(1080);
    w.fix(720);
    Phone phone{60};
    phone.play(w, 10);
    EXPECT_EQ(w.width(), 720);
}

}  // namespace
}  // namespace eng
