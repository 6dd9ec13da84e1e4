#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/ScreenFrame.h"
#include "engine/Shape.h"
#include "engine/TextField.h"
#include "support/GameApp.h"

namespace {

// A panel with a shape and a text, and a hidden badge: enough to show which changes
// reach the screen.
struct Scene {
    eng::Container root, panel;
    eng::Shape box, badge;
    eng::TextField label;
    Scene() {
        box.rect(eng::Color::rgb(0x3366ff), 0, 0, 100, 40);
        badge.rect(eng::Color::rgb(0xff3366), 0, 0, 10, 10);
        badge.visible = false;
        label.setText("READY");
        // Added from bottom to top: box, label, badge. The "box on top" case relies on box
        // starting at the bottom.
        panel.addChild(box);
        panel.addChild(label);
        panel.addChild(badge);
        root.addChild(panel);
    }
};

TEST(ScreenFrame, DrawsAgainOnlyWhatShowsSomethingNew) {
    using Step = std::function<void(Scene&)>;
    const Step none = [](Scene&) {};
    // Each case has a step before the first drawing and one after it. The undone move shows that
    // the state at update() counts, not the writes in between.
    const std::tuple<const char*, Step, Step> cases[] = {
        {"nothing", none, none},
        {"the same text again", none, [](Scene& s) { s.label.setText("READY"); }},
        {"a change undone in the same tick", none,
         [](Scene& s) { s.panel.x += 5, s.panel.x -= 5; }},
        {"the hidden badge moves", none, [](Scene& s) { s.badge.x = 50; }},
        {"a transparent panel moves", [](Scene& s) { s.panel.alpha = 0; },
         [](Scene& s) { s.panel.x = 1; }},
    };
    for (const auto& [what, before, change] : cases) {
        SCOPED_TRACE(what);
        Scene s;
        // Runs ahead of the first drawing, so the panel is already transparent in the picture that
        // its move is compared with.
        before(s);
        eng::ScreenFrame frame;
        frame.resize(72, 128, 0.1f, nullptr);
        EXPECT_TRUE(frame.update(s.root));
        change(s);
        EXPECT_FALSE(frame.update(s.root));
        EXPECT_EQ(frame.framesDrawn(), 1u);
    }
}

TEST(ScreenFrame, EveryVisibleChangeIsDrawn) {
    // The cases "in place" write straight into the path data without calling a method of the
    // shape, so a frame that relied on such calls to learn of changes would miss them. The move of
    // 0.5 is a twentieth of a pixel at scale 0.1 and still has to be drawn.
    const std::pair<const char*, std::function<void(Scene&)>> cases[] = {
        {"moved", [](Scene& s) { s.panel.x += 0.5f; }},
        {"nearer", [](Scene& s) { s.panel.z -= 10; }},
        {"turned", [](Scene& s) { s.box.rotation = 1; }},
        {"fainter", [](Scene& s) { s.box.alpha = 0.5f; }},
        {"recoloured in place", [](Scene& s) { s.box.paths()[0].color.g = 0; }},
        {"reshaped in place", [](Scene& s) { s.box.paths()[0].points[2].x = 90; }},
        {"new text", [](Scene& s) { s.label.setText("TOUCH"); }},
        {"text bold", [](Scene& s) { s.label.bold = true; }},
        {"badge shown", [](Scene& s) { s.badge.visible = true; }},
        {"box on top", [](Scene& s) { s.panel.addChild(s.box); }},
        {"box removed", [](Scene& s) { s.panel.removeChild(s.box); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Scene s;
        eng::ScreenFrame frame;
        frame.resize(72, 128, 0.1f, nullptr);
        frame.update(s.root);
        change(s);
        EXPECT_TRUE(frame.update(s.root));
        EXPECT_EQ(frame.framesDrawn(), 2u);
    }
}

TEST(ScreenFrame, AResizedFrameIsDrawnAgain) {
    Scene s;
    eng::ScreenFrame frame;
    frame.resize(72, 128, 0.1f, nullptr);
    frame.update(s.root);
    // The scene stays as it was, so the new size alone must cause the drawing.
    frame.resize(144, 256, 0.2f, nullptr);
    EXPECT_TRUE(frame.update(s.root));
    EXPECT_EQ(frame.pixels().width, 144);
}

// The window draws each tick through a frame like this one: a paused root shows nothing
// new, so after the pause has settled no frame is drawn until the root goes on.
TEST(ScreenFrame, APausedRunIsNotDrawnAgain) {
    GameApp app(7, true, 1);  // a developer root, as --dev-root starts it
    View_Ingame_Controller& root = app.ingame();
    eng::ScreenFrame frame;
    frame.resize(360, 640, 0.5f, nullptr);
    auto tickAndDraw = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.tick();
            frame.update(app.stage());
        }
    };
    tickAndDraw(120);
    EXPECT_EQ(frame.framesDrawn(), 120u) << "a running root changes every tick";

    root.pauseControl("OFF");
    tickAndDraw(30);
    const uint64_t paused = frame.framesDrawn();
    tickAndDraw(300);
    EXPECT_EQ(frame.framesDrawn(), paused);

    root.pauseControl("ON");
    tickAndDraw(10);
    EXPECT_EQ(frame.framesDrawn(), paused + 10);
}

}  // namespace
