// The numbers a player reads stay readable over the tunnel: in every frame, the pixels
// where a number is drawn are the same as with the tunnel taken away, so the tunnel's
// bright marks neither cross its digits nor show through its plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/Mc_Wall.h"
#include "engine/Stage.h"
#include "minigames/MiniFixture.h"
#include "run/Info_Stage.h"
#include "support/DrawnScreen.h"

namespace {

constexpr float kScale = 0.5f;  // pixels per unit: the tunnel's marks are tens of units
constexpr int kTolerance = 6;   // per channel: rounding of the blend, not a mark

struct Number {
    const char* name;
    eng::TextField* field;
};

struct PixelBox {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

PixelBox pixelBox(const eng::Rect& r, const eng::Image& im) {
    auto clampTo = [](float v, int hi) { return std::clamp(int(v), 0, hi); };
    return {clampTo(r.x0 * kScale, im.width), clampTo(r.y0 * kScale, im.height),
            clampTo(r.x1 * kScale + 1, im.width), clampTo(r.y1 * kScale + 1, im.height)};
}

bool differs(const eng::Image& a, const eng::Image& b, int x, int y, int tolerance) {
    const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[i + size_t(c)]) - int(b.rgba[i + size_t(c)])) > tolerance)
            return true;
    return false;
}

// Where a field's glyphs land: its box, grown to every pixel that its drawing changes (the
// box is an estimate from the character count).
PixelBox drawnBox(DrawnScreen& screen, const eng::Stage& stage, eng::TextField& field,
                  const eng::Image& withField) {
    PixelBox box = pixelBox(field.screenBounds(), withField);
    field.visible = false;
    screen.draw(stage);
    field.visible = true;
    const eng::Image& without = screen.image();
    for (int y = 0; y < without.height; ++y)
        for (int x = 0; x < without.width; ++x)
            if (differs(withField, without, x, y, kTolerance)) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    return box;
}

// Draws the screen with and without the tunnel and compares each shown number's box.
void expectNumbersClearOfTunnel(DrawnScreen& screen, const eng::Stage& stage,
                                eng::DisplayObject& tunnel, const std::vector<Number>& numbers,
                                const std::string& frame) {
    screen.draw(stage);
    const eng::Image shown = screen.image();
    tunnel.visible = false;
    screen.draw(stage);
    tunnel.visible = true;
    const eng::Image bare = screen.image();
    for (const Number& n : numbers) {
        if (!n.field->visible || n.field->text().empty() || !n.field->parent()) continue;
        bool onScreen = true;
        for (const eng::DisplayObject* o = n.field; o; o = o->parent())
            onScreen = onScreen && o->visible && o->alpha > 0;
        if (!onScreen) continue;
        const PixelBox b = drawnBox(screen, stage, *n.field, shown);
        int crossed = 0, firstX = 0, firstY = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (differs(shown, bare, x, y, kTolerance) && crossed++ == 0) {
                    firstX = int(float(x) / kScale);
                    firstY = int(float(y) / kScale);
                }
        EXPECT_EQ(crossed, 0) << frame << ": the tunnel shows in the box of " << n.name << " \""
                              << n.field->text() << "\", first at (" << firstX << ", " << firstY
                              << ")";
    }
}

TEST(NumberPlate, TheRunsNumbersStayClearOfEveryStagesTunnel) {
    for (const uint64_t seed : {7u, 23u}) {
        GameApp app(seed, true, 1);
        View_Ingame_Controller& root = app.ingame();
        for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
        ASSERT_TRUE(root.btnPause.visible);
        const std::vector<Number> numbers = {{"the distance", &root.scoreBox.txtScore},
                                             {"the gauge", &root.barSkill.txtBox},
                                             {"the battery", &root.BABox.txtBox}};
        DrawnScreen screen(kScale);
        for (int stage = 1; stage <= 5; ++stage) {
            root.infoStage->stageSetting(stage);
            for (int t = 1; t <= 48; ++t) {
                // The walls held back: a fall would end the run before the frames are seen.
                for (auto& wall : root.wallList) wall->z = 30000;
                app.tick();
                if (t % 6) continue;
                expectNumbersClearOfTunnel(screen, app.stage(), root.roadCase, numbers,
                                           "seed " + std::to_string(seed) + ", stage " +
                                               std::to_string(stage) + ", tick " +
                                               std::to_string(t));
            }
        }
    }
}

TEST(NumberPlate, TheLobbysBestScoreAndBatteryStayClearOfTheTunnel) {
    GameApp app;
    ASSERT_TRUE(app.toLobby());
    View_Ingame_Controller& root = app.ingame();
    const std::vector<Number> numbers = {{"the best score", &root.scoreBox.txtScore},
                                         {"the battery", &root.BABox.txtBox}};
    DrawnScreen screen(kScale);
    for (int t = 1; t <= 60; ++t) {
        app.tick();
        if (t % 6 == 0)
            expectNumbersClearOfTunnel(screen, app.stage(), root.roadCase, numbers,
                                       "lobby tick " + std::to_string(t));
    }
}

TEST(NumberPlate, TheHurdleRacesRecordDigitsStayClearOfTheTrack) {
    MiniFixture f;
    f.enter(2);
    f.root.setMiniAutopilot(true);
    f.okGuide();
    auto& rows = f.root.miniGames->art.scoreBox_Mini->mc;
    const std::vector<Number> numbers = {{"the result", &rows.txtDesc0},
                                         {"the record", &rows.txtDesc1},
                                         {"the speed", &rows.txtDesc2}};
    DrawnScreen screen(kScale);
    int t = 0;
    for (; t < 3000 && f.currentPhase() != MiniGame_Base::Phase::Result; ++t) {
        f.app.tick();
        if (t % 40 == 0)
            expectNumbersClearOfTunnel(screen, f.app.stage(), f.root.roadCase, numbers,
                                       "race tick " + std::to_string(t));
    }
    ASSERT_EQ(f.currentPhase(), MiniGame_Base::Phase::Result);
    for (int r = 0; r < 3; ++r) {
        f.app.tick(10);
        expectNumbersClearOfTunnel(screen, f.app.stage(), f.root.roadCase, numbers,
                                   "result tick " + std::to_string(t + 10 * r));
    }
}

}  // namespace
