#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Stage.h"

namespace eng {
namespace {

TEST(StageTick, RunsTimersCompletionsPlayheadsListenersThenScripts) {
    VirtualClock clock;
    Stage stage(clock);
    Clip clip(3);
    stage.addChild(clip);
    std::vector<std::string> log;

    Timer timer(stage.timers(), 1000.0 / 60, 1);
    timer.onTimer = [&] {
        log.push_back("timer");
        stage.completions().post([&] { log.push_back("completion"); });
    };
    timer.start();
    clip.addFrameScript(2, [&] { log.push_back("script"); });
    stage.onTick.add([&] { log.push_back("listener at " + std::to_string(clip.currentFrame())); });
    clip.play();

    clock.advanceTick();
    stage.tick();

    // A completion posted by a timer of the same tick already runs in that tick.
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "completion", "listener at 2", "script"}));
    EXPECT_EQ(stage.tickCount(), 1u);
}

// An effect's owner may drop it from a tick listener after its clip entered a frame with a
// script. Running that script anyway would be a use after free, which only the sanitizer
// build notices; the child process keeps its report to this test.
TEST(StageDeathTest, ClipDestroyedByATickListenerIsNotRunAfterwards) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VirtualClock clock;
            Stage stage(clock);
            auto effect = std::make_unique<Clip>(3);
            int scripts = 0;
            effect->addFrameScript(2, [&] { ++scripts; });
            stage.addChild(*effect);
            effect->play();
            stage.onTick.add([&] { effect.reset(); });
            clock.advanceTick();
            stage.tick();
            std::exit(scripts == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng
