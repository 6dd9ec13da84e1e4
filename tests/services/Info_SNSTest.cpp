#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Shape.h"
#include "platform/AnalyticsFile.h"
#include "platform/SocialFake.h"
#include "platform/SocialLocal.h"
#include "services/Info_SNS.h"
#include "support/GameApp.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes of a PNG as they are. A file that cannot be opened gives an empty
// string, so the caller's check of the content is what fails.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int countLabel(const GameApp& app, std::string_view label) {
    eng::Json j = eng::Json::object();
    const_cast<GameApp&>(app).launcher->infoAnalytics().dump(j);
    const std::string all = j.dump();
    int n = 0;
    const std::string needle = "\"label\": \"" + std::string(label) + "\"";
    for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1)) ++n;
    return n;
}

// The real app with sharing switched to the fake, and the result's post editor open.
class Sharing : public ::testing::Test {
  protected:
    // Sharing happens on a result; the game has reached its lobby first.
    Sharing() {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a way
        // a constructor does not allow.
        EXPECT_TRUE(app.toLobby());
        useFake({"ok"});
    }

    void useFake(const std::vector<std::string>& words) {
        std::string error;
        ASSERT_TRUE(app.shell().context().fakes.apply("social", words, error)) << error;
    }
    SocialFake& fake() { return *sns().fake(); }
    Info_SNS& sns() { return app.shell().infoSNS(); }
    const Popup_Confirm& dialog() { return app.ingame().popupConfirm(); }
    std::string text(std::string_view section, std::string_view key) {
        return std::string(app.shell().languageText(section, key));
    }
    void openEditor() {
        sns().editorOpened([this] { ++editorCloses; });
    }
    void expectAlert(std::string_view kind, std::string_view title, const std::string& content) {
        EXPECT_TRUE(dialog().blnUse);
        EXPECT_EQ(dialog().kind(), kind);
        EXPECT_EQ(dialog().txtTitle.text(), title);
        EXPECT_EQ(dialog().txtDesc.text(), content);
    }

    GameApp app;
    int editorCloses = 0;
};

TEST_F(Sharing, TheScreenshotIsCutFromTheScreenAt230ForARunAnd190ForAMinigame) {
    // A red band across the screen from y 300 to 310.
    eng::Shape band;
    band.rect(eng::Color{255, 0, 0, 255}, 0, 300, 720, 10);
    app.stage().addChild(band);
    // The second number is the band's row inside the picture, its stage row less the top of the
    // cut: 300 - 230 = 70 for game 0, and 300 - 190 = 110 for games 1 and 3.
    const std::pair<int, int> cases[] = {{0, 300 - 230}, {1, 300 - 190}, {3, 300 - 190}};
    for (const auto& [game, bandRow] : cases) {
        SCOPED_TRACE(game);
        app.sounds().clear();
        sns().GetScreenShot(game);
        const eng::Image& shot = sns().ScreenShot;
        ASSERT_EQ(shot.width, 720);
        ASSERT_EQ(shot.height, 800);
        auto red = [&](int x, int y) {
            // Four bytes a pixel in rows of 720: pixel (360, 71) starts at byte (71 * 720 + 360) *
            // 4 = 205920.
            const uint8_t* p = &shot.rgba[(size_t(y) * 720 + x) * 4];
            return p[0] > 200 && p[1] < 60 && p[2] < 60;
        };
        // The band is ten rows high, so for game 0 it fills rows 70 to 79. Rows 68 and 82 have to
        // lie outside it, 71 and 78 inside; x = 5 shows that it also reaches the left edge.
        EXPECT_FALSE(red(360, bandRow - 2));
        EXPECT_TRUE(red(360, bandRow + 1));
        EXPECT_TRUE(red(5, bandRow + 8));
        EXPECT_FALSE(red(360, bandRow + 12));
        // Starts at byte 3, the alpha of the first pixel, and steps from alpha to alpha: the
        // picture may be transparent nowhere. ASSERT stops at the first bad pixel, where EXPECT
        // could print 576000 failures.
        for (size_t i = 3; i < shot.rgba.size(); i += 4) ASSERT_EQ(shot.rgba[i], 255);
        EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"snapShot"});
        // Compares addresses: the bitmap has to show the very image that was taken, not a copy.
        EXPECT_EQ(&sns().bmpScreenShot.image, &shot);
    }
    // The band is a local and is destroyed before the fixture's app, so it has to leave the stage
    // while it still exists.
    app.stage().removeChild(band);
}

TEST_F(Sharing, FacebookSignedOutSignsInAsksThePermissionAndPosts) {
    useFake({"signedout"});
    openEditor();
    sns().postFacebook("Beat that!");
    EXPECT_TRUE(app.shell().loading.blnUse);
    app.tick(3);
    EXPECT_EQ(fake().signIns, 1);
    EXPECT_EQ(fake().permissionsAsked, std::vector<std::string>{"publish_actions"});
    ASSERT_EQ(fake().posts.size(), 1u);
    EXPECT_EQ(fake().posts[0].network, "facebook");
    EXPECT_EQ(fake().posts[0].text, "Beat that!");
    // The test itself calls no GetScreenShot, and the posted picture still has the full size.
    EXPECT_EQ(fake().posts[0].width, 720);
    EXPECT_EQ(fake().posts[0].height, 800);
    expectAlert("ALERT", "POSTING SUCCESS", text("SNS", "Desc_3"));
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(editorCloses, 1);
    EXPECT_FALSE(sns().editorOpen());
    EXPECT_EQ(countLabel(app, "BtnShare_Facebook_Post"), 1);
}

TEST_F(Sharing, FacebookSignedInSkipsTheSignIn) {
    useFake({"signedin"});
    openEditor();
    sns().postFacebook("");  // an empty text still posts the photo
    app.tick(3);
    EXPECT_EQ(fake().signIns, 0);
    ASSERT_EQ(fake().posts.size(), 1u);
    EXPECT_EQ(fake().posts[0].text, "");
    EXPECT_EQ(sns().lastOutcome(), "posted");
}

TEST_F(Sharing, EveryFailureShowsItsOwnAlertAndReportsNothing) {
    struct Case {
        const char* outcome;
        const char* kind;
        const char* title;
        const char* section;
        const char* key;
        // True for the refused permission alone: its dialog is a question, and OK asks the network
        // again under the same overlay.
        bool overlayStays;
    };
    // Cancelled and failed sign-ins share their text and differ by title, while the three failed
    // posts share their title. Of those, post-noid shows the very same alert as post-fail.
    const Case cases[] = {
        {"unsupported", "ALERT", "ALERT", "SNS", "Desc_1", false},
        {"login-cancel", "ALERT", "LOGIN CANCELED", "Games", "Desc_3", false},
        {"login-fail", "ALERT", "LOGIN FAILED", "Games", "Desc_3", false},
        {"refuse", "CONFIRM", "PERMISSIONS ERROR", "SNS", "Desc_2", true},
        {"noapp", "ALERT", "POSTING FAILED", "SNS", "Desc_6", false},
        {"post-fail", "ALERT", "POSTING FAILED", "SNS", "Desc_4", false},
        {"post-noid", "ALERT", "POSTING FAILED", "SNS", "Desc_4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The signed-out start is what makes the two login cases possible, since a signed-in
        // player skips that step. The case's own word comes last.
        useFake({"ok", "signedout", c.outcome});
        editorCloses = 0;
        openEditor();
        sns().postFacebook("text");
        app.tick(3);
        expectAlert(c.kind, c.title, text(c.section, c.key));
        EXPECT_EQ(app.shell().loading.blnUse, c.overlayStays);
        EXPECT_EQ(editorCloses, 1);
        // Reports add up over the loop, so a count still at 0 covers the earlier cases too.
        EXPECT_EQ(countLabel(app, "BtnShare_Facebook_Post"), 0);
        // Readies the shared app for the next case: Cancel gives up the permission question, OK
        // dismisses an alert, and the overlay is lowered by hand in case it stayed up.
        app.ingame().popupConfirm().btnCancelC();
        app.ingame().popupConfirm().btnOkC();
        app.shell().loadingControl(false);
        app.tick();
    }
}

TEST_F(Sharing, ARefusedPermissionAsksAgainUnderTheOverlayOrGivesUp) {
    useFake({"signedin", "refuse"});
    openEditor();
    sns().postFacebook("again");
    app.tick(2);
    ASSERT_EQ(dialog().txtTitle.text(), "PERMISSIONS ERROR");
    app.ingame().popupConfirm().btnOkC();  // asks again, still refused
    app.tick(2);
    EXPECT_EQ(fake().permissionsAsked.size(), 2u);
    EXPECT_TRUE(app.shell().loading.blnUse);
    EXPECT_EQ(dialog().txtTitle.text(), "PERMISSIONS ERROR");
    // The fake changes its mind while the question is open, so the next OK makes the third
    // request, the first one granted.
    useFake({"grant"});
    app.ingame().popupConfirm().btnOkC();
    app.tick(3);
    EXPECT_EQ(fake().posts.size(), 1u);
    EXPECT_EQ(dialog().txtTitle.text(), "POSTING SUCCESS");
    EXPECT_FALSE(app.shell().loading.blnUse);

    useFake({"refuse"});
    openEditor();
    sns().postFacebook("give up");
    app.tick(2);
    app.ingame().popupConfirm().btnCancelC();
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_FALSE(sns().editorOpen());
    // Still the one post from the granted round above; giving up sends nothing.
    EXPECT_EQ(fake().posts.size(), 1u);
}

TEST_F(Sharing, APostWithoutAnswerFailsAfterThirtySecondsAndItsLateAnswerIsDropped) {
    useFake({"signedin", "silent"});
    openEditor();
    sns().postFacebook("slow");
    // 60 ticks make a second: 1740 ticks are 29 s, still inside the limit, and the 62 that follow
    // make 1802, just past the 1800 of 30 s.
    app.tick(60 * 29);
    EXPECT_TRUE(app.shell().loading.blnUse);
    EXPECT_FALSE(dialog().blnUse);
    app.tick(62);
    expectAlert("ALERT", "POSTING FAILED", text("SNS", "Desc_4"));
    EXPECT_FALSE(app.shell().loading.blnUse);
    app.ingame().popupConfirm().btnOkC();
    // The held-back answer now arrives for a post that is already over. It may not change the
    // outcome, open a dialog or count as a share.
    useFake({"late"});
    app.tick(2);
    EXPECT_EQ(sns().lastOutcome(), "timed-out");
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_EQ(countLabel(app, "BtnShare_Facebook_Post"), 0);
}

TEST_F(Sharing, TwitterSharesTheTaglineAndReportsEachOutcome) {
    const struct {
        const char* outcome;
        const char* title;
        const char* key;
        int events;
    } cases[] = {
        {"ok", "POSTING SUCCESS", "Desc_3", 1},
        {"fail", "POSTING FAILED", "Desc_4", 0},
        {"cancel", "POSTING CANCELED", "Desc_5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        app.shell().infoAnalytics().clearDumpReports();
        useFake({"ok", c.outcome});
        sns().TW_PostPhoto();
        EXPECT_TRUE(app.shell().loading.blnUse);
        app.tick(2);
        EXPECT_EQ(fake().posts.back().network, "twitter");
        EXPECT_EQ(fake().posts.back().text, text("Lobby", "Desc_8"));
        expectAlert("ALERT", c.title, text("SNS", c.key));
        EXPECT_FALSE(app.shell().loading.blnUse);
        EXPECT_EQ(countLabel(app, "BtnShare_Twitter_Post"), c.events);
        app.ingame().popupConfirm().btnOkC();
    }
}

TEST_F(Sharing, WithoutATwitterSheetNothingOpens) {
    useFake({"noapp"});
    sns().TW_PostPhoto();
    app.tick();
    expectAlert("ALERT", "POSTING FAILED", text("SNS", "Desc_6"));
    EXPECT_TRUE(fake().posts.empty());
    EXPECT_FALSE(app.shell().loading.blnUse);
}

TEST_F(Sharing, ASheetSilentASecondAfterTheGameComesBackCountsAsCancelled) {
    useFake({"silent"});
    sns().TW_PostPhoto();
    app.tick(120);  // the sheet is the player's own screen: no time limit
    EXPECT_TRUE(app.shell().loading.blnUse);
    // Leaving and coming back starts the wait of one second. After 50 ticks the sheet may still
    // answer; after 65 the 60 are over and it counts as cancelled.
    app.stage().deactivate();
    app.stage().activate();
    app.tick(50);
    EXPECT_FALSE(dialog().blnUse);
    app.tick(15);
    expectAlert("ALERT", "POSTING CANCELED", text("SNS", "Desc_5"));
    EXPECT_FALSE(app.shell().loading.blnUse);
    app.ingame().popupConfirm().btnOkC();
    useFake({"late"});
    app.tick(2);
    EXPECT_EQ(sns().lastOutcome(), "cancelled");
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_EQ(countLabel(app, "BtnShare_Twitter_Post"), 0);
}

TEST_F(Sharing, TheWeiboComposerExistsOnIBuildsOnly) {
    sns().socialComposerWeibo();  // the shell's build is "G"
    app.tick();
    expectAlert("ALERT", "POSTING FAILED", text("SNS", "Desc_6"));
    EXPECT_TRUE(fake().posts.empty());
    app.ingame().popupConfirm().btnOkC();

    Info_SNS ios(app.shell(), app.shell(), *app.context, app.shell().infoAnalytics(), "I");
    ServiceFakes fakes;
    ios.registerFake(fakes);
    std::string error;
    ASSERT_TRUE(fakes.apply("social", {"ok"}, error));
    ios.init();
    ios.socialComposerWeibo();
    app.tick(2);
    ASSERT_EQ(ios.fake()->posts.size(), 1u);
    EXPECT_EQ(ios.fake()->posts[0].network, "weibo");
    EXPECT_EQ(ios.fake()->posts[0].link, ios.urlWeiboLink);
    EXPECT_EQ(ios.fake()->posts[0].text, text("Lobby", "Desc_8"));
    expectAlert("ALERT", "POSTING SUCCESS", text("SNS", "Desc_3"));
    EXPECT_EQ(countLabel(app, "BtnShare_Weibo_Post"), 1);
}

TEST(PostText, IsValidUtf8WithoutControlsAndCapped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"two\rlines\nok", "two\rlines\nok"},
        {"tab\there", "tab here"},
        {std::string("nul\0bell\a", 9), "nulbell"},
        {"\xC3\xA9t\xC3\xA9 \xED\x95\x9C", "\xC3\xA9t\xC3\xA9 \xED\x95\x9C"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"quotes\" and \\", "\"quotes\" and \\"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Info_SNS::cleanText(in, 100), out) << in;
    EXPECT_EQ(Info_SNS::cleanText("abcdef", 4), "abcd");
    // The cap counts characters, and never cuts one in half.
    EXPECT_EQ(Info_SNS::cleanText("\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C", 2),
              "\xED\x95\x9C\xED\x95\x9C");
    const std::string longText(5000, 'x');
    GameApp app;
    app.shell().infoSNS().setStrDesc(longText);
    EXPECT_EQ(app.shell().infoSNS().strDesc().size(), Info_SNS::kDescMaxChars);
}

// The local default: a share lands in the data folder's shares/ as a PNG and a JSON file.
TEST(SharesFolder, APostBecomesAPngAndItsJsonNamedByNumberNotByText) {
    GameApp app;
    Info_SNS& sns = app.shell().infoSNS();
    sns.GetScreenShot(2);
    sns.editorOpened([] {});
    sns.postFacebook("../../x \"quoted\"\nline");
    app.tick(3);  // sign-in, permission, post
    EXPECT_EQ(sns.lastOutcome(), "posted");
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "POSTING SUCCESS");
    const fs::path dir = fs::path(app.dataDir) / "shares";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"share-1-facebook.json", "share-1-facebook.png"}));

    const std::string json = readFile(dir / "share-1-facebook.json");
    for (const char* part :
         {"\"network\": \"facebook\"", "\"text\": \"../../x \\\"quoted\\\"\\nline\"",
          "\"link\": \"\"", "\"game\": 2", "\"time\": \"20",
          "\"picture\": \"share-1-facebook.png\""})
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
    const std::string png = readFile(dir / "share-1-facebook.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 800u);

    sns.TW_PostPhoto();
    app.tick(2);
    EXPECT_TRUE(fs::exists(dir / "share-2-twitter.json"));
    eng::Json j = eng::Json::object();
    app.shell().dump(j);
    EXPECT_EQ(j.find("infoSNS.sharesCount")->text(), "4");
}

// The sheets' tagline comes from the language file, which the game does not write: it is
// cleaned and capped as the player's Facebook text is before it goes into the share.
TEST(SharesFolder, TheSheetsTextIsCleanedAndCappedAsThePostsIs) {
    GameApp app;
    const std::string tagline = "bad \xFF\x01" + std::string(Info_SNS::kDescMaxChars, 'x');
    app.shell().infoLanguage().LanguagePack.sections["Lobby"]["Desc_8"] = tagline;
    const std::string cleaned = "bad \xEF\xBF\xBD" + std::string(Info_SNS::kDescMaxChars - 5, 'x');
    ASSERT_EQ(Info_SNS::cleanText(tagline, Info_SNS::kDescMaxChars), cleaned);
    Info_SNS ios(app.shell(), app.shell(), *app.context, app.shell().infoAnalytics(), "I");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"share-1-twitter.json", [&] { ios.TW_PostPhoto(); }},
        {"share-2-weibo.json", [&] { ios.socialComposerWeibo(); }},
    };
    for (const auto& [file, share] : cases) {
        SCOPED_TRACE(file);
        share();
        app.tick(2);
        EXPECT_EQ(ios.lastOutcome(), "posted");
        const std::string json = readFile(fs::path(app.dataDir) / "shares" / file);
        EXPECT_NE(json.find("\"text\": \"" + cleaned + "\""), std::string::npos) << json;
        app.ingame().popupConfirm().btnOkC();
    }
}

TEST(SharesFolder, AWriteThatFailsHalfwayLeavesNoHalfShareAndReportsFailure) {
    GameApp app;
    ASSERT_TRUE(app.toLobby());  // past the start-up's own database writes and their overlay
    Info_SNS& sns = app.shell().infoSNS();
    const fs::path dir = fs::path(app.dataDir) / "shares";
    // The JSON file cannot be written: its temporary name is taken by a folder.
    fs::create_directories(dir / "share-1-twitter.json.tmp");
    sns.GetScreenShot(0);
    sns.TW_PostPhoto();
    app.tick(2);
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "POSTING FAILED");
    EXPECT_EQ(app.ingame().popupConfirm().txtDesc.text(),
              app.shell().languageText("SNS", "Desc_4"));
    EXPECT_FALSE(fs::exists(dir / "share-1-twitter.png"));
    EXPECT_FALSE(fs::exists(dir / "share-1-twitter.png.tmp"));
    EXPECT_FALSE(fs::exists(dir / "share-1-twitter.json"));
    EXPECT_EQ(SocialLocal::countFiles(dir), 0);
    EXPECT_FALSE(app.shell().loading.blnUse);
}

TEST(SharesFolder, AWorkerThreadWritesAndTheAnswerComesWithTheNextTick) {
    GameApp app;
    const fs::path dir = fs::path(app.dataDir) / "threaded";
    SocialLocal local(dir, app.platform.media(), app.stage().completions(), false);
    eng::Image picture;
    picture.resize(4, 4);
    Social::Sheet got = Social::Sheet::Cancelled;
    bool answered = false;
    local.twitterSheet({"twitter", "hello", "", 0, picture}, [&](Social::Sheet s) {
        got = s;
        answered = true;
    });
    local.finishWrites();
    EXPECT_FALSE(answered);
    app.tick();
    EXPECT_TRUE(answered);
    EXPECT_EQ(got, Social::Sheet::Finished);
    EXPECT_EQ(SocialLocal::countFiles(dir), 2);
}

}  // namespace

namespace {

// As a new player would, until the result screen drives it: a run, its screenshot shared,
// and the play's reports in the analytics file once the consent is given.
TEST(SharesFolder, ANewPlayersRunSharedLandsInTheDataFolder) {
    GameApp app(7, true, 1);
    app.tick(240);
    ASSERT_GT(app.ingame().run.cntMeter, 0);
    Launcher_Controller& shell = app.shell();
    shell.infoSNS().GetScreenShot(0);
    shell.infoSNS().TW_PostPhoto();
    app.tick(2);
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "POSTING SUCCESS");
    const fs::path dir = fs::path(app.dataDir) / "shares";
    EXPECT_TRUE(fs::exists(dir / "share-1-twitter.png"));
    const std::string json = readFile(dir / "share-1-twitter.json");
    EXPECT_NE(json.find("\"network\": \"twitter\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"game\": 0"), std::string::npos) << json;

    shell.infoAnalytics().privacyGiven();
    static_cast<AnalyticsFile&>(shell.infoAnalytics().sink()).flush();
    const std::string reports = readFile(fs::path(app.dataDir) / "analytics.jsonl");
    const size_t start = reports.find("\"name\": \"App_Start\"");
    const size_t shared = reports.find("\"label\": \"BtnShare_Twitter_Post\"");
    EXPECT_NE(start, std::string::npos) << reports;
    EXPECT_NE(shared, std::string::npos) << reports;
    EXPECT_LT(start, shared);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), '\n'), 2);
}

}  // namespace
