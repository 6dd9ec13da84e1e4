// The sports games' texts and effects do not land on one another: a judgement never
// draws over "GO!", each countdown word stays inside its disc, the new-best light leaves
// the result in sight and the start and finish lines keep out of the arrow buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Stage.h"
#include "engine/TextField.h"
#include "minigames/MiniFixture.h"
#include "support/DrawnScreen.h"

namespace {

constexpr int kTolerance = 6;  // per channel: rounding of a blend, not a drawn shape

bool differs(const eng::Image& a, const eng::Image& b, size_t pixel) {
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[pixel * 4 + c]) - int(b.rgba[pixel * 4 + c])) > kTolerance)
            return true;
    return false;
}

// The pixels, in units, where the screen changes when `o` is hidden.
std::vector<eng::Vec2> drawnBy(DrawnScreen& screen, const eng::DisplayObject& root,
                               eng::DisplayObject& o, float scale) {
    screen.draw(root);
    const eng::Image with = screen.image();
    o.visible = false;
    screen.draw(root);
    o.visible = true;
    const eng::Image& without = screen.image();
    std::vector<eng::Vec2> out;
    for (size_t i = 0; i < size_t(with.width) * size_t(with.height); ++i)
        if (differs(with, without, i))
            out.push_back({(float(i % size_t(with.width)) + 0.5f) / scale,
                           (float(i / size_t(with.width)) + 0.5f) / scale});
    return out;
}

bool inside(const eng::Rect& r, eng::Vec2 p) {
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

TEST(MiniOverlap, AJudgementRightAfterGoTakesTheCountdownsPlace) {
    MiniFixture f;
    f.start(3);
    f.toGo();
    EffTxtRSG& rsg = *f.root.miniGames->effTxtRSG;
    EffTxtCongra& congra = *f.root.miniGames->effTxtCongra;
    ASSERT_TRUE(rsg.parent()) << "\"GO!\" should still be showing";
    f.key(eng::Key::Up);  // a rope press on the ground trips the runner
    ASSERT_EQ(congra.shown(), "OOPS");
    for (int t = 0; t < 80 && congra.parent(); ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        EXPECT_FALSE(rsg.parent() && rsg.visible && rsg.alpha > 0 &&
                     rsg.screenBounds().overlaps(congra.screenBounds()))
            << "the countdown at frame " << rsg.currentFrame() << " under the judgement";
        f.app.tick();
    }
}

TEST(MiniOverlap, EveryCountdownWordStaysInsideItsDisc) {
    constexpr float kScale = 0.5f;
    constexpr float kRim = 160;  // the disc's inner radius, about (0, 60) of the clip
    art::TxtRSGArt countdown;
    countdown.x = 360;
    countdown.y = 580;
    eng::Container root;
    root.addChild(countdown);
    eng::TextField* word = nullptr;
    for (int i = 0; i < countdown.numChildren(); ++i)
        if (auto* t = dynamic_cast<eng::TextField*>(&countdown.childAt(i))) word = t;
    ASSERT_TRUE(word);
    DrawnScreen screen(kScale);
    for (int frame = 2; frame <= 196; frame += 2) {
        countdown.gotoAndStop(frame);
        float farthest = 0;
        for (const eng::Vec2 p : drawnBy(screen, root, *word, kScale))
            farthest = std::max(farthest, std::hypot(p.x - 360, p.y - 640));
        EXPECT_LE(farthest, kRim) << "\"" << word->text() << "\" at frame " << frame << " reaches "
                                  << farthest << " from the disc's centre";
    }
}

TEST(MiniOverlap, TheNewBestLightLeavesTheResultInSight) {
    MiniFixture f;
    f.enter(2);
    f.root.setMiniAutopilot(true);
    f.okGuide();
    f.toResult();
    ASSERT_EQ(f.currentPhase(), MiniGame_Base::Phase::Result);
    art::EffLight& light = f.root.effLight();
    ASSERT_TRUE(light.parent()) << "a first race is a new best";
    auto& rows = f.root.miniGames->art.scoreBox_Mini->mc;
    const eng::TextField* texts[] = {&rows.txtTitle0, &rows.txtDesc0,  &rows.txtTitle1,
                                     &rows.txtDesc1,  &rows.txtTitle2, &rows.txtDesc2};
    DrawnScreen screen(0.5f);
    for (int t = 0; t < 80 && light.parent(); t += 3) {
        for (const eng::Vec2 p : drawnBy(screen, f.app.stage(), light, 0.5f))
            for (const eng::TextField* text : texts)
                if (!text->text().empty() && inside(text->screenBounds(), p)) {
                    ADD_FAILURE() << "the light at frame " << light.currentFrame() << " covers \""
                                  << text->text() << "\" at (" << p.x << ", " << p.y << ")";
                    return;
                }
        f.app.tick(3);
    }
}

TEST(MiniOverlap, TheStartAndFinishLinesKeepOutOfTheArrowButtons) {
    constexpr float kScale = 0.25f;
    MiniFixture f;
    f.enter(2);
    f.root.setMiniAutopilot(true);
    f.okGuide();
    MiniStageArt& art = f.root.miniGames->art;
    eng::Clip* lines[] = {art.lineStart_Mini.get(), art.lineGoal_Mini.get()};
    const art::MiniButtonArt* arrows[] = {art.btnL_Mini.get(), art.btnR_Mini.get()};
    DrawnScreen screen(kScale);
    int seenNear = 0;
    for (int t = 0; t < 3000 && f.currentPhase() != MiniGame_Base::Phase::Result; ++t) {
        f.app.tick();
        for (eng::Clip* line : lines) {
            // Only near the runner's feet can a line reach the bottom of the screen.
            if (!line->parent() || line->z > 400 || line->z < -3000) continue;
            ++seenNear;
            for (const eng::Vec2 p : drawnBy(screen, f.app.stage(), *line, kScale))
                for (const art::MiniButtonArt* b : arrows) {
                    const eng::Rect r = b->screenBounds();
                    const float radius = (r.x1 - r.x0) / 2;
                    if (b->parent() && b->visible &&
                        std::hypot(p.x - (r.x0 + r.x1) / 2, p.y - (r.y0 + r.y1) / 2) < radius) {
                        ADD_FAILURE()
                            << "tick " << t << ": the line at depth " << line->z
                            << " runs through an arrow button at (" << p.x << ", " << p.y << ")";
                        return;
                    }
                }
        }
    }
    EXPECT_GT(seenNear, 0) << "neither line came near the runner";
}

}  // namespace
