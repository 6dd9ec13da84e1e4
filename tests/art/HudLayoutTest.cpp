// The run's texts at their longest stay clear of the buttons a thumb rests on.
#include <gtest/gtest.h>

#include <string>

#include "support/GameApp.h"

namespace {

TEST(HudLayout, TheLongestTextsOfTheRunStayClearOfItsButtons) {
    GameApp app(7, true, 1);
    View_Ingame_Controller& run = app.ingame();
    for (int i = 0; i < 60 && !run.btnPause.visible; ++i) app.tick();
    struct Case {
        eng::TextField& field;
        const char* longest;
    };
    const Case kCases[] = {
        {run.barSkill.txtBox, "100%"},
        {run.scoreBox.txtScore, "99,999 m"},
        {run.scoreBox.txtWave, "BEST SCORE"},
        {run.BABox.txtBox, "9,999,999"},
    };
    const eng::DisplayObject* buttons[] = {&run.btnL, &run.btnR, &run.btnPause.pressZone};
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

}  // namespace
