#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lobby/Lobby.h"
#include "run/Popup_Setting.h"
#include "support/GameApp.h"

namespace {

// The dialog's text without its line breaks, as the address reads once typed.
std::string joined(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

// Every way out to a page ends in the browser, or, on a machine without one or for an
// address no browser may take, in the game's own alert showing the address.
TEST(LinkDialog, AnAddressThatCannotOpenIsShownInTheGamesOwnAlert) {
    const std::string store = "https://play.example.com/store/apps/details?id=zorvane.game&hl=ko";
    const struct {
        const char* name;
        const char* storePage;  // the cross-promotion's store address
        bool browser;
        bool viaHelp;  // the settings' help page instead of the store page
        bool opens;
    } cases[] = {
        {"store page with a browser", store.c_str(), true, false, true},
        {"store page without a browser", store.c_str(), false, false, false},
        {"own help page without a browser", "", false, true, false},
        {"an address no browser may take", "javascript:alert(1)", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp::Options o;
        o.settings = {{"promo.store.google", c.storePage}};
        GameApp app(o);
        ASSERT_TRUE(app.toLobby());
        View_Ingame_Controller& root = app.ingame();
        app.platform.setBrowser(c.browser);
        app.platform.clearOpenedUrls();
        std::string address = c.storePage;
        if (c.viaHelp) {
            root.openSetting("Setting");
            app.tick(30);
            root.popupSetting->btnHelpDw();
        } else {
            root.popupLobby->navigateToAD();
        }
        app.tick();
        const Popup_Confirm& dialog = root.popupConfirm();
        if (c.opens) {
            EXPECT_EQ(app.platform.openedUrls(), std::vector<std::string>{address});
            EXPECT_FALSE(dialog.blnUse);
            continue;
        }
        EXPECT_TRUE(app.platform.openedUrls().empty());
        ASSERT_TRUE(dialog.blnUse);
        EXPECT_EQ(dialog.kind(), "ALERT");
        EXPECT_EQ(dialog.txtTitle.text(), "NO BROWSER");
        const std::string shown = joined(dialog.txtDesc.text());
        if (c.viaHelp) {
            EXPECT_NE(shown.find("file:///"), std::string::npos) << shown;
            EXPECT_NE(shown.find("support.html"), std::string::npos) << shown;
        } else {
            EXPECT_NE(shown.find(address), std::string::npos) << shown;
        }
        // Every line of the address fits the dialog's panel.
        const eng::Rect box = dialog.txtDesc.screenBounds();
        EXPECT_GE(box.x0, 62);
        EXPECT_LE(box.x1, 658);
        // OK closes it and the game goes on where it was.
        root.popupConfirm().btnOkC();
        EXPECT_FALSE(dialog.blnUse);
    }
}

}  // namespace
