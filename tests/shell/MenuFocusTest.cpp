#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/MenuFocus.h"
#include "support/GameApp.h"

namespace {

// The buttons the focus goes through once round, in its reading order.
std::vector<std::string> focusRound(MenuFocus& focus) {
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        focus.step(1);
        if (!focus.has() || (!seen.empty() && focus.path() == seen.front())) break;
        seen.push_back(focus.path());
    }
    return seen;
}

// The focus takes only what a touch at a button's middle would reach now: a dialog over
// the lobby keeps it to its own buttons, the busy overlay to none.
TEST(MenuFocus, OnlyWhatATouchWouldReachTakesTheFocus) {
    const struct {
        const char* name;
        std::function<void(Launcher_Controller&)> cover;
        std::vector<std::string> round;
    } cases[] = {
        {"the lobby",
         [](Launcher_Controller&) {},
         {"Ingame.popupLobby.btnSetting", "Ingame.popupLobby.btnAD", "Ingame.popupLobby.btnLB",
          "Ingame.popupLobby.btnACH", "Ingame.popupLobby.btnL", "Ingame.popupLobby.btnR",
          "Ingame.popupLobby.btnStart"}},
        {"a dialog over it",
         [](Launcher_Controller& shell) { shell.popupEXITOn(); },
         {"popupConfirm.btnOk", "popupConfirm.btnCancel"}},
        {"the busy overlay", [](Launcher_Controller& shell) { shell.loadingControl(true); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp app;
        ASSERT_TRUE(app.toLobby());
        c.cover(app.shell());
        app.tick(30);
        EXPECT_EQ(focusRound(app.shell().menuFocus()), c.round);
        // Enter on the overlay presses nothing under it.
        const std::string before = app.shell().nmView();
        app.stage().keyDown(eng::Key::Enter);
        app.stage().keyDown(eng::Key::Enter);
        app.tick(30);
        if (c.round.empty()) {
            EXPECT_EQ(app.shell().nmView(), before);
        }
    }
}

// A touch or a click hands the game back to the pointer: the focus and its ring go, and
// the next screen gets none until a key moves it again.
TEST(MenuFocus, APointerPressLetsTheFocusGo) {
    const std::function<void(eng::Stage&)> presses[] = {
        [](eng::Stage& s) { s.touchBegin(1, 360, 700); },
        [](eng::Stage& s) { s.mouseDown(360, 700); },
    };
    for (const auto& press : presses) {
        GameApp app;
        ASSERT_TRUE(app.toLobby());
        MenuFocus& focus = app.shell().menuFocus();
        app.stage().keyDown(eng::Key::Down);
        ASSERT_TRUE(focus.has());
        ASSERT_NE(app.stage().childByName("focusRing"), nullptr);
        press(app.stage());
        EXPECT_FALSE(focus.has());
        EXPECT_EQ(app.stage().childByName("focusRing"), nullptr);
        app.shell().popupEXITOn();
        app.tick(30);
        EXPECT_FALSE(focus.has());
    }
}

}  // namespace
