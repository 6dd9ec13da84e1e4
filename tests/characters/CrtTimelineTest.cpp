/*
 * Holds each slot's timeline table against the runner clip that plays it. The two must agree on
 * the frame count and on the frame where each label starts. Within the table, segments must follow
 * one another without overlap and steps must come in frame order, both inside the clip's length.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "characters/CrtTimeline.h"
#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "support/GameApp.h"

namespace {

// A frame count changed in the table must still leave a timeline the runner can play.
TEST(CrtTimeline, EveryStepLiesOnTheTimelineAndNamesALabelOfIt) {
    GameApp app;
    for (int slot = 0; slot < Info_Crt::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const CrtTimeline& t = crtTimeline(slot);
        const Crt_Base& crt = app.ingame().infoCrt->runner(slot);
        EXPECT_EQ(crt.totalFrames(), t.totalFrames);
        int lastFrame = 0;
        for (const CrtSegment& s : t.segments) {
            EXPECT_LT(lastFrame, s.first) << s.label;
            EXPECT_LE(s.first, s.last) << s.label;
            // Starting from 0, this makes the first segment begin at frame 1 or later. A segment
            // ending at 22 needs the next to begin at 23 or beyond; a gap between them is
            // accepted.
            lastFrame = s.last;
            EXPECT_EQ(crt.frameOfLabel(s.label), s.first);
        }
        EXPECT_LE(lastFrame, t.totalFrames);
        int lastStep = 0;
        for (const CrtStep& s : t.steps) {
            EXPECT_LE(lastStep, s.frame);  // in frame order: one script per frame
            EXPECT_LE(s.frame, t.totalFrames);
            lastStep = s.frame;
            const bool namesLabel = s.action == CrtAction::LoopAgain || s.action == CrtAction::Play;
            if (namesLabel) {
                EXPECT_GT(crt.frameOfLabel(s.label), 0) << s.frame;
            }
            if (s.action == CrtAction::Sound || s.action == CrtAction::SoundIfCurrent) {
                EXPECT_NE(s.label, nullptr) << s.frame;
            }
        }
    }
}

}  // namespace
