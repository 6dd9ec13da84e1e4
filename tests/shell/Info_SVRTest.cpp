#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/WebGetCurl.h"
#include "platform/WebGetFake.h"
#include "support/GameApp.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kPath = "/XML/ZRV/info_notice.xml";
constexpr int kTicksOf30s = 30 * 60;

std::string notice(std::string_view version, std::string_view typePopup = "CONFIRM",
                   std::string_view emergency = "",
                   std::string_view market = "https://store.example/zorvane") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Notice><UpdateNotice><G>" +
           std::string(market) + "</G><I>https://store.example/ios</I><TypePopup>" +
           std::string(typePopup) + "</TypePopup></UpdateNotice><SNS><TW>Y</TW></SNS>" +
           (emergency.empty() ? std::string("<EmergencyNotice><G>N</G></EmergencyNotice>")
                              : std::string(emergency)) +
           "<Version><G>" + std::string(version) + "</G><I>9.9.9</I></Version></Notice>";
}

// The notice check of a whole headless app, started as the start-up chain starts it,
// with the web GET on its worker thread as in the window.
class NoticeCheck : public ::testing::Test {
  protected:
    // Replaces the app's own web GET, so it has to happen before start() sends the request.
    NoticeCheck() { svr.setWebGet(std::make_unique<CurlWebGet>(app.stage().completions())); }
    void start() {
        svr.init([this](bool skip) { ended.push_back(skip); });
    }
    // Waits for the transfers in flight, then lets their answers arrive.
    void settle() {
        // The wait is in real time and the tick in the game's. Without the wait, the tick could
        // come before the worker has finished, and nothing would arrive.
        svr.webGet().waitIdle();
        app.tick();
    }
    // The server has a free address of its own, which reaches the check through the settings, so
    // this belongs before start().
    void serve(LoopbackHttpServer::Reply reply) {
        server.on(kPath, std::move(reply));
        app.settings.set("notice.server", server.base());
    }
    void useFake(FakeWebGet::Script script) {
        auto fake = std::make_unique<FakeWebGet>(app.stage(), std::move(script));
        svr.setWebGet(std::move(fake));
    }
    const Popup_Confirm& dialog() { return app.ingame().popupConfirm(); }
    bool overlay() { return app.shell().loading.blnUse; }
    std::vector<std::string> urlsOpened() { return app.platform.openedUrls(); }

    LoopbackHttpServer server;
    GameApp app;
    Info_SVR& svr = app.shell().infoSVR();
    std::vector<bool> ended;  // each call of the chain's continuation
};

TEST_F(NoticeCheck, AGoodDocumentIsReadAndTheCheckEnds) {
    serve({200, notice("1.0.27")});
    start();
    EXPECT_TRUE(overlay());
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "Checking latest notice...");
    settle();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(svr.state(), Info_SVR::State::Ended);
    EXPECT_EQ(svr.urlMarket, "https://store.example/zorvane");
    EXPECT_TRUE(svr.blnVisibleTW);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "Loading version status...");
    EXPECT_EQ(server.requests(kPath), 1);
    EXPECT_EQ(svr.requests(), 1);
    // Once per start: a second start does nothing.
    start();
    EXPECT_EQ(svr.requests(), 1);
}

// On the virtual clock the read runs at once, so its answer lands on the next tick.
TEST(NoticeDefault, TheDefaultServerIsTheShippedDocument) {
    GameApp app;
    Info_SVR& svr = app.shell().infoSVR();
    EXPECT_EQ(svr.noticeAddress().rfind("file:///", 0), 0u);
    std::vector<bool> ended;
    svr.init([&](bool skip) { ended.push_back(skip); });
    EXPECT_TRUE(ended.empty());
    app.tick();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_TRUE(svr.blnVisibleTW);
    EXPECT_FALSE(app.ingame().popupConfirm().blnUse);
}

TEST_F(NoticeCheck, ASlowServerGetsTheQuestionAtExactlyThirtySeconds) {
    // The last value makes the server hold its answer back until release().
    serve({200, notice("1.0.27"), {}, true});
    start();
    // After 1799 ticks the check is still waiting; the 1800th brings the question.
    app.tick(kTicksOf30s - 1);
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_EQ(svr.state(), Info_SVR::State::Requesting);
    app.tick();
    ASSERT_TRUE(dialog().blnUse);
    EXPECT_EQ(dialog().kind(), "CONFIRM");
    EXPECT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1001");
    EXPECT_EQ(dialog().txtDesc.text(), app.shell().languageText("Common", "Desc_2"));
    EXPECT_EQ(dialog().nmFnOk, "XMLVerLoad");
    EXPECT_EQ(dialog().nmFnCancel, "XMLLoadCancel");
    EXPECT_TRUE(overlay());

    // The answer that comes after the time is up counts for nothing.
    server.release();
    settle();
    app.tick(10);
    // The late document is complete and valid, yet the question stays open and blnVisibleTW is not
    // set from it. Only the player's choice moves the check on from here.
    EXPECT_EQ(svr.state(), Info_SVR::State::DelayQuestion);
    EXPECT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1001");
    EXPECT_FALSE(svr.blnVisibleTW);
    EXPECT_TRUE(ended.empty());
}

TEST_F(NoticeCheck, ARetrySendsAFreshRequestWithAFreshTimer) {
    serve({200, notice("1.0.27"), {}, true});
    start();
    app.tick(kTicksOf30s);
    ASSERT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1001");
    app.tick(100);  // the player thinks it over
    app.ingame().popupConfirm().btnOkC();
    EXPECT_EQ(svr.requests(), 2);
    // The 100 ticks of thinking do not count against the new request: it has 1800 of its own and
    // is still waiting after 1799.
    app.tick(kTicksOf30s - 1);
    EXPECT_FALSE(dialog().blnUse);
    // By the virtual clock this request is almost 30 s old, but in real time the worker may not
    // have reached the server yet, so the test waits until it has.
    EXPECT_TRUE(server.waitForRequests(kPath, 2));
    app.tick();
    EXPECT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1001");

    // The third try is answered.
    server.release();
    app.ingame().popupConfirm().btnOkC();
    settle();
    // The release also lets the two given-up requests finish, and the continuation still runs
    // once, for the third.
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(server.requests(kPath), 3);
}

TEST_F(NoticeCheck, CancellingGoesOnWithoutTheDocument) {
    // Kept from before the check, to show that going on without a document leaves the store
    // address as it was.
    const std::string makerSite = svr.urlMarket;
    useFake({FakeWebGet::Answer::IoError});
    start();
    app.tick();
    ASSERT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1002");
    app.ingame().popupConfirm().btnCancelC();
    // Cancelling passes on false, just like a check that found nothing to tell.
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_FALSE(svr.blnVisibleTW);
    EXPECT_EQ(svr.urlMarket, makerSite);
    EXPECT_FALSE(overlay());
}

TEST_F(NoticeCheck, TheBackKeyOnTheQuestionCancelsRatherThanLeavingTheCheckHanging) {
    useFake({FakeWebGet::Answer::IoError});
    start();
    app.tick();
    ASSERT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1002");
    // The back key has to act as Cancel here. If it merely closed the dialog, the continuation
    // would never run and the overlay would stay up.
    app.ingame().popupConfirm().backKeyC();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_FALSE(overlay());
}

// setUp prepares the server and the notice address. The refused connection and the TLS failure
// change only the address; the other cases serve a reply.
struct FailureCase {
    const char* what;
    std::function<void(LoopbackHttpServer&, Settings&)> setUp;
    const char* title;
};

TEST(NoticeFailures, EachFailureAsksItsQuestion) {
    auto reply = [](LoopbackHttpServer::Reply r) {
        return [r](LoopbackHttpServer& s, Settings& settings) {
            s.on(kPath, r);
            settings.set("notice.server", s.base());
        };
    };
    auto redirect = [](std::string to) {
        return LoopbackHttpServer::Reply{302, "", {{"Location", std::move(to)}}};
    };
    const std::string doc = notice("1.0.27");
    // file: servers whose notice is missing, a FIFO without a writer, or a device.
    TempDir files{"zv-notice-files"};
    std::filesystem::create_directories(files / "fifo/XML/ZRV");
    ASSERT_EQ(mkfifo((files / "fifo/XML/ZRV/info_notice.xml").c_str(), 0600), 0);
    std::filesystem::create_directories(files / "device/XML/ZRV");
    std::filesystem::create_symlink("/dev/zero", files / "device/XML/ZRV/info_notice.xml");
    auto fileServer = [&files](const char* folder) {
        return
            [base = fileAddress((files / folder).string())](
                LoopbackHttpServer&, Settings& settings) { settings.set("notice.server", base); };
    };
    const FailureCase cases[] = {
        {"a missing file", fileServer("missing"), "NETWORK DELAY : 1002"},
        {"a FIFO", fileServer("fifo"), "NETWORK DELAY : 1002"},
        {"a device", fileServer("device"), "NETWORK DELAY : 1002"},
        {"refused connection",
         [](LoopbackHttpServer&, Settings& settings) {
             settings.set("notice.server",
                          "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()));
         },
         "NETWORK DELAY : 1002"},
        {"403", reply({403, "no"}), "NETWORK DELAY : 1003"},
        {"403 with a long page", reply({403, std::string(70 * 1024, 'x')}), "NETWORK DELAY : 1003"},
        {"401", reply({401, "no"}), "NETWORK DELAY : 1003"},
        {"404", reply({404, "gone"}), "NETWORK DELAY : 1002"},
        {"500", reply({500, "oops"}), "NETWORK DELAY : 1002"},
        {"malformed XML", reply({200, "<Notice><Version><G>1.0.27</G></Notice>"}),
         "NETWORK DELAY : 1002"},
        {"empty body", reply({200, ""}), "NETWORK DELAY : 1002"},
        {"oversize body",
         reply({200, "<Notice><Pad>" + std::string(64 * 1024, 'x') + "</Pad></Notice>"}),
         "NETWORK DELAY : 1002"},
        {"redirect loop", reply(redirect(kPath)), "NETWORK DELAY : 1002"},
        {"redirect to a file", reply(redirect("file:///etc/passwd")), "NETWORK DELAY : 1002"},
        {"TLS failure",
         [](LoopbackHttpServer& s, Settings& settings) {
             settings.set("notice.server", "https://127.0.0.1:" + std::to_string(s.port()));
         },
         "NETWORK DELAY : 1003"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server;
        GameApp app;
        c.setUp(server, app.settings);
        Info_SVR& svr = app.shell().infoSVR();
        bool ended = false;
        svr.init([&](bool) { ended = true; });
        svr.webGet().waitIdle();
        app.tick();
        const Popup_Confirm& dialog = app.ingame().popupConfirm();
        EXPECT_TRUE(dialog.blnUse);
        EXPECT_EQ(dialog.txtTitle.text(), c.title);
        EXPECT_EQ(svr.state(), Info_SVR::State::DelayQuestion);
        EXPECT_TRUE(app.shell().loading.blnUse);
        EXPECT_FALSE(ended);
    }
}

// The headless build's own adapter, on its virtual clock: a real transfer runs off the
// game thread while the clock keeps to real time, so a silent server meets the game's
// 30 seconds, not curl's longer limit, after exactly as many ticks as in the window.
TEST(NoticeOnAVirtualClock, ASilentServerGetsTheQuestionAfterThirtySecondsOfTicks) {
    LoopbackHttpServer server;
    server.on(kPath, {200, notice("1.0.27"), {}, true});
    GameApp app;
    app.settings.set("notice.server", server.base());
    Info_SVR& svr = app.shell().infoSVR();
    svr.init([](bool) {});
    app.tick(kTicksOf30s - 1);
    EXPECT_FALSE(app.ingame().popupConfirm().blnUse);
    EXPECT_EQ(svr.state(), Info_SVR::State::Requesting);
    app.tick();
    EXPECT_EQ(app.ingame().popupConfirm().txtTitle.text(), "NETWORK DELAY : 1001");
    server.release();
}

TEST(NoticeFailures, UpToThreeRedirectsAreFollowed) {
    for (int hops : {3, 4}) {
        SCOPED_TRACE(hops);
        LoopbackHttpServer server;
        GameApp app;
        std::string path = kPath;
        for (int i = 0; i < hops; ++i) {
            const std::string next = "/hop" + std::to_string(i);
            server.on(path, {302, "", {{"Location", next}}});
            path = next;
        }
        server.on(path, {200, notice("1.0.27")});
        app.settings.set("notice.server", server.base());
        bool ended = false;
        app.shell().infoSVR().init([&](bool) { ended = true; });
        app.shell().infoSVR().webGet().waitIdle();
        app.tick();
        EXPECT_EQ(ended, hops == 3);
        EXPECT_EQ(app.ingame().popupConfirm().blnUse, hops == 4);
    }
}

TEST_F(NoticeCheck, TheFakeAnswersAsScriptedThroughTheDriversWords) {
    std::string error;
    // The fake serves the shipped document until told otherwise.
    ASSERT_TRUE(app.shell().context().fakes.apply("notice", {"delay", "5"}, error)) << error;
    start();
    // A delay of 5 means the fifth tick: after four the check is still requesting.
    app.tick(4);
    EXPECT_EQ(svr.state(), Info_SVR::State::Requesting);
    app.tick();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_TRUE(svr.blnVisibleTW);

    ASSERT_TRUE(app.shell().context().fakes.apply("notice", {"status", "403"}, error)) << error;
    // Called directly, because init() works once per start and would send nothing now. The delay
    // of 5 still holds alongside the new status, so this answer also takes five ticks.
    svr.XMLVerLoad();
    app.tick(4);
    EXPECT_FALSE(dialog().blnUse);
    app.tick();
    EXPECT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1003");

    // In turn: an unknown word, a word without its value, a value below the range and a file that
    // does not exist.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"sometimes"}, {"status"}, {"delay", "-1"}, {"document", "/no/such/file.xml"}}) {
        // Emptied first, so a message found afterwards comes from this call.
        error.clear();
        EXPECT_FALSE(app.shell().context().fakes.apply("notice", bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(NoticeCheck, AFakeThatNeverAnswersTimesOut) {
    useFake({FakeWebGet::Answer::Never});
    start();
    app.tick(kTicksOf30s);
    EXPECT_EQ(dialog().txtTitle.text(), "NETWORK DELAY : 1001");
}

// Emergency notices and update notices.
class NoticeDocuments : public NoticeCheck {
  protected:
    // The fake answers on the next tick, so on return the document has been dealt with and its
    // first dialog, if it has one, is open.
    void answer(std::string doc) {
        useFake({FakeWebGet::Answer::Document, std::move(doc)});
        start();
        app.tick();
    }
    // The $ marks a line break: the dialog shows a carriage return in its place. The text exists
    // in two languages, which leaves the fallback to be tried with a third.
    static std::string emergency(std::string_view hold) {
        return "<EmergencyNotice><G>Y</G><Hold>" + std::string(hold) +
               "</Hold><ENGLISH>Closed today.$Back soon!</ENGLISH>"
               "<KOREAN>오늘은 쉽니다.$곧 돌아옵니다!</KOREAN></EmergencyNotice>";
    }
};

TEST_F(NoticeDocuments, AnEmergencyNoticeThatLetsThePlayerGoOn) {
    answer(notice("1.0.28", "CONFIRM", emergency("N")));
    ASSERT_TRUE(dialog().blnUse);
    EXPECT_EQ(dialog().kind(), "ALERT");
    EXPECT_EQ(dialog().txtTitle.text(), "NOTICE");
    EXPECT_EQ(dialog().txtDesc.text(), "Closed today.\rBack soon!");
    EXPECT_EQ(dialog().nmFnOk, "EmergencyNoticeCom");
    EXPECT_TRUE(overlay());
    EXPECT_TRUE(ended.empty());
    app.ingame().popupConfirm().btnOkC();
    // Then the version check: this document names a newer version.
    EXPECT_EQ(dialog().txtTitle.text(), "UPDATE NOTICE");
    // The same press of OK closes the notice, checks the version and continues the chain, with no
    // tick in between; true tells that an update is on offer.
    EXPECT_EQ(ended, std::vector<bool>{true});
}

TEST_F(NoticeDocuments, AnEmergencyNoticeThatHoldsTheGame) {
    answer(notice("1.0.27", "CONFIRM", emergency("Y")));
    app.ingame().popupConfirm().btnOkC();
    EXPECT_EQ(svr.state(), Info_SVR::State::Held);
    EXPECT_EQ(app.shell().cover()->txtLoad.text(), "");
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(dialog().blnUse);
    app.tick(kTicksOf30s * 2);
    EXPECT_TRUE(ended.empty());
    // The player can still leave.
    app.stage().keyDown(eng::Key::Back);
    EXPECT_EQ(dialog().txtTitle.text(), "EXIT...?");
    app.ingame().popupConfirm().btnOkC();
    EXPECT_TRUE(app.platform.quitRequested());
}

TEST_F(NoticeDocuments, TheNoticeIsInThePlayersLanguageElseInEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"KOREAN", "오늘은 쉽니다.\r곧 돌아옵니다!"},
        {"ENGLISH", "Closed today.\rBack soon!"},
        {"FRENCH", "Closed today.\rBack soon!"},
    };
    for (const auto& [language, text] : cases) {
        SCOPED_TRACE(language);
        GameApp game;
        Info_SVR& check = game.shell().infoSVR();
        game.shell().infoLanguage().Language = language;
        check.setWebGet(std::make_unique<FakeWebGet>(
            game.stage(), FakeWebGet::Script{FakeWebGet::Answer::Document,
                                             notice("1.0.27", "", emergency("N"))}));
        check.init([](bool) {});
        game.tick();
        EXPECT_EQ(game.ingame().popupConfirm().txtDesc.text(), text);
    }
}

TEST_F(NoticeDocuments, AnOfferedUpdateLetsThePlayerGoOn) {
    answer(notice("1.0.28"));
    EXPECT_EQ(dialog().kind(), "CONFIRM");
    EXPECT_EQ(dialog().txtTitle.text(), "UPDATE NOTICE");
    EXPECT_EQ(dialog().txtDesc.text(), app.shell().languageText("Common", "Desc_3"));
    EXPECT_EQ(dialog().nmFnOk, "navigateToUpdatePage");
    EXPECT_EQ(dialog().nmFnCancel, "");
    EXPECT_EQ(app.shell().cover()->currentLabel(), "LOGIN");
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_FALSE(overlay());
    // The check has ended, and its OK still opens the store page.
    app.ingame().popupConfirm().btnOkC();
    EXPECT_EQ(urlsOpened(), std::vector<std::string>{"https://store.example/zorvane"});
}

TEST_F(NoticeDocuments, ADemandedUpdateStopsAtTheCover) {
    answer(notice("1.1.0", "ALERT"));
    EXPECT_EQ(dialog().kind(), "ALERT");
    EXPECT_EQ(svr.state(), Info_SVR::State::UpdateDemanded);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(overlay());
    app.ingame().popupConfirm().btnOkC();
    EXPECT_EQ(urlsOpened(), std::vector<std::string>{"https://store.example/zorvane"});
    // Still empty after OK: opening the store page does not let the player past the cover.
    EXPECT_TRUE(ended.empty());
}

TEST_F(NoticeDocuments, AnOlderDocumentDemandsNothing) {
    // These tests treat 1.0.27 as up to date and 1.0.28 as newer. Here the leading 0 settles it
    // although 30 is more than 27, so even the ALERT kind brings up no dialog.
    answer(notice("0.9.30", "ALERT"));
    EXPECT_FALSE(dialog().blnUse);
    EXPECT_EQ(ended, std::vector<bool>{false});
}

TEST_F(NoticeDocuments, AnUnknownKindOfUpdateNoticeOnlyOffersTheUpdate) {
    // Only the exact word ALERT makes the update a demand. Anything unknown falls back to the
    // offer, so a misspelt document cannot shut players out.
    answer(notice("2.0.0", "ALRET"));
    EXPECT_EQ(dialog().kind(), "CONFIRM");
    EXPECT_EQ(ended, std::vector<bool>{true});
}

TEST_F(NoticeDocuments, OnlyAWebAddressMayBecomeTheStorePage) {
    for (const char* market :
         {"javascript:alert(1)", "file:///etc/passwd", "", "ftp://x.example"}) {
        SCOPED_TRACE(market);
        GameApp game;
        Info_SVR& check = game.shell().infoSVR();
        const std::string makerSite = check.urlMarket;
        check.setWebGet(std::make_unique<FakeWebGet>(
            game.stage(), FakeWebGet::Script{FakeWebGet::Answer::Document,
                                             notice("1.0.28", "CONFIRM", "", market)}));
        check.init([](bool) {});
        game.tick();
        EXPECT_EQ(check.urlMarket, makerSite);
        game.ingame().popupConfirm().btnOkC();
        EXPECT_EQ(game.platform.openedUrls(), std::vector<std::string>{makerSite});
    }
}

}  // namespace
