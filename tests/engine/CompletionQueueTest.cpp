#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/CompletionQueue.h"
#include "engine/Stage.h"
#include "engine/Worker.h"

namespace eng {
namespace {

class CompletionTest : public ::testing::Test {
  protected:
    void tick() {
        clock.advanceTick();
        stage.tick();
    }
    VirtualClock clock;
    // Built from clock, so clock must stay declared above it: members are initialised in
    // declaration order.
    Stage stage{clock};
    const std::thread::id gameThread = std::this_thread::get_id();
};

TEST_F(CompletionTest, RunInPostedOrderOnlyWhenTheTickDrainsThem) {
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) stage.completions().post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(stage.completions().empty());

    // A completion that posts another leaves it for the next tick.
    stage.completions().post([&] { stage.completions().post([&] { ran.push_back(99); }); });
    tick();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    tick();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
    EXPECT_TRUE(stage.completions().empty());
}

TEST_F(CompletionTest, PostsFromSeveralThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::pair<int, int>> ran;
    bool allOnGameThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                stage.completions().post([&, t, i] {
                    // No lock is needed here: the completions run inside tick(), after the posting
                    // threads were joined. t and i are captured by value because both loops have
                    // ended by then.
                    ran.emplace_back(t, i);
                    allOnGameThread &= std::this_thread::get_id() == gameThread;
                });
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());

    tick();
    ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (auto [t, i] : ran) {
        // Threads may interleave freely, so each has its own counter. With 4 * 500 = 2000 entries
        // in total, matching every step also proves that none was lost or run twice.
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
    EXPECT_TRUE(allOnGameThread);
}

TEST_F(CompletionTest, ThreadedWorkerRunsJobsInOrderAndPostsTheirContinuations) {
    std::vector<int> jobsRun;  // touched by the worker only, read after it joined
    std::vector<int> continued;
    bool jobsOffGameThread = true;
    bool continuationsOnGameThread = true;
    {
        // With false the jobs run off the game thread. The inner scope destroys the worker before
        // jobsRun is read, so the two threads never touch it at once.
        Worker worker(stage.completions(), false);
        for (int i = 0; i < 50; ++i) {
            worker.run([&, i] {
                jobsRun.push_back(i);
                jobsOffGameThread &= std::this_thread::get_id() != gameThread;
                return [&, i] {
                    continued.push_back(i);
                    continuationsOnGameThread &= std::this_thread::get_id() == gameThread;
                };
            });
        }
    }  // the worker finishes its queue before it goes
    EXPECT_TRUE(continued.empty());

    tick();
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[i] = i;
    EXPECT_EQ(jobsRun, expected);
    EXPECT_EQ(continued, expected);
    EXPECT_TRUE(jobsOffGameThread);
    EXPECT_TRUE(continuationsOnGameThread);
}

TEST_F(CompletionTest, InlineWorkerRunsTheJobAtOnceAndTheContinuationNextTick) {
    Worker worker(stage.completions(), true);
    std::vector<std::string> log;
    worker.run([&] {
        log.push_back("job");
        EXPECT_EQ(std::this_thread::get_id(), gameThread);
        return [&] { log.push_back("continuation"); };
    });
    EXPECT_EQ(log, std::vector<std::string>{"job"});
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"job", "continuation"}));
}

}  // namespace
}  // namespace eng
