// The root's texts at their longest stay clear of the buttons a thumb rests on.
#include <gtest/gtest.h>

#include <string>

#include "run/RunEffects.h"
#include "support/GameApp.h"

namespace {

TEST(HudLayout, TheLongestTextsOfTheRunStayClearOfItsButtons) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& root = app.ingame();
    for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
    struct Case {
        eng::TextField& field;
        const char* longest;
    };
    const Case kCases[] = {
        {root.barSkill.txtBox, "100%"},
        {root.scoreBox.txtScore, "99,999 m"},
        {root.scoreBox.txtWave, "BEST SCORE"},
        {root.BABox.txtBox, "9,999,999"},
    };
    const eng::DisplayObject* buttons[] = {&root.btnL, &root.btnR, &root.btnPause.pressZone};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.longest);
        c.field.setText(c.longest);
        const eng::Rect text = c.field.screenBounds();
        for (const eng::DisplayObject* b : buttons)
            EXPECT_FALSE(text.overlaps(b->screenBounds()))
                << "text at x " << text.x0 << ".." << text.x1 << ", y " << text.y0 << ".."
                << text.y1;
    }
}

TEST(HudLayout, TheMissionSuccessBandLeavesTheWaveNameInSight) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& root = app.ingame();
    for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
    root.scoreBox.txtWave.setText("INFINITE");
    const eng::Rect name = root.scoreBox.txtWave.screenBounds();
    eng::Clip& band = root.effects->effTxtMissionSuccess;
    root.effTxtMissionSuccessControl(360);
    for (int frame = 2; frame < 80 && band.parent(); frame = band.currentFrame()) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_FALSE(band.screenBounds().overlaps(name))
            << "band from y " << band.screenBounds().y0 << ", the name ends at " << name.y1;
        app.tick();
    }
}

}  // namespace
