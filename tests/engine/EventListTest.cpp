#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Events.h"

namespace eng {
namespace {

TEST(EventList, RemovingDuringADispatchSkipsOnlyTheRemoved) {
    EventList<int> list;
    std::vector<std::string> log;
    ListenerId a = -1, b = -1, c = -1;
    a = list.add([&](int n) {
        log.push_back("a" + std::to_string(n));
        list.remove(c);  // not run yet: skipped from now on
    });
    b = list.add([&](int n) {
        log.push_back("b" + std::to_string(n));
        list.remove(a);  // already ran
    });
    c = list.add([&](int n) { log.push_back("c" + std::to_string(n)); });

    list.dispatch(1);
    list.dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(c, -1);
    EXPECT_NE(b, -1);
}

TEST(EventList, ARemovedIdCannotRemoveTheListenerThatReusesItsSlot) {
    EventList<> list;
    int first = 0, second = 0;
    ListenerId id = list.add([&] { ++first; });
    list.remove(id);
    ListenerId other = list.add([&] { ++second; });
    list.remove(id);  // already removed: must not touch the new occupant
    list.dispatch();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NE(other, -1);
}

// Tells whether a listener was destroyed while it was still running.
struct SelfRemover {
    EventList<>* list;
    ListenerId* id;
    static inline bool running = false;
    static inline bool destroyedWhileRunning = false;
    ~SelfRemover() {
        if (running) destroyedWhileRunning = true;
    }
    void operator()() const {
        running = true;
        list->remove(*id);
        running = false;
    }
};

TEST(EventList, ListenerRemovingItselfIsNotDestroyedWhileRunning) {
    EventList<> list;
    ListenerId id = -1;
    id = list.add(SelfRemover{&list, &id});
    SelfRemover::destroyedWhileRunning = false;
    list.dispatch();
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(SelfRemover::destroyedWhileRunning);
}

TEST(EventList, OneShotListenersAddedDuringDispatchesReuseTheirSlots) {
    // "On the next tick, do this once", asked for every tick: the list must not grow.
    EventList<> list;
    ListenerId oneShot = -1;
    int ran = 0, highestId = 0;
    list.add([&] {
        if (oneShot != -1) return;
        oneShot = list.add([&] {
            ++ran;
            list.remove(oneShot);
        });
        highestId = std::max(highestId, oneShot);
    });
    for (int i = 0; i < 1000; ++i) list.dispatch();
    EXPECT_EQ(ran, 500);
    EXPECT_LE(highestId, 2);
}

// Adding listeners while one runs must not move the running one in memory. A fault reads
// freed memory, which only the sanitizer build notices; the child process keeps its
// report to this test.
TEST(EventListDeathTest, AddingDuringADispatchLeavesTheRunningListenerIntact) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EventList<> list;
            int calls = 0;
            int* counter = &calls;
            list.add([&list, counter] {
                for (int i = 0; i < 64; ++i) list.add([] {});
                ++*counter;
            });
            list.dispatch();
            list.dispatch();
            std::exit(calls == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng
