#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Stage.h"
#include "engine/Timer.h"

namespace eng {
namespace {

class TimerTest : public ::testing::Test {
  protected:
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceTick();
            stage.tick();
        }
    }
    VirtualClock clock{60};
    Stage stage{clock, 60};
};

TEST_F(TimerTest, RepeatingTimerFiresAsOftenAsItIsDue) {
    const struct {
        double delayMs;
        int ticks;
        int expected;
    } cases[] = {
        {10, 600, 1000},  // the run's clock counts real hundredths, though a tick is 16.7 ms
        {10, 60, 100},   {10, 1, 1},    {10, 2, 3},    {100, 60, 10},
        {100, 600, 100}, {1000, 59, 0}, {1000, 60, 1}, {1000.0 / 60, 600, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delayMs << " ms over " << c.ticks << " ticks");
        Timer t(stage.timers(), c.delayMs);
        int fired = 0;
        t.onTimer = [&] { ++fired; };
        t.start();
        ticks(c.ticks);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(t.currentCount(), c.expected);
        EXPECT_TRUE(t.running());
    }
}

TEST_F(TimerTest, CountedTimerStopsAfterItsCountThenCompletes) {
    Timer t(stage.timers(), 100, 3);
    std::vector<std::string> log;
    t.onTimer = [&] { log.push_back("timer " + std::to_string(t.currentCount())); };
    t.onComplete = [&] { log.push_back("complete"); };
    t.start();

    ticks(600);
    EXPECT_EQ(log, (std::vector<std::string>{"timer 1", "timer 2", "timer 3", "complete"}));
    EXPECT_FALSE(t.running());

    // Several counts due within one tick still end at the count.
    Timer fast(stage.timers(), 1, 5);
    int completes = 0;
    fast.onComplete = [&] { ++completes; };
    fast.start();
    ticks(1);
    EXPECT_EQ(fast.currentCount(), 5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TimerTest, StopResetAndRestart) {
    Timer t(stage.timers(), 100);
    t.start();
    ticks(60);
    t.stop();
    ticks(60);
    EXPECT_EQ(t.currentCount(), 10);
    EXPECT_FALSE(t.running());

    // Restarting counts on, from now.
    t.start();
    ticks(5);
    EXPECT_EQ(t.currentCount(), 10);
    ticks(1);
    EXPECT_EQ(t.currentCount(), 11);

    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_FALSE(t.running());
    ticks(60);
    EXPECT_EQ(t.currentCount(), 0);

    // Starting a running timer keeps its schedule.
    t.start();
    ticks(3);
    t.start();
    ticks(3);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(TimerTest, StoppingInsideTheHandlerEndsACatchUpAtOnce) {
    Timer t(stage.timers(), 1);  // about 16 counts due each tick
    t.onTimer = [&] {
        if (t.currentCount() == 5) t.stop();
    };
    t.start();
    ticks(3);
    EXPECT_EQ(t.currentCount(), 5);
}

TEST_F(TimerTest, DestroyedTimerIsForgottenAndHandlersMayCreateTimers) {
    auto gone = std::make_unique<Timer>(stage.timers(), 10);
    gone->start();
    gone.reset();

    std::vector<std::unique_ptr<Timer>> made;
    Timer spawner(stage.timers(), 100, 20);
    spawner.onTimer = [&] {
        made.push_back(std::make_unique<Timer>(stage.timers(), 100));
        made.back()->start();
    };
    spawner.start();
    ticks(120);
    ASSERT_EQ(made.size(), 20u);
    EXPECT_EQ(made.front()->currentCount(), 19);
}

TEST_F(TimerTest, DestroyingATimerFromAHandlerDoesNotHoldBackTheOthers) {
    auto first = std::make_unique<Timer>(stage.timers(), 100);
    Timer ender(stage.timers(), 100, 1);
    Timer other(stage.timers(), 100);
    ender.onTimer = [&] { first.reset(); };  // say, the end of a run drops its clock
    for (Timer* t : {first.get(), &ender, &other}) t->start();
    ticks(6);
    EXPECT_EQ(other.currentCount(), 1);
}

// The owner of a countdown commonly drops it when it completes. Touching the timer after
// its handler returned would be a use after free, which only the sanitizer build notices;
// the child process keeps its report to this test.
TEST(TimerDeathTest, TimerMayBeDestroyedByItsOwnHandlers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VirtualClock clock;
            Stage stage(clock);
            auto countdown = std::make_unique<Timer>(stage.timers(), 1, 3);
            auto repeating = std::make_unique<Timer>(stage.timers(), 1);
            countdown->onComplete = [&] { countdown.reset(); };
            repeating->onTimer = [&] { repeating.reset(); };
            countdown->start();
            repeating->start();
            for (int i = 0; i < 3; ++i) {
                clock.advanceTick();
                stage.tick();
            }
            std::exit(!countdown && !repeating ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng
