#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessDriver.h"
#include "data/DatabaseSupport.h"
#include "support/GameApp.h"

namespace {

// The privacy dialog opened as the start-up chain opens it, on the cover.
class PrivacyDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        app.tick(140);  // the cover's intro
        // Drops what the cover has played, so that opened holds the sounds of init alone.
        app.sounds().clear();
        shell.addChild(dialog);
        // Counting the calls, and not just noting one, lets the tests also catch a callback that
        // runs twice.
        dialog.init([this] { ++privacyCom; });
        opened = sounds();
    }
    // A press at the middle of what is drawn, as a finger would.
    void press(const eng::DisplayObject& o) { app.press(o, 1); }
    // Hands over the sounds played since the last call and empties the log. The names are copied
    // into strings before the clear, and a call whose result is unused just discards them.
    std::vector<std::string> sounds() {
        std::vector<std::string> s(app.sounds().played().begin(), app.sounds().played().end());
        app.sounds().clear();
        return s;
    }

    // Declared ahead of shell and dialog because both references are taken from it.
    GameApp app;
    Launcher_Controller& shell = app.shell();
    Popup_Privacy& dialog = app.ingame().popupPrivacy();
    int privacyCom = 0;
    std::vector<std::string> opened;  // the sounds of opening
};

TEST_F(PrivacyDialog, OpensWithBothBoxesUnticked) {
    EXPECT_TRUE(dialog.blnUse);
    EXPECT_EQ(dialog.currentFrame(), 1);
    EXPECT_TRUE(dialog.enabled());
    EXPECT_EQ(dialog.btnTerms.currentLabel(), "OFF");
    EXPECT_EQ(dialog.btnPrivacy.currentLabel(), "OFF");
    // The captions are compared with the shell's own language texts, so the test does not depend
    // on the wording.
    EXPECT_EQ(dialog.btnTerms.txtBox.text(), shell.languageText("Common", "Desc_4"));
    EXPECT_EQ(dialog.btnPrivacy.txtBox.text(), shell.languageText("Common", "Desc_5"));
    EXPECT_EQ(dialog.btnGoTerms.currentLabel(), "READY");
    EXPECT_EQ(dialog.btnGoPrivacy.currentLabel(), "READY");
    EXPECT_EQ(opened, std::vector<std::string>{"popupOpen"});
}

TEST_F(PrivacyDialog, OneBoxAloneStoresNothing) {
    press(dialog.btnTerms);
    press(dialog.btnTerms);
    press(dialog.btnTerms);
    EXPECT_EQ(dialog.btnTerms.currentLabel(), "ON");
    EXPECT_EQ(dialog.btnPrivacy.currentLabel(), "OFF");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"turn", "turn", "turn"}));
    app.tick(60);
    EXPECT_FALSE(shell.infoUserData().blnPrivacy);
    EXPECT_FALSE(shell.infoAnalytics().consent());
    EXPECT_FALSE(shell.loading.blnUse);
    EXPECT_EQ(dialog.currentFrame(), 1);
    EXPECT_TRUE(dialog.blnUse);
    EXPECT_EQ(privacyCom, 0);
}

TEST_F(PrivacyDialog, TheSecondBoxStoresTheConsentAndTheChainGoesOn) {
    press(dialog.btnPrivacy);
    press(dialog.btnTerms);
    EXPECT_FALSE(dialog.enabled());
    EXPECT_TRUE(shell.infoUserData().blnPrivacy);
    EXPECT_TRUE(shell.infoAnalytics().consent());
    EXPECT_EQ(dialog.currentLabel(), "OUT");
    EXPECT_TRUE(shell.loading.blnUse);  // the save runs
    // The controls stop reacting at once.
    press(dialog.btnTerms);
    press(dialog.btnGoPrivacy);
    EXPECT_EQ(dialog.btnTerms.currentLabel(), "ON");
    EXPECT_TRUE(app.platform.openedUrls().empty());
    app.tick(7);  // the closing animation: frames 2 to 10
    EXPECT_EQ(privacyCom, 0);
    EXPECT_TRUE(shell.contains(dialog));
    app.tick();
    EXPECT_EQ(dialog.currentFrame(), 10);
    EXPECT_FALSE(shell.contains(dialog));
    EXPECT_FALSE(dialog.blnUse);
    EXPECT_EQ(privacyCom, 1);
    // The notice check shows the overlay next; nothing of the save hides it.
    shell.loadingControl(true);
    app.tick(30);
    EXPECT_TRUE(shell.loading.blnUse);
    EXPECT_EQ(privacyCom, 1);
    DbFile db(app.dataDir + "/Zorvane.db");
    EXPECT_EQ(db.rows("SELECT PrivacyOn FROM UserData WHERE UserName = 'GuestID'"),
              std::vector<std::string>{"Y"});
}

// The next start of the game reads the consent, or finds none after a failed save.
TEST(PrivacyConsent, IsStoredForTheNextStartUnlessTheSaveFails) {
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only database" : "database");
        TempFolder folder;
        GameApp::Options options;
        options.dataDir = folder.path;
        {
            GameApp app(options);
            ASSERT_FALSE(app.shell().infoUserData().blnPrivacy);
            std::string error;
            if (readOnly) {
                ASSERT_TRUE(app.shell().context().fakes.apply("database", {"readonly"}, error));
            }
            app.tick();
            Popup_Privacy& dialog = app.ingame().popupPrivacy();
            int privacyCom = 0;
            app.shell().addChild(dialog);
            dialog.init([&] { ++privacyCom; });
            dialog.btnTermsDw();
            dialog.btnPrivacyDw();
            app.tick(20);
            // Either way the consent holds for this run, and the start-up goes on.
            EXPECT_TRUE(app.shell().infoUserData().blnPrivacy);
            EXPECT_EQ(privacyCom, 1);
            const Popup_Confirm& alert = app.ingame().popupConfirm();
            EXPECT_EQ(alert.blnUse, readOnly);
            EXPECT_EQ(alert.txtTitle.text(), readOnly ? "DB ERROR" : "");
        }
        GameApp again(options);
        EXPECT_EQ(again.shell().infoUserData().blnPrivacy, !readOnly);
    }
}

TEST_F(PrivacyDialog, TheLinksOpenTheTwoPages) {
    press(dialog.btnGoTerms);
    EXPECT_EQ(dialog.btnGoTerms.currentLabel(), "TOUCH");
    press(dialog.btnGoTerms);  // during its press animation: ignored
    press(dialog.btnGoPrivacy);
    const std::vector<std::string> urls = app.platform.openedUrls();
    // An ASSERT and not an EXPECT, because the next lines index both entries.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], dialog.pageAddress("/terms.html"));
    EXPECT_EQ(urls[1], dialog.pageAddress("/privacy.html"));
    for (const std::string& url : urls) {
        ASSERT_EQ(url.rfind("file://", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    }
    EXPECT_EQ(dialog.btnTerms.currentLabel(), "OFF");
    EXPECT_EQ(dialog.btnPrivacy.currentLabel(), "OFF");
    EXPECT_TRUE(sounds().empty());
    app.tick(6);
    EXPECT_EQ(dialog.btnGoTerms.currentLabel(), "READY");

    // The setting is changed while the dialog is open and the next press already uses it. The
    // slash that ends "legal/" and the one that starts "/terms.html" become a single slash.
    app.settings.set("web.pages", "https://zorvane.example/legal/");
    app.platform.clearOpenedUrls();
    press(dialog.btnGoTerms);
    EXPECT_EQ(app.platform.openedUrls(),
              std::vector<std::string>{"https://zorvane.example/legal/terms.html"});
}

TEST_F(PrivacyDialog, TheBackKeyAsksToQuit) {
    app.stage().keyDown(eng::Key::Back);
    const Popup_Confirm& confirm = app.ingame().popupConfirm();
    EXPECT_TRUE(confirm.blnUse);
    EXPECT_EQ(confirm.txtTitle.text(), "EXIT...?");
    // As the last child, the exit question lies above the privacy dialog, which stays open and
    // enabled beneath it.
    EXPECT_EQ(&shell.childAt(shell.numChildren() - 1), &confirm);
    app.stage().keyDown(eng::Key::Back);  // closes the question again
    EXPECT_FALSE(confirm.blnUse);
    EXPECT_TRUE(dialog.blnUse);
    EXPECT_TRUE(dialog.enabled());
}

TEST_F(PrivacyDialog, PressesBesideTheControlsReachNothingBeneath) {
    // Both points miss the boxes and links. The dialog itself is then the target, so it also
    // shields the cover outside its controls.
    EXPECT_EQ(app.stage().pressTarget(360, 1200), &dialog);
    EXPECT_EQ(app.stage().pressTarget(100, 100), &dialog);
}

TEST_F(PrivacyDialog, OpeningAgainStartsOver) {
    press(dialog.btnTerms);
    sounds();
    // init is called on a dialog that is already open. It clears the tick and plays the opening
    // sound again.
    dialog.init([this] { ++privacyCom; });
    EXPECT_EQ(dialog.btnTerms.currentLabel(), "OFF");
    EXPECT_EQ(sounds(), std::vector<std::string>{"popupOpen"});
}

TEST_F(PrivacyDialog, TheDumpShowsTheDialogAndTheAddressesOpened) {
    std::ostringstream out, err;
    HeadlessDriver driver(app.platform, shell, out, err);
    press(dialog.btnTerms);
    press(dialog.btnGoPrivacy);
    // Values in the dump are found by a dotted path, with numbers for list positions, and are
    // compared as text.
    const eng::Json first = driver.state(true);
    EXPECT_EQ(first.find("popupPrivacy.blnUse")->text(), "true");
    EXPECT_EQ(first.find("popupPrivacy.frame")->text(), "1");
    EXPECT_EQ(first.find("popupPrivacy.enabled")->text(), "true");
    EXPECT_EQ(first.find("popupPrivacy.btnTerms.label")->text(), "ON");
    EXPECT_EQ(first.find("popupPrivacy.btnPrivacy.label")->text(), "OFF");
    EXPECT_EQ(first.find("popupPrivacy.btnGoPrivacy.label")->text(), "TOUCH");
    EXPECT_EQ(first.find("popupPrivacy.btnGoTerms.visible")->text(), "true");
    EXPECT_EQ(first.find("urlsOpened.0")->text(), dialog.pageAddress("/privacy.html"));
    EXPECT_EQ(first.find("infoSVR.state")->text(), "idle");
    // A script can press what the dump names: the middle of its box.
    const eng::Json* box = first.find("popupPrivacy.btnPrivacy.box");
    ASSERT_NE(box, nullptr);
    // The box holds left, top, width and height in that order, so its middle is the corner plus
    // half the size.
    const float x = std::stof(first.find("popupPrivacy.btnPrivacy.box.0")->text()) +
                    std::stof(first.find("popupPrivacy.btnPrivacy.box.2")->text()) / 2;
    const float y = std::stof(first.find("popupPrivacy.btnPrivacy.box.1")->text()) +
                    std::stof(first.find("popupPrivacy.btnPrivacy.box.3")->text()) / 2;
    app.stage().touchBegin(2, x, y);
    EXPECT_EQ(dialog.btnPrivacy.currentLabel(), "ON");
    const eng::Json second = driver.state(true);
    // An opened address is reported in one dump only: no link was pressed since the first dump, so
    // the list is empty now.
    EXPECT_EQ(second.find("urlsOpened.0"), nullptr);
    EXPECT_EQ(second.find("popupPrivacy.label")->text(), "OUT");
    // Eight ticks finish the closing animation. The dump still lists the closed dialog, now unused
    // and with its link no longer visible.
    app.tick(8);
    const eng::Json closed = driver.state(true);
    EXPECT_EQ(closed.find("popupPrivacy.blnUse")->text(), "false");
    EXPECT_EQ(closed.find("popupPrivacy.btnGoTerms.visible")->text(), "false");
}

}  // namespace
