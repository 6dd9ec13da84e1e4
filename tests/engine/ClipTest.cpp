/*
 * Checks how a clip's playhead, frame scripts and labels behave, alone and on a stage. A goto runs
 * the target frame's script at once, whereas a frame reached by playing runs its script later in
 * the tick, after the tick listeners. A listener may therefore still move the playhead, and its
 * goto then replaces the script that was due. Ticks reach a clip only through the stage it sits
 * on, directly or nested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Clock.h"
#include "engine/Stage.h"

namespace eng {
namespace {

// A ten-frame clip on the stage whose scripts on frames 1, 3, 4, 7 and 10 log their frame.
class ClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage.addChild(clip);
        for (int f : {1, 3, 4, 7, 10})
            clip.addFrameScript(f, [this, f] { log.push_back("script " + std::to_string(f)); });
        clip.addLabel("run", 4);
    }
    void tick() {
        clock.advanceTick();
        stage.tick();
    }

    VirtualClock clock;
    Stage stage{clock};
    Clip clip{10};
    std::vector<std::string> log;
};

TEST_F(ClipTest, GotoRunsTheTargetFramesScriptAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> go;
        bool playing;
    };
    const Case cases[] = {
        {"gotoAndStop(4)", [](Clip& c) { c.gotoAndStop(4); }, false},
        {"gotoAndPlay(4)", [](Clip& c) { c.gotoAndPlay(4); }, true},
        {"gotoAndStop(run)", [](Clip& c) { c.gotoAndStop("run"); }, false},
        {"gotoAndPlay(run)", [](Clip& c) { c.gotoAndPlay("run"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from frame 2, which has no script and is not the target, and drops
        // what the case before it logged.
        clip.gotoAndStop(2);
        log.clear();

        c.go(clip);
        EXPECT_EQ(clip.currentFrame(), 4);
        EXPECT_EQ(clip.isPlaying(), c.playing);
        EXPECT_EQ(log, std::vector<std::string>{"script 4"});

        // The tick after the goto does not run frame 4's script a second time.
        log.clear();
        tick();
        EXPECT_EQ(clip.currentFrame(), c.playing ? 5 : 4);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(ClipTest, GotoToAnUnknownLabelFailsLoudly) {
    // 0 can stand for no such label because frames start at 1. Each death check runs its goto in a
    // child process, so clip itself does not change.
    EXPECT_EQ(clip.frameOfLabel("jump"), 0);
    EXPECT_DEATH(clip.gotoAndStop("jump"), "no label 'jump'");
    EXPECT_DEATH(clip.gotoAndPlay("jump"), "no label 'jump'");
}

TEST_F(ClipTest, PlayingAdvancesOneFramePerTickAndWrapsAfterTheLast) {
    clip.play();
    // Nine ticks lead from frame 1 to 10; the tenth, below, wraps to 1 and runs that frame's
    // script like any other.
    for (int expected = 2; expected <= 10; ++expected) {
        tick();
        ASSERT_EQ(clip.currentFrame(), expected);
    }
    log.clear();
    tick();
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"script 1"});
    EXPECT_TRUE(clip.isPlaying());
}

TEST_F(ClipTest, EnteredFramesScriptRunsAfterTheTickListenersOfThatTick) {
    stage.onTick.add([this] { log.push_back("tick at " + std::to_string(clip.currentFrame())); });
    clip.gotoAndPlay(2);
    log.clear();

    tick();
    tick();
    // The listener already sees the new frame; the script follows it in the same tick.
    EXPECT_EQ(log, (std::vector<std::string>{"tick at 3", "script 3", "tick at 4", "script 4"}));
}

TEST_F(ClipTest, GotoInATickListenerSupersedesTheEnteredFramesScript) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> go;
        std::vector<std::string> expected;
        int frameAfter;
    };
    const Case cases[] = {
        {"to another frame", [](Clip& c) { c.gotoAndStop(7); }, {"script 7"}, 7},
        {"to the frame just entered", [](Clip& c) { c.gotoAndPlay(3); }, {"script 3"}, 3},
        {"to a frame without a script", [](Clip& c) { c.gotoAndStop(8); }, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From 2 the tick enters frame 3, whose own script would log script 3. The second case
        // still expects one entry, not two, as the goto has run that script already.
        clip.gotoAndPlay(2);
        log.clear();
        ListenerId id = stage.onTick.add([&] { c.go(clip); });

        tick();  // enters frame 3, whose script is due
        // Without this the listener would steer the clip in the next case as well.
        stage.onTick.remove(id);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(clip.currentFrame(), c.frameAfter);
    }
}

TEST_F(ClipTest, FrameScriptsCanSteerThePlayhead) {
    // Art loops a segment by a goto on its last frame and holds on a frame by stopping.
    clip.addFrameScript(6, [this] { clip.gotoAndPlay(4); });
    clip.addFrameScript(9, [this] { clip.stop(); });

    // 4 plays to 5, then to 6, whose script sends the playhead back to 4 within that same tick;
    // the third tick moves on to 5.
    clip.gotoAndPlay(4);
    tick();
    tick();  // frame 6 jumps back to 4
    EXPECT_EQ(clip.currentFrame(), 4);
    tick();
    EXPECT_EQ(clip.currentFrame(), 5);

    // 8 plays to 9 and stops there, so the second tick changes nothing.
    clip.gotoAndPlay(8);
    tick();
    tick();
    EXPECT_EQ(clip.currentFrame(), 9);
    EXPECT_FALSE(clip.isPlaying());
}

TEST(ClipLabel, IsTheNearestLabelAtOrBeforeThePlayhead) {
    Clip clip(12);
    // Added out of order on purpose: art declares labels in any order.
    clip.addLabel("fall", 9);
    clip.addLabel("idle", 3);
    clip.addLabel("jump", 6);

    // Frames 1 and 2 lie before the first label and give an empty name; 5 still belongs to idle at
    // 3, and 6 switches to jump.
    const struct {
        int frame;
        const char* label;
    } cases[] = {
        {1, ""},     {2, ""},     {3, "idle"}, {5, "idle"},
        {6, "jump"}, {8, "jump"}, {9, "fall"}, {12, "fall"},
    };
    for (const auto& c : cases) {
        clip.gotoAndStop(c.frame);
        EXPECT_EQ(clip.currentLabel(), c.label) << "frame " << c.frame;
    }
    EXPECT_EQ(clip.frameOfLabel("jump"), 6);
}

TEST(ClipOnStage, OnlyClipsOnTheStageAdvanceAndEachOnlyOnce) {
    VirtualClock clock;
    Stage stage(clock);
    Container layer;
    Clip onStage(5), nested(5), inner(5), offStage(5), removed(5);
    stage.addChild(layer);
    layer.addChild(onStage);
    stage.addChild(nested);
    nested.addChild(inner);  // a clip inside a clip
    stage.addChild(removed);
    int offStageScripts = 0;
    offStage.addFrameScript(2, [&] { ++offStageScripts; });
    for (Clip* c : {&onStage, &nested, &inner, &offStage, &removed}) c->play();

    // Two ticks move a clip from 1 to 3, whatever its depth; one visited twice per tick would
    // stand at 5. removed sees just the first tick and stays at 2, while offStage is not reached
    // although it was told to play.
    clock.advanceTick();
    stage.tick();
    stage.removeChild(removed);
    clock.advanceTick();
    stage.tick();

    EXPECT_EQ(onStage.currentFrame(), 3);
    EXPECT_EQ(nested.currentFrame(), 3);
    EXPECT_EQ(inner.currentFrame(), 3);
    EXPECT_EQ(removed.currentFrame(), 2);
    EXPECT_EQ(offStage.currentFrame(), 1);
    EXPECT_EQ(offStageScripts, 0);
}

}  // namespace
}  // namespace eng
