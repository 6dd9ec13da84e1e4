#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/LifetimeToken.h"
#include "engine/Platform.h"
#include "engine/Stage.h"
#include "engine/Worker.h"

namespace eng {
namespace {

class WorkerTest : public ::testing::TestWithParam<bool> {
  protected:
    void tick() {
        clock.advanceTick();
        stage.tick();
    }
    bool inlineMode() const { return GetParam(); }
    // A job that logs itself, and whose continuation logs itself too.
    Worker::Job logged(int i) {
        return [this, i] {
            jobs.push_back(i);
            return [this, i] { continued.push_back(i); };
        };
    }
    VirtualClock clock;
    Stage stage{clock};
    std::vector<int> jobs;  // the worker's, read once it is idle
    std::vector<int> continued;
};

TEST_P(WorkerTest, StopRunsEveryJobGivenAndTheirContinuationsComeInOrder) {
    Worker worker(stage.completions(), inlineMode());
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(worker.run(logged(i)), Worker::Ticket(i));
    worker.stop();
    EXPECT_EQ(worker.run(logged(99)), 0u) << "a stopped worker takes no more jobs";
    EXPECT_TRUE(continued.empty());

    tick();
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(jobs, expected);
    EXPECT_EQ(continued, expected);
}

TEST_P(WorkerTest, WaitingForATicketMeansThatJobAndEveryEarlierOneHaveRun) {
    Worker worker(inlineMode());  // answers nobody
    Worker::Ticket last = 0;
    for (int i = 1; i <= 10; ++i)
        last = worker.run([this, i] {
            jobs.push_back(i);
            return std::function<void()>();
        });
    worker.waitFor(last);
    EXPECT_EQ(jobs.size(), 10u);
    EXPECT_TRUE(worker.waitIdle(std::chrono::milliseconds(0)));
    EXPECT_EQ(worker.inlineMode(), inlineMode() || !kBuildHasThreads);
}

INSTANTIATE_TEST_SUITE_P(InlineAndThreaded, WorkerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Inline" : "Threaded"; });

TEST(WorkerInline, AJobThatGivesAnotherLeavesTheWorkerIdle) {
    Worker worker(true);
    std::vector<std::string> log;
    worker.run([&] {
        worker.run([&] {
            log.push_back("inner");
            return std::function<void()>();
        });
        log.push_back("outer");
        return std::function<void()>();
    });
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_TRUE(worker.waitIdle(std::chrono::milliseconds(0)));
}

TEST(WorkerStop, PastItsLimitDropsTheJobsNotStartedAndCutsShortTheOneRunning) {
    if (!kBuildHasThreads) GTEST_SKIP() << "no threads";
    VirtualClock clock;
    Stage stage{clock};
    std::promise<void> started, cut;
    std::future<void> cutSignal = cut.get_future();
    std::vector<std::string> log;
    Worker worker(stage.completions(), false);
    worker.run([&] {
        started.set_value();
        cutSignal.wait();  // a statement waiting for a lock, until it is told to give up
        return [&] { log.push_back("cut short"); };
    });
    for (int i = 0; i < 3; ++i)
        worker.run([&] { return [&] { log.push_back("dropped job ran"); }; });
    started.get_future().wait();

    bool cutCalled = false;
    worker.stop(std::chrono::milliseconds(0), [&] {
        cutCalled = true;
        cut.set_value();
    });
    EXPECT_TRUE(cutCalled);
    EXPECT_TRUE(worker.waitIdle(std::chrono::milliseconds(0)));
    clock.advanceTick();
    stage.tick();
    EXPECT_EQ(log, std::vector<std::string>{"cut short"});
}

TEST(WorkerStop, WithinItsLimitNothingIsCutShort) {
    VirtualClock clock;
    Stage stage{clock};
    int ran = 0;
    Worker worker(stage.completions(), false);
    for (int i = 0; i < 5; ++i)
        worker.run([&] {
            ++ran;
            return std::function<void()>();
        });
    bool cutCalled = false;
    worker.waitIdle();
    worker.stop(std::chrono::milliseconds(0), [&] { cutCalled = true; });
    EXPECT_EQ(ran, 5);
    EXPECT_FALSE(cutCalled);
}

// An owner that hands its worker a job whose continuation touches the owner.
struct Owner {
    Owner(CompletionQueue& done, bool inlineMode, std::vector<std::string>& log)
        : worker(done, inlineMode), log(log) {}
    void ask(std::string what) {
        worker.run([this, guard = alive.guard(), what] {
            return guard.wrap([this, what] { log.push_back(what); });
        });
    }
    Worker worker;  // goes after the token: its last jobs still post
    std::vector<std::string>& log;
    LifetimeToken alive;
};

TEST(LifetimeToken, AContinuationOfAnOwnerGoneBeforeItRunsDoesNotRun) {
    struct Case {
        const char* name;
        bool inlineMode;
        bool ownerGoes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"inline, owner stays", true, false, {"a", "b"}},
        {"inline, owner goes", true, true, {}},
        {"threaded, owner stays", false, false, {"a", "b"}},
        {"threaded, owner goes", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        Stage stage{clock};
        std::vector<std::string> log;
        auto owner = std::make_unique<Owner>(stage.completions(), c.inlineMode, log);
        owner->ask("a");
        owner->ask("b");
        if (c.ownerGoes)
            owner.reset();
        else
            owner->worker.waitIdle();
        clock.advanceTick();
        stage.tick();
        EXPECT_EQ(log, c.expected);
    }
}

TEST(LifetimeToken, EndingItEarlyOrPostingDirectlyFollowsTheSameRule) {
    VirtualClock clock;
    Stage stage{clock};
    std::vector<std::string> log;
    LifetimeToken kept, ended;
    stage.completions().post(kept.bind([&] { log.push_back("kept"); }));
    stage.completions().post(ended.bind([&] { log.push_back("ended"); }));
    const LifetimeToken::Guard before = ended.guard();
    ended.end();
    EXPECT_FALSE(before.alive());
    EXPECT_FALSE(ended.guard().alive());
    EXPECT_TRUE(kept.guard().alive());
    EXPECT_FALSE(LifetimeToken::Guard().alive());
    clock.advanceTick();
    stage.tick();
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace eng
