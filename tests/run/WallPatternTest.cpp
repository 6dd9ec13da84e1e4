#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/WallArt.h"
#include "engine/Clock.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Stage.h"
#include "run/HitPoints.h"

namespace {

constexpr float kHitRadius = float(HitPoints::kRadius);  // the runner's two hit points
constexpr float kHitSpread = float(HitPoints::kSpread);
constexpr float kReach = 1.5f;  // the runner's angle never gets past this
constexpr float kPi = float(M_PI);

bool turns(int pattern) {
    return (pattern >= 5 && pattern <= 8) || pattern >= 13;
}

// The number after the label's first character: the pattern's item layout.
int layoutOf(const art::PatternArt& mc, int pattern) {
    const std::string_view label = mc.labelOfFrame(pattern);
    return label.size() > 1 ? std::stoi(std::string(label.substr(1))) : 0;
}

// A wall at the tunnel's centre, as the run places it, tested with the real hit tests.
class WallPatternTest : public ::testing::Test {
  protected:
    WallPatternTest() {
        tunnel.x = 360;
        tunnel.y = 640;
        tunnel.addChild(wall);
    }

    void show(int pattern, float rotation = 0, float z = 0) {
        wall.mc.gotoAndStop(pattern);
        wall.mcItem.gotoAndStop(layoutOf(wall.mc, pattern));
        wall.rotation = rotation;
        wall.z = z;
    }

    static eng::Vec2 onScreen(float angle, float r) {
        return {360 + std::sin(angle) * r, 640 + std::cos(angle) * r};
    }
    bool safe(eng::Vec2 p) const { return wall.mc.mcSafe.hitTestPoint(p.x, p.y); }
    bool solid(eng::Vec2 p) const { return wall.mc.mcHit.hitTestPoint(p.x, p.y); }

    // Both hit points in a gap and clear of the wall, at the wall's current depth.
    bool passes(float angle) const {
        for (float side : {-kHitSpread, kHitSpread}) {
            const eng::Vec2 p = onScreen(angle + side, kHitRadius);
            if (!safe(p) || solid(p)) return false;
        }
        return true;
    }

    // A runner angle in reach that passes both where the wall is first tested and where a
    // fast wall may already have come closer; searched from the bottom outwards.
    std::optional<float> passAngle(int pattern, float rotation) {
        for (int i = 0; i <= 150; ++i) {
            for (float sign : {1.f, -1.f}) {
                const float a = sign * float(i) * 0.01f;
                bool ok = true;
                for (float z : {0.f, -300.f}) {
                    show(pattern, rotation, z);
                    ok = ok && passes(a);
                }
                if (ok) return a;
            }
        }
        return std::nullopt;
    }

    eng::Container tunnel;
    art::WallArt wall;
};

TEST_F(WallPatternTest, EveryPatternLeavesAGapInReachAtEveryQuarterTurn) {
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p)
        for (float rotation : {0.f, 90.f, 180.f, 270.f})
            EXPECT_TRUE(passAngle(p, rotation))
                << "pattern " << p << " turned " << rotation << " degrees has no way through";
}

// A turning wall reaches the runner at any angle, the tunnel's own spin added.
TEST_F(WallPatternTest, TurningPatternsLeaveAGapInReachAtEveryAngle) {
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        if (!turns(p)) continue;
        for (int rotation = 0; rotation < 360; ++rotation)
            EXPECT_TRUE(passAngle(p, float(rotation)))
                << "pattern " << p << " turned " << rotation << " degrees has no way through";
    }
}

// Measured around the whole circle at the hit points' radius: a gap narrower than the
// runner plus a margin would look passable and is not.
TEST_F(WallPatternTest, GapsFitTheRunnerAndNarrowFromOneWaveToTheNext) {
    constexpr int kSteps = 2000;
    constexpr float kNarrowest = 0.55f;
    float narrowest[art::PatternArt::kPatterns + 1], widest[art::PatternArt::kPatterns + 1];
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        SCOPED_TRACE("pattern " + std::to_string(p));
        show(p);
        bool inside[kSteps];
        int first = -1;
        for (int i = 0; i < kSteps; ++i) {
            const eng::Vec2 pt = onScreen(2 * kPi * float(i) / kSteps, kHitRadius);
            inside[i] = safe(pt);
            EXPECT_NE(inside[i], solid(pt)) << "every point is either wall or gap";
            if (!inside[i] && first < 0) first = i;
        }
        ASSERT_GE(first, 0) << "no wall at all";
        int gaps = 0, run = 0;
        narrowest[p] = 2 * kPi;
        widest[p] = 0;
        for (int k = 1; k <= kSteps; ++k) {
            if (inside[(first + k) % kSteps]) {
                ++run;
            } else if (run > 0) {
                const float width = 2 * kPi * float(run) / kSteps;
                narrowest[p] = std::min(narrowest[p], width);
                widest[p] = std::max(widest[p], width);
                ++gaps;
                run = 0;
            }
        }
        EXPECT_GE(gaps, 2);
        EXPECT_GE(narrowest[p], kNarrowest);
    }
    // Still walls of wave 3 against those of wave 1, turning ones of wave 4 against wave 2.
    for (int easy : {1, 5}) {
        const int hard = easy + 8;
        const float easiest = *std::min_element(narrowest + easy, narrowest + easy + 4);
        const float hardest = *std::max_element(widest + hard, widest + hard + 4);
        EXPECT_LT(hardest, easiest)
            << "patterns " << hard << "-" << hard + 3 << " against " << easy << "-" << easy + 3;
    }
}

TEST_F(WallPatternTest, TheBatteryOfEveryPatternSitsInAGapOnTheRunnersPath) {
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        SCOPED_TRACE("pattern " + std::to_string(p));
        for (float rotation : {0.f, 90.f}) {
            show(p, rotation);
            eng::Matrix m;
            ASSERT_TRUE(wall.mcItem.mc.screenMatrix(m));
            const eng::Vec2 at = m.apply(0, 0);
            EXPECT_TRUE(safe(at));
            EXPECT_FALSE(solid(at));
            const float r = std::hypot(at.x - 360, at.y - 640);
            EXPECT_GE(r, 230);
            EXPECT_LE(r, 300);
        }
    }
}

TEST_F(WallPatternTest, LabelsTheRunPlaysAreThere) {
    EXPECT_GE(wall.totalFrames(), 13);
    EXPECT_EQ(wall.frameOfLabel("READY"), 1);
    EXPECT_EQ(wall.frameOfLabel("BREAK"), 2);
    EXPECT_EQ(wall.mcItem.mc.frameOfLabel("READY"), 1);
    EXPECT_GT(wall.mcItem.mc.frameOfLabel("GET"), 1);
    for (const char* label : {"W0", "W1", "W2", "W3"})
        EXPECT_GT(wall.effCase.frameOfLabel(label), 1) << label;

    ASSERT_EQ(wall.mc.totalFrames(), art::PatternArt::kPatterns);
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        const int n = layoutOf(wall.mc, p);
        EXPECT_GE(n, 1) << "pattern " << p << " label '" << wall.mc.labelOfFrame(p) << "'";
        EXPECT_LE(n, wall.mcItem.totalFrames()) << "pattern " << p;
    }
}

// Animations played on the stage's clock, and what they leave on screen.
class WallAnimationTest : public ::testing::Test {
  protected:
    WallAnimationTest() {
        tunnel.x = 360;
        tunnel.y = 640;
        stage.addChild(tunnel);
        tunnel.addChild(wall);
        image.resize(180, 320);
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceTick();
            stage.tick();
        }
    }
    // Whether this part of the wall, drawn where it stands with the rest of the wall
    // hidden, puts any pixel on screen.
    bool drawsSomething(const eng::DisplayObject& part) {
        std::vector<std::pair<eng::DisplayObject*, bool>> hidden;
        for (const eng::DisplayObject* o = &part; o != &tunnel; o = o->parent()) {
            const eng::Container& up = *o->parent();
            for (int i = 0; i < up.numChildren(); ++i) {
                eng::DisplayObject& sibling = up.childAt(i);
                if (&sibling == o) continue;
                hidden.push_back({&sibling, sibling.visible});
                sibling.visible = false;
            }
        }
        eng::SoftwareCanvas canvas(image, 0.25f, nullptr);
        const eng::Color ground{1, 2, 3, 255};
        canvas.clear(ground);
        eng::renderTree(tunnel, canvas);
        for (auto& [o, was] : hidden) o->visible = was;
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            if (image.rgba[i] != ground.r || image.rgba[i + 1] != ground.g ||
                image.rgba[i + 2] != ground.b)
                return true;
        return false;
    }

    eng::VirtualClock clock;
    eng::Stage stage{clock};
    eng::Container tunnel;
    art::WallArt wall;
    eng::Image image;
};

TEST_F(WallAnimationTest, TheGapsAreNeverDrawnAndTheWallIs) {
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        wall.mc.gotoAndStop(p);
        EXPECT_FALSE(drawsSomething(wall.mc.mcSafe)) << "pattern " << p;
        EXPECT_TRUE(drawsSomething(wall.mc.mcHit)) << "pattern " << p;
    }
}

TEST_F(WallAnimationTest, EveryBreakFliesOffAndComesToRestUnseen) {
    for (const char* label : {"W0", "W1", "W2", "W3"}) {
        SCOPED_TRACE(label);
        wall.effCase.gotoAndPlay(label);
        tick(1);
        EXPECT_TRUE(drawsSomething(wall.effCase));
        tick(wall.effCase.totalFrames());
        EXPECT_EQ(wall.effCase.currentFrame(), 1);
        EXPECT_FALSE(wall.effCase.isPlaying());
        EXPECT_FALSE(drawsSomething(wall.effCase));
    }
}

TEST_F(WallAnimationTest, ABrokenWallIsGoneUntilItIsSetUpAgain) {
    wall.mc.gotoAndStop(6);
    wall.gotoAndPlay("BREAK");
    wall.effCase.gotoAndPlay("W2");
    tick(art::WallArt::kBreakEnd - 2);
    ASSERT_EQ(wall.currentFrame(), art::WallArt::kBreakEnd);
    EXPECT_FALSE(drawsSomething(wall.mc));
    EXPECT_FALSE(drawsSomething(wall.mcItem));

    // Set up for its next pass while the shards of the last one still fly.
    wall.gotoAndStop("READY");
    EXPECT_TRUE(drawsSomething(wall.mc));
    EXPECT_TRUE(drawsSomething(wall.mcItem));
    EXPECT_FALSE(drawsSomething(wall.effCase));
}

TEST_F(WallAnimationTest, ACollectedBatteryPopsAndStaysGone) {
    art::BatteryItemArt& item = wall.mcItem.mc;
    EXPECT_TRUE(drawsSomething(item));
    item.gotoAndPlay("GET");
    tick(2);
    EXPECT_TRUE(drawsSomething(item));
    tick(item.totalFrames() * 2);
    EXPECT_FALSE(item.isPlaying());
    EXPECT_EQ(item.currentFrame(), item.totalFrames());
    EXPECT_EQ(item.currentLabel(), "GET");
    EXPECT_FALSE(drawsSomething(item));
    item.gotoAndStop("READY");
    EXPECT_TRUE(drawsSomething(item));
}

// A stage change must reach the patterns not on show as well.
TEST_F(WallAnimationTest, ANewStageRecoloursEveryPattern) {
    wall.mc.gotoAndStop(3);
    const eng::Color before = wall.mc.mcHit.paths().front().color;
    wall.setStage(2);
    const eng::Color after = wall.mc.mcHit.paths().front().color;
    ASSERT_FALSE(before.r == after.r && before.g == after.g && before.b == after.b);
    for (int p = 1; p <= art::PatternArt::kPatterns; ++p) {
        wall.mc.gotoAndStop(p);
        for (const auto& path : wall.mc.mcHit.paths()) {
            EXPECT_EQ(path.color.r, after.r) << "pattern " << p;
            EXPECT_EQ(path.color.g, after.g) << "pattern " << p;
            EXPECT_EQ(path.color.b, after.b) << "pattern " << p;
        }
    }
}

}  // namespace
