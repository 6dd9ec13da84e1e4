// The colour kits of the five stages, checked as a table: what the look promises of every
// stage (solid walls that stand out from the gaps, rings that can be built) holds for all.
#include <gtest/gtest.h>

#include <cmath>

#include "art/StageArt.h"

namespace {

double luminance(eng::Color c) {
    auto lin = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// 1 for the same brightness, 21 for white on black.
double contrast(eng::Color a, eng::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(StageKits, EveryStageHasSolidWallsThatStandOutFromTheGaps) {
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const art::StagePalette& p = art::stagePalette(stage);
        const art::WallKit kit = art::wallKit(stage);
        // Through a gap the player sees the sky and the rings behind.
        EXPECT_GE(contrast(kit.panel, p.sky), 3.0);
        EXPECT_GE(contrast(kit.panel, p.ring), 3.0);
        EXPECT_GE(contrast(kit.edge, p.ring), 3.0);
        EXPECT_EQ(kit.panel.a, 255) << "walls are solid";
        EXPECT_GT(luminance(kit.edge), luminance(kit.panel));
        EXPECT_LT(luminance(kit.dark), luminance(kit.panel));
    }
}

TEST(StageKits, EveryStageRingCanBeBuilt) {
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const art::StagePalette& p = art::stagePalette(stage);
        EXPECT_TRUE(p.sides == 0 || p.sides >= 5) << "round, or a polygon close to it";
        EXPECT_GE(p.panels, 4);
        EXPECT_EQ(p.panels % 2, 0) << "panels alternate in two colours";
    }
}

TEST(StageKits, StagesBeyondTheFifthComeRoundAgain) {
    EXPECT_EQ(&art::stagePalette(6), &art::stagePalette(1));
    EXPECT_EQ(&art::stagePalette(0), &art::stagePalette(5));
}

}  // namespace
