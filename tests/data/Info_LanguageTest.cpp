#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/GameApp.h"

namespace {

const std::string kShippedFile = std::string(ZV_RESOURCE_DIR) + "/info_language.xml";

TEST(InfoLanguage, StartsInEnglishAndTheShellReadsItsTexts) {
    GameApp app;
    Launcher_Controller& shell = app.shell();
    EXPECT_EQ(shell.infoLanguage().Language, "ENGLISH");
    EXPECT_TRUE(shell.infoLanguage().loaded());
    EXPECT_FALSE(shell.loading.blnUse);
    shell.popupEXITOn();
    EXPECT_EQ(app.ingame().popupConfirm().txtDesc.text(), "Do you want to quit the game?");
    EXPECT_EQ(shell.languageText("Lobby", "Desc_6"), "Not enough batteries.");
    EXPECT_EQ(shell.languageText("Lobby", "Desc_99"), "");
}

TEST(InfoLanguage, AnotherLanguageReplacesTheTextsOnTheNextTick) {
    GameApp app;
    Info_Language& language = app.shell().infoLanguage();
    language.SelectLanguage("KOREAN");
    EXPECT_TRUE(app.shell().loading.blnUse);
    EXPECT_FALSE(language.loaded());
    app.tick();
    EXPECT_TRUE(language.loaded());
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(app.shell().languageText("Common", "Desc_1"), "게임을 종료하시겠습니까?");
    // A second choice before the first read is in: each read builds the latest language.
    language.SelectLanguage("JAPANESE");
    language.SelectLanguage("GERMAN");
    app.tick();
    EXPECT_TRUE(language.loaded());
    EXPECT_EQ(app.shell().languageText("Common", "Desc_1"), "Möchtest du das Spiel beenden?");
}

TEST(InfoLanguage, NoLanguageChosenReadsOnlyTheNamesAndAsksForOne) {
    GameApp app;
    Info_Language& language = app.shell().infoLanguage();
    language.SelectLanguage("EMPTY");
    app.tick();
    EXPECT_FALSE(language.loaded());
    EXPECT_EQ(language.LanguagePack.text("Name", "JAPANESE"), "日本語");
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "Select Language...");
    // The texts loaded before stay until a language is chosen.
    EXPECT_EQ(language.text("Common", "Desc_1"), "Do you want to quit the game?");
}

// The window's backend reads on a worker thread; the texts change only on the game thread.
class ThreadedPlatform : public eng::HeadlessPlatform {
  public:
    ThreadedPlatform() : HeadlessPlatform(60, nullptr) {}
    // Returning false moves the read to another thread, so its completion may be queued at any
    // moment and the test has to poll for it.
    bool runsWorkInline() const override { return false; }
};

TEST(InfoLanguage, OnAWorkerTheTextsArriveWithATick) {
    ThreadedPlatform platform;
    Settings settings;
    eng::Random random(7);
    AppContext context{
        platform, settings, random, ZV_RESOURCE_DIR, "/nonexistent", false, 1, false, {},
        0,        true,     true};
    Launcher_Controller shell(context);
    platform.stage().addChild(shell);
    shell.ApplicationInit();
    platform.tick();                                 // the module
    shell.infoLanguage().SelectLanguage("ENGLISH");  // the read may still be running
    for (int spins = 0; !shell.infoLanguage().loaded() && spins < 1000000; ++spins) {
        if (platform.stage().completions().empty()) {
            std::this_thread::yield();
            continue;
        }
        EXPECT_FALSE(shell.infoLanguage().loaded());  // read, but not yet handed over
        platform.tick();
    }
    ASSERT_TRUE(shell.infoLanguage().loaded());
    EXPECT_EQ(shell.languageText("Common", "Desc_1"), "Do you want to quit the game?");
}

// A language file that cannot be used, written in place of the shipped one.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> write;
};

const BadFile kBadFiles[] = {
    {"missing", [](const std::string&) {}},
    {"malformed", [](const std::string& p) { std::ofstream(p) << "<LanguagePack><Name>"; }},
    {"truncated",
     [](const std::string& p) {
         std::ifstream in(kShippedFile, std::ios::binary);
         std::string bytes((std::istreambuf_iterator<char>(in)), {});
         // Half the bytes leave the document without its closing tags.
         std::ofstream(p, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
     }},
    {"huge",
     [](const std::string& p) {
         std::ofstream out(p, std::ios::binary);
         // This is well-formed XML, and the parser accepts a LanguagePack element with nothing in
         // it, so it is the size, over 1,100,000 bytes, that gets the file refused.
         out << "<LanguagePack><!--" << std::string(1100000, 'x') << "--></LanguagePack>";
     }},
    {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
};

class BrokenLanguageFile : public ::testing::Test {
  protected:
    // Points the pack at a broken file and chooses KOREAN; the alert comes next tick.
    void selectBroken(GameApp& app, const BadFile& bad) {
        const std::string path = app.dataDir + "/broken_language.xml";
        bad.write(path);
        app.shell().infoLanguage().fileXML = path;
        app.shell().infoLanguage().SelectLanguage("KOREAN");
        app.tick();
    }
    void expectAlert(GameApp& app, const char* name) {
        const Popup_Confirm& dialog = app.ingame().popupConfirm();
        EXPECT_TRUE(dialog.blnUse) << name;
        EXPECT_EQ(dialog.kind(), "CONFIRM") << name;
        EXPECT_EQ(dialog.txtTitle.text(), "LOAD FAILED : IO ERROR") << name;
        EXPECT_EQ(dialog.txtDesc.text(),
                  "Failed to load a language pack...\rDo you want to try again?")
            << name;
        EXPECT_FALSE(app.shell().loading.blnUse) << name;
        EXPECT_FALSE(app.platform.quitRequested()) << name;
        // The texts loaded before stand.
        EXPECT_EQ(app.shell().languageText("Common", "Desc_1"), "Do you want to quit the game?")
            << name;
    }
};

TEST_F(BrokenLanguageFile, AtStartUpAsksAgainAndCancelOrBackQuits) {
    for (const BadFile& bad : kBadFiles) {
        for (bool backKey : {false, true}) {
            GameApp app;
            ASSERT_NE(app.shell().cover(), nullptr);
            selectBroken(app, bad);
            expectAlert(app, bad.name);
            if (backKey)
                app.stage().keyDown(eng::Key::Back);
            else
                app.ingame().popupConfirm().btnCancelC();
            EXPECT_TRUE(app.platform.quitRequested()) << bad.name;
        }
    }
}

TEST_F(BrokenLanguageFile, OkReadsAgainUntilTheFileIsGood) {
    GameApp app;
    selectBroken(app, kBadFiles[1]);
    app.ingame().popupConfirm().btnOkC();  // still broken: asked again
    EXPECT_TRUE(app.shell().loading.blnUse);
    app.tick();
    EXPECT_TRUE(app.ingame().popupConfirm().blnUse);
    app.shell().infoLanguage().fileXML = kShippedFile;
    app.ingame().popupConfirm().btnOkC();
    app.tick();
    EXPECT_FALSE(app.ingame().popupConfirm().blnUse);
    EXPECT_TRUE(app.shell().infoLanguage().loaded());
    EXPECT_EQ(app.shell().languageText("Common", "Desc_1"), "게임을 종료하시겠습니까?");
}

TEST_F(BrokenLanguageFile, AfterStartUpCancelRestoresTheLanguageInMemoryAndStored) {
    for (bool backKey : {false, true}) {
        GameApp app(7, true, 1);  // the cover is gone: a change from the settings
        ASSERT_EQ(app.shell().cover(), nullptr);
        std::vector<std::string> stored;
        app.shell().infoLanguage().storeLanguage = [&](std::string_view l) {
            stored.emplace_back(l);
        };
        selectBroken(app, kBadFiles[1]);
        expectAlert(app, "malformed");
        if (backKey)
            app.stage().keyDown(eng::Key::Back);
        else
            app.ingame().popupConfirm().btnCancelC();
        EXPECT_FALSE(app.platform.quitRequested());
        EXPECT_EQ(app.shell().infoLanguage().Language, "ENGLISH");
        EXPECT_TRUE(app.shell().infoLanguage().loaded());
        EXPECT_EQ(stored, std::vector<std::string>{"ENGLISH"});
    }
}

}  // namespace
