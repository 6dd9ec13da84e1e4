#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DatabaseSupport.h"
#include "lobby/Lobby.h"
#include "run/Popup_Setting.h"

namespace {

// Compared with the whole text of the alert, so it must match it to the letter, including the \r
// that parts the lines.
const std::string kSorrySpanish =
    "Español no está disponible.\rEstamos trabajando duro para contratar\r"
    "el traductor español.\rPor favor espere a que nosotros.";

// The settings screen on a real database file, opened the way its openers open it.
class SettingScreen : public ::testing::Test {
  protected:
    // Where the screen opens: over the cover at the first start, once the cover has gone,
    // or over the real lobby.
    enum class Over { Cover, NoCover, Lobby };
    // The place is fixed at construction, because SetUp() takes no arguments; the derived fixtures
    // pass their own.
    explicit SettingScreen(Over over = Over::NoCover) : over_(over) {}

    void SetUp() override {
        // The pack and the guest row are in. At the first start the view opens during the
        // cover's intro; afterwards the intro has played.
        if (over_ == Over::NoCover) {
            app.tick(140);
            leaveCover();
        }
        if (over_ == Over::Lobby) {
            ASSERT_TRUE(app.toLobby());
        }
        sounds();
        shell.infoAnalytics().clearDumpReports();
    }
    // The lobby's place: the cover has gone.
    void leaveCover() {
        shell.retireCover();
        shell.setNmView("Lobby");
    }
    void open(std::string_view view) { app.ingame().openSetting(view); }
    // A press at the middle of what is drawn, as a finger would.
    void press(const eng::DisplayObject& o) { app.press(o, 1); }
    void back() { app.stage().keyDown(eng::Key::Back); }
    std::vector<std::string> sounds() {
        std::vector<std::string> s(app.sounds().played().begin(), app.sounds().played().end());
        app.sounds().clear();
        return s;
    }
    // The screen views reported since the last call.
    std::vector<std::string> screenViews() {
        eng::Json j = eng::Json::object();
        shell.infoAnalytics().dump(j);
        shell.infoAnalytics().clearDumpReports();
        std::vector<std::string> names;
        const std::string all = j.dump();
        for (size_t at = all.find("\"screen\", \"name\": \""); at != std::string::npos;
             at = all.find("\"screen\", \"name\": \"", at + 1)) {
            const size_t from = at + 19;
            names.push_back(all.substr(from, all.find('"', from) - from));
        }
        return names;
    }
    // One column of each user's row, by user id.
    std::vector<std::string> stored(const std::string& column) {
        settle(app);
        DbFile db(dir.db());
        return db.rows("SELECT UserName, " + column + " FROM UserData ORDER BY Idx");
    }
    void playOut() {
        for (int i = 0; i < 30 && popup.currentLabel() == "OUT_LANGUAGE"; ++i) app.tick();
    }

    // Declared before the app that is built on it. Members are destroyed in reverse order, so the
    // app is gone before its folder, and the references below are bound after the app they point
    // into.
    TempFolder dir;
    GameApp app{onFolder(dir)};
    Launcher_Controller& shell = app.shell();
    Popup_Setting& popup = *app.ingame().popupSetting;
    Info_Snd& snd = app.ingame().infoSnd();

  private:
    Over over_;
};

TEST_F(SettingScreen, TheSettingsViewShowsEverySettingWithItsCaption) {
    open("Setting");
    EXPECT_TRUE(popup.blnUse);
    EXPECT_EQ(popup.parent(), &shell);
    EXPECT_EQ(shell.nmView(), "Setting");
    EXPECT_EQ(popup.currentLabel(), "SETTING");
    EXPECT_EQ(screenViews(), std::vector<std::string>{"Setting"});
    struct Row {
        const art::SettingRowArt& btn;
        const char *label, *caption;
    };
    const Row rows[] = {{popup.btnBgm, "ON", "Music : ON"},
                        {popup.btnSnd, "ON", "Sound : ON"},
                        {popup.btnLanguage, "OFF", "Language : ENGLISH"},
                        {popup.btnHelp, "OFF", "Help"},
                        {popup.btnCommunity, "OFF", "Community"},
                        {popup.btnSign, "OFF", "Sign-in : OFF"}};  // a desktop has it too
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(r.btn.currentLabel(), r.label);
        EXPECT_EQ(r.btn.txtBox.text(), r.caption);
        EXPECT_FALSE(r.btn.screenBounds().isEmpty());
    }
    EXPECT_EQ(popup.txtUserName.text(), "Guest");
    EXPECT_EQ(popup.txtUserID.text(), "ID : GuestID");
    EXPECT_EQ(popup.mcLogo.txtBox.text(), shell.languageText("Lobby", "Desc_8"));
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

// What a script reads and presses: the buttons of the view shown, and only those.
TEST_F(SettingScreen, TheDumpShowsTheButtonsOfEachView) {
    // Gives a field as JSON text, so a string is expected with its quotes, and "missing" stands
    // for a path that is not in the dump.
    auto dumped = [&](const std::string& path) {
        eng::Json j = eng::Json::object();
        popup.dump(j);
        const eng::Json* v = j.find(path);
        return v ? v->dump() : std::string("missing");
    };
    // The other view's buttons stay in the dump but say that they are not visible, so a script has
    // to read that field before it presses.
    const struct {
        const char* view;
        std::vector<std::pair<std::string, std::string>> fields;
    } cases[] = {{"Setting",
                  {{"label", "\"SETTING\""},
                   {"btnBgm.visible", "true"},
                   {"btnBgm.caption", "\"Music : ON\""},
                   {"btnSign.label", "\"OFF\""},
                   {"btnENGLISH.visible", "false"},
                   {"btnClose.visible", "true"},
                   {"txtUserID", "\"ID : GuestID\""}}},
                 {"Language",
                  {{"label", "\"LANGUAGE\""},
                   {"btnBgm.visible", "false"},
                   {"btnENGLISH.visible", "true"},
                   {"btnENGLISH.label", "\"ON\""},
                   {"btnSPANISH.alpha", "0.5"},
                   {"btnKOREAN.alpha", "1"},
                   {"btnClose.label", "\"READY\""}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(c.view);
        for (const auto& [path, value] : c.fields) EXPECT_EQ(dumped(path), value) << path;
        // The box is dumped as a list, for the hidden button of the settings view as well.
        EXPECT_EQ(dumped("btnENGLISH.box").substr(0, 1), "[");
    }
    // Two closes are needed: the first leaves the language view through its animation, the second
    // closes the settings view and puts the screen back to frame 1.
    app.ingame().popupSetting->closeEvent();
    playOut();
    app.ingame().popupSetting->closeEvent();
    EXPECT_EQ(dumped("blnUse"), "false");
    EXPECT_EQ(dumped("frame"), "1");
}

TEST_F(SettingScreen, EachSwitchShowsAndStoresItsValue) {
    open("Setting");
    struct Case {
        const char* what;
        art::SettingRowArt& btn;
        const char* column;
        const char *caption, *label, *stored;
        std::vector<std::string> sounds;
    };
    // The cases build on each other, so their order matters. Once the sound is off, the music
    // switch turns without its "turn". Switching the sound off is already silent, and switching it
    // on is heard again.
    const Case cases[] = {
        {"music off", popup.btnBgm, "BgmOn", "Music : OFF", "OFF", "GuestID|N", {"turn"}},
        {"music on", popup.btnBgm, "BgmOn", "Music : ON", "ON", "GuestID|Y", {"turn"}},
        {"sound off, silently", popup.btnSnd, "SndOn", "Sound : OFF", "OFF", "GuestID|N", {}},
        {"music off without effects", popup.btnBgm, "BgmOn", "Music : OFF", "OFF", "GuestID|N", {}},
        {"sound on, with its turn",
         popup.btnSnd,
         "SndOn",
         "Sound : ON",
         "ON",
         "GuestID|Y",
         {"turn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.btn);
        EXPECT_EQ(c.btn.txtBox.text(), c.caption);
        EXPECT_EQ(c.btn.currentLabel(), c.label);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_TRUE(shell.loading.blnUse);  // until the row is written
        // stored() settles the app, so the overlay has to be checked before this line for being up
        // and after it for being gone.
        EXPECT_EQ(stored(c.column), std::vector<std::string>{c.stored});
        EXPECT_FALSE(shell.loading.blnUse);
    }
    // The next start reads them back.
    EXPECT_FALSE(snd.blnBgmOn);
    EXPECT_TRUE(snd.blnSndOn);
}

TEST_F(SettingScreen, TheMusicSwitchStopsAndRestartsTheLobbyTrack) {
    ASSERT_EQ(app.sounds().music(), "bgmLobby");
    open("Setting");
    press(popup.btnBgm);
    // Both sides are checked: the track that the game's sound service holds and the one that the
    // platform's player has.
    EXPECT_EQ(snd.music(), "");
    EXPECT_EQ(app.sounds().music(), "");
    settle(app);  // the busy overlay takes presses until the row is written
    press(popup.btnBgm);
    EXPECT_EQ(snd.music(), "bgmLobby");
    EXPECT_EQ(app.sounds().music(), "bgmLobby");
}

TEST_F(SettingScreen, ASignedInPlayersSettingsGoToTheGuestRowToo) {
    // A player's own row, as the sign-in creates and loads it.
    shell.infoUserData().UserID = "player-7";
    shell.infoSQL().SQLINSERTControl();
    settle(app);
    open("Setting");
    EXPECT_EQ(popup.txtUserID.text(), "ID : player-7");
    for (art::SettingRowArt* b :
         {&popup.btnBgm, &popup.btnSnd, &popup.btnLanguage, &popup.btnKOREAN}) {
        press(*b);
        settle(app);
    }
    EXPECT_EQ(stored("BgmOn"), (std::vector<std::string>{"GuestID|N", "player-7|N"}));
    EXPECT_EQ(stored("SndOn"), (std::vector<std::string>{"GuestID|N", "player-7|N"}));
    EXPECT_EQ(stored("Language"), (std::vector<std::string>{"GuestID|KOREAN", "player-7|KOREAN"}));
}

TEST_F(SettingScreen, TheLanguageViewListsTheLanguagesWithTheirNotes) {
    open("Setting");
    screenViews();
    press(popup.btnLanguage);
    EXPECT_EQ(popup.currentLabel(), "LANGUAGE");
    EXPECT_EQ(shell.nmView(), "Setting");
    EXPECT_EQ(screenViews(), std::vector<std::string>{"Language"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"turn"});
    EXPECT_FALSE(popup.settingElementsShown());
    struct Row {
        const art::SettingRowArt& btn;
        const char* caption;
        float alpha;
        const char* label;
    };
    const Row rows[] = {{popup.btnENGLISH, "ENGLISH (Legible)", 1, "ON"},
                        {popup.btnFRENCH, "FRANÇAIS (Google Traduction)", 1, "OFF"},
                        {popup.btnGERMAN, "DEUTSCH (Google Übersetzer)", 1, "OFF"},
                        {popup.btnSPANISH, "ESPAÑOL (Próximamente)", 0.5f, "OFF"},
                        {popup.btnKOREAN, "한국어 (99% 완벽함)", 1, "OFF"},
                        {popup.btnJAPANESE, "日本語 (グーグル翻訳)", 1, "OFF"},
                        {popup.btnCHINESE, "中文(简体字) (Google 翻译者)", 1, "OFF"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(r.btn.txtBox.text(), r.caption);
        EXPECT_EQ(r.btn.alpha, r.alpha);
        EXPECT_EQ(r.btn.currentLabel(), r.label);
    }
    // The settings view's buttons are gone with it.
    press(popup.btnBgm);
    EXPECT_TRUE(snd.blnBgmOn);
}

TEST_F(SettingScreen, SpanishOnlyApologises) {
    open("Language");
    sounds();
    press(popup.btnSPANISH);
    const Popup_Confirm& alert = app.ingame().popupConfirm();
    EXPECT_TRUE(alert.blnUse);
    EXPECT_EQ(alert.kind(), "ALERT");
    EXPECT_EQ(alert.txtTitle.text(), "SORRY...");
    EXPECT_EQ(alert.txtDesc.text(), kSorrySpanish);
    EXPECT_EQ(alert.nmFnOk, "");
    EXPECT_EQ(sounds(), std::vector<std::string>{"popupOpen"});  // the alert's own
    EXPECT_EQ(shell.infoSQL().outstanding(), 0);
    EXPECT_FALSE(shell.loading.blnUse);
    app.tick(20);
    EXPECT_EQ(shell.infoLanguage().Language, "ENGLISH");
    EXPECT_EQ(stored("Language"), std::vector<std::string>{"GuestID|EMPTY"});
    EXPECT_EQ(popup.currentLabel(), "LANGUAGE");
    EXPECT_EQ(popup.btnSPANISH.currentLabel(), "OFF");
}

TEST_F(SettingScreen, ChoosingALanguageLoadsStoresAndReturnsToTheSettingsView) {
    const struct {
        const char* language;
        art::SettingRowArt& btn;
        const char *music, *languageCaption;
    } cases[] = {{"FRENCH", popup.btnFRENCH, "Musique : ON", "Langue : FRANÇAIS"},
                 {"FRENCH again", popup.btnFRENCH, "Musique : ON", "Langue : FRANÇAIS"},
                 {"KOREAN", popup.btnKOREAN, "배경음악 : ON", "언어 : 한국어"}};
    open("Setting");
    screenViews();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        press(popup.btnLanguage);
        EXPECT_EQ(screenViews(), std::vector<std::string>{"Language"});
        sounds();
        press(c.btn);
        EXPECT_EQ(sounds(), std::vector<std::string>{"turn"});
        EXPECT_EQ(c.btn.currentLabel(), "ON");
        EXPECT_EQ(popup.btnENGLISH.currentLabel(), "OFF");
        EXPECT_EQ(popup.currentLabel(), "OUT_LANGUAGE");
        EXPECT_TRUE(shell.loading.blnUse);
        // The closing animation takes no presses.
        press(popup.btnGERMAN);
        playOut();
        EXPECT_EQ(popup.currentFrame(), 2);
        EXPECT_EQ(popup.currentLabel(), "SETTING");
        EXPECT_TRUE(popup.blnUse);
        EXPECT_EQ(shell.nmView(), "Setting");
        EXPECT_EQ(popup.btnBgm.txtBox.text(), c.music);
        EXPECT_EQ(popup.btnLanguage.txtBox.text(), c.languageCaption);
        EXPECT_EQ(popup.mcLogo.txtBox.text(), shell.languageText("Lobby", "Desc_8"));
        EXPECT_EQ(screenViews(), std::vector<std::string>{"Setting"});
        settle(app);
    }
    EXPECT_EQ(shell.infoLanguage().Language, "KOREAN");
    EXPECT_EQ(stored("Language"), std::vector<std::string>{"GuestID|KOREAN"});
    EXPECT_FALSE(shell.loading.blnUse);
}

TEST_F(SettingScreen, AViewShownWhenTheLoadEndsTakesTheNewTexts) {
    open("Setting");
    // A load still on its way when the view opens (a slow disk).
    shell.infoLanguage().SelectLanguage("GERMAN");
    EXPECT_EQ(popup.btnBgm.txtBox.text(), "Music : ON");
    app.tick();
    EXPECT_EQ(popup.btnBgm.txtBox.text(), "Musik : ON");
    EXPECT_EQ(popup.btnLanguage.txtBox.text(), "Sprache : DEUTSCH");
}

TEST_F(SettingScreen, ALanguageThatCannotBeLoadedIsUndoneOnTheScreenToo) {
    open("Setting");
    shell.infoLanguage().fileXML = dir.path + "/missing.xml";
    press(popup.btnLanguage);
    press(popup.btnFRENCH);
    playOut();
    const Popup_Confirm& question = app.ingame().popupConfirm();
    ASSERT_TRUE(question.blnUse);
    EXPECT_EQ(question.txtTitle.text(), "LOAD FAILED : IO ERROR");
    EXPECT_EQ(popup.currentLabel(), "SETTING");
    EXPECT_EQ(popup.btnLanguage.txtBox.text(), "Language : FRANÇAIS");
    app.tick(30);
    press(question.btnCancel);
    EXPECT_EQ(shell.infoLanguage().Language, "ENGLISH");
    EXPECT_EQ(popup.btnLanguage.txtBox.text(), "Language : ENGLISH");
    EXPECT_EQ(popup.btnBgm.txtBox.text(), "Music : ON");
    EXPECT_EQ(stored("Language"), std::vector<std::string>{"GuestID|ENGLISH"});
}

TEST_F(SettingScreen, TheBackKeyClosesEachViewButNotItsClosingAnimation) {
    open("Setting");
    press(popup.btnLanguage);
    back();
    EXPECT_EQ(popup.currentLabel(), "OUT_LANGUAGE");
    app.tick(2);
    const int frame = popup.currentFrame();
    back();
    press(popup.btnClose);
    EXPECT_EQ(popup.currentFrame(), frame);
    playOut();
    EXPECT_EQ(popup.currentLabel(), "SETTING");
    EXPECT_EQ(shell.infoLanguage().Language, "ENGLISH");  // nothing chosen
    back();
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(popup.parent(), nullptr);
    EXPECT_EQ(popup.currentFrame(), 1);
    EXPECT_EQ(shell.nmView(), "Lobby");
    back();  // the lobby's own: the exit question
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "EXIT...?");
}

TEST_F(SettingScreen, TheCloseButtonClosesTheSettingsView) {
    open("Setting");
    sounds();
    press(popup.btnClose);
    EXPECT_EQ(sounds(), std::vector<std::string>{"turn"});
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(shell.nmView(), "Lobby");
    // Opened straight in the language view, it comes back to the settings view.
    open("Language");
    EXPECT_EQ(shell.nmView(), "Language");
    press(popup.btnClose);
    playOut();
    EXPECT_EQ(popup.currentLabel(), "SETTING");
}

TEST_F(SettingScreen, HelpAndCommunityOpenTheirPages) {
    open("Setting");
    sounds();
    // Forgets pages opened earlier, so that the two presses below account for the whole list.
    app.platform.clearOpenedUrls();
    press(popup.btnHelp);
    EXPECT_EQ(popup.btnHelp.currentLabel(), "TOUCH");
    press(popup.btnCommunity);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"turn", "turn"}));
    const std::vector<std::string>& urls = app.platform.openedUrls();
    ASSERT_EQ(urls.size(), 2u);
    // The address has to be an absolute file address that ends in the page's name; the folder
    // before it is left open.
    for (const auto& [url, file] :
         {std::pair{urls[0], "support.html"}, std::pair{urls[1], "community.html"}}) {
        SCOPED_TRACE(url);
        ASSERT_EQ(url.rfind("file:///", 0), 0u);
        EXPECT_EQ(url.substr(url.size() - std::string(file).size()), file);
        // The page is shipped where the address points.
        EXPECT_TRUE(std::filesystem::exists(std::string(ZV_RESOURCE_DIR) + "/web/" + file));
    }
    app.tick(10);
    // The touch animation has played out and the button rests again.
    EXPECT_EQ(popup.btnHelp.currentLabel(), "OFF");
}

TEST(SettingPages, TheirAddressesAreSettings) {
    GameApp::Options o;
    o.settings = {{"web.pages", "https://zorvane.example/game/"},
                  {"web.community", "https://social.example/zorvane"}};
    GameApp app(o);
    Popup_Setting& popup = *app.ingame().popupSetting;
    app.shell().retireCover();
    app.ingame().openSetting("Setting");
    popup.btnHelpDw();
    popup.btnCommunityDw();
    EXPECT_EQ(app.platform.openedUrls(),
              (std::vector<std::string>{"https://zorvane.example/game/support.html",
                                        "https://social.example/zorvane"}));
}

// Either way the game service restarts the application at the cover, which closes the
// screen: a sign-in is asked first, a sign-out is told after.
TEST_F(SettingScreen, TheSignSwitchSignsInOrOutThroughARestart) {
    Info_GoogleGame& game = shell.infoGame();
    const struct {
        bool signedIn;
        const char *caption, *title, *text;
    } cases[] = {{false, "Sign-in : OFF", "LOGIN!", "Desc_2"},
                 {true, "Sign-in : ON", "LOGOUT!", "Desc_5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        game.init(true);  // the service the start-up uses, signed out
        if (c.signedIn) {
            std::string error;
            ASSERT_TRUE(game.useFake({"on"}, error)) << error;
            game.init(false);
            for (int i = 0; i < 30 && !game.CheckSignIn(); ++i) app.tick();
            ASSERT_TRUE(game.CheckSignIn());
        }
        leaveCover();
        open("Setting");
        EXPECT_EQ(popup.btnSign.txtBox.text(), c.caption);
        EXPECT_EQ(popup.txtUserID.text(), "ID : " + shell.infoUserData().UserID);
        sounds();
        press(popup.btnSign);
        EXPECT_EQ(sounds().front(), "turn");
        app.tick(5);
        const Popup_Confirm& dialog = app.ingame().popupConfirm();
        ASSERT_TRUE(dialog.blnUse);
        EXPECT_EQ(dialog.txtTitle.text(), c.title);
        EXPECT_EQ(dialog.txtDesc.text(), shell.languageText("Games", c.text));
        EXPECT_TRUE(popup.blnUse);  // beneath the dialog
        app.tick(30);
        press(dialog.btnOk);
        EXPECT_FALSE(popup.blnUse);
        EXPECT_EQ(popup.parent(), nullptr);
        EXPECT_EQ(shell.nmView(), "Cover");
        ASSERT_TRUE(shell.cover());
    }
}

// The first start: the start-up chain asks for a language over the cover.
class FirstStartLanguage : public SettingScreen {
  protected:
    // With this choice SetUp() neither ticks nor removes the cover, so the view opens while the
    // intro is still playing.
    FirstStartLanguage() : SettingScreen(Over::Cover) {}
};

TEST_F(FirstStartLanguage, TheViewStaysUntilALanguageIsChosen) {
    shell.infoLanguage().Language = std::string(kNoLanguage);
    open("Language");
    EXPECT_EQ(shell.nmView(), "Cover");
    EXPECT_EQ(popup.currentLabel(), "LANGUAGE");
    EXPECT_EQ(popup.mcLogo.txtBox.text(), "* Let's have fun! Derere Rire!! *");
    for (const art::SettingRowArt* b : popup.languageButtons()) EXPECT_EQ(b->currentLabel(), "OFF");
    EXPECT_FALSE(popup.btnClose.visible);
    popup.closeEvent();
    popup.backKeyC();
    app.tick(20);
    EXPECT_EQ(popup.currentLabel(), "LANGUAGE");
    EXPECT_TRUE(popup.blnUse);

    press(popup.btnJAPANESE);
    EXPECT_EQ(popup.currentLabel(), "OUT_LANGUAGE");
    EXPECT_TRUE(app.ingame().settingShown());  // the chain waits for the close
    playOut();
    EXPECT_FALSE(app.ingame().settingShown());
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(popup.parent(), nullptr);
    EXPECT_EQ(popup.currentFrame(), 1);
    EXPECT_EQ(shell.nmView(), "Cover");
    EXPECT_EQ(shell.infoLanguage().Language, "JAPANESE");
    EXPECT_TRUE(shell.infoLanguage().loaded());
    EXPECT_EQ(stored("Language"), std::vector<std::string>{"GuestID|JAPANESE"});
}

TEST_F(FirstStartLanguage, TheBackKeyAsksToQuitAndLeavesTheViewOpen) {
    shell.infoLanguage().Language = std::string(kNoLanguage);
    open("Language");
    back();
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "EXIT...?");
    EXPECT_EQ(popup.currentLabel(), "LANGUAGE");
}

// The lobby's settings button opens the screen; the lobby behind it follows a language
// changed there, and has the input again once it closes.
class SettingOverTheLobby : public SettingScreen {
  protected:
    SettingOverTheLobby() : SettingScreen(Over::Lobby) {}
    // Bound while the fixture is built, before SetUp() has reached the lobby, so popupLobby must
    // exist as soon as the app does.
    Lobby& lobby = *app.ingame().popupLobby;
};

TEST_F(SettingOverTheLobby, ALanguageChangedThereRedrawsTheLobby) {
    const std::string english(shell.languageText("Lobby", "Desc_8"));
    shell.infoAnalytics().clearDumpReports();
    press(lobby.btnSetting);
    ASSERT_TRUE(popup.blnUse);
    EXPECT_EQ(shell.nmView(), "Setting");
    EXPECT_EQ(&shell.childAt(shell.numChildren() - 1), &popup);  // on top of everything
    eng::Json reports = eng::Json::object();
    shell.infoAnalytics().dump(reports);
    EXPECT_NE(reports.dump().find("\"BtnSetting\""), std::string::npos);
    EXPECT_EQ(screenViews(), std::vector<std::string>{"Setting"});
    press(popup.btnLanguage);
    press(popup.btnKOREAN);
    playOut();
    const std::string korean(shell.languageText("Lobby", "Desc_8"));
    EXPECT_NE(korean, english);
    EXPECT_EQ(lobby.mcLogo.txtBox.text(), korean);
    EXPECT_EQ(popup.mcLogo.txtBox.text(), korean);
    settle(app);
    press(popup.btnClose);
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(shell.nmView(), "Lobby");
    EXPECT_EQ(lobby.mcLogo.txtBox.text(), korean);
    app.tick(10);
    press(lobby.btnSetting);
    EXPECT_TRUE(popup.blnUse);
    EXPECT_EQ(popup.btnLanguage.txtBox.text(), "언어 : 한국어");
}

}  // namespace
