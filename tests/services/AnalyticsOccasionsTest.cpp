#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/Crt_Base.h"
#include "data/DatabaseSupport.h"
#include "lobby/Lobby.h"
#include "minigames/MiniGame_Base.h"
#include "minigames/MiniGames.h"
#include "run/Popup_Continue.h"
#include "run/Popup_Setting.h"
#include "support/GameApp.h"

namespace {

// Every occasion the game reports, driven through the real screens: the reports made
// from the place the case starts from, exactly and in order.
struct Occasions {
    // The cover with its two buttons enabled, as the start-up leaves it for a new player.
    bool toCoverButtons() {
        Launcher_Controller& shell = app.shell();
        app.context->chainHold = false;
        std::string error;
        app.context->fakes.apply("gameservice", {"on"}, error);
        app.context->fakes.apply("gameservice", {"signin", "fail", "once"}, error);
        shell.LanguageCom();
        for (int i = 0; i < 600; ++i) {
            Popup_Privacy& privacy = root.popupPrivacy();
            if (privacy.blnUse && privacy.enabled()) {
                privacy.btnTermsDw();
                privacy.btnPrivacyDw();
            } else if (dialog().blnUse && dialog().txtTitle.text() == "OOPS!") {
                dialog().btnOkC();
            } else if (!dialog().blnUse && shell.cover() && shell.cover()->buttonsEnabled()) {
                return true;
            }
            app.tick();
        }
        return false;
    }
    void press(const eng::DisplayObject& target) { app.press(target); }
    void tap(const eng::DisplayObject& target) {
        press(target);
        app.tick(8);
        settle(app);
    }
    void showSlot(int slot) {
        lobby.numSelectCrt = slot;
        lobby.viewSetting();
        settle(app);
    }
    Popup_Confirm& dialog() { return root.popupConfirm(); }
    void fake(const char* service, const std::vector<std::string>& words) {
        std::string error;
        ASSERT_TRUE(app.shell().context().fakes.apply(service, words, error)) << error;
    }
    // START on the slot shown, past the guide, into the root.
    void startRun() {
        tap(lobby.btnStart);
        app.tick(20);
        ASSERT_TRUE(dialog().blnUse);  // the guide
        press(dialog().btnOk);
        ASSERT_EQ(app.shell().nmView(), "Ingame");
    }
    void fallToContinue() {
        startRun();
        root.run.HP = 1;
        root.crtCase.Crt->attackedControl(*root.wallList[0]);
        for (int i = 0; i < 400 && root.popupContinue->state() != Popup_Continue::State::Counting;
             ++i)
            app.tick();
        ASSERT_EQ(root.popupContinue->state(), Popup_Continue::State::Counting);
    }
    // A root of slot 1 ended, its result's buttons open.
    void runResult() {
        startRun();
        root.gamePlayOn(false);
        root.run.Score = 10;
        root.gotoResult();
        app.tick(12);
        ASSERT_TRUE(lobby.btnHome.onPress != nullptr);
    }
    // The long jump of slot 3 paid for and finished, its result's buttons open.
    void miniResult() {
        showSlot(3);
        tap(lobby.btnMini);
        dialog().btnOkC();
        for (int i = 0; i < 60 && !dialog().blnUse; ++i) app.tick();
        dialog().btnOkC();  // the guide
        root.run.Score = 42;
        root.miniGames->minigame(1)->finishControl();
        app.tick(26);
        ASSERT_EQ(app.shell().nmView(), "Result");
        ASSERT_TRUE(lobby.btnHome.onPress != nullptr);
    }
    void openBubble() {
        tap(lobby.btnShare);
        app.tick(10);
        ASSERT_EQ(lobby.mcBubbleSNS.currentLabel(), "READY");
    }
    // The reports since the last clearing, one line each.
    std::vector<std::string> reports() {
        eng::Json j = eng::Json::object();
        app.shell().infoAnalytics().dump(j);
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            const eng::Json* r = j.find("reports." + std::to_string(i));
            if (!r) break;
            if (r->find("type")->text() == "screen")
                out.push_back("screen " + r->find("name")->text());
            else
                out.push_back(r->find("category")->text() + " " + r->find("action")->text() + " " +
                              r->find("label")->text());
        }
        return out;
    }
    void clear() { app.shell().infoAnalytics().clearDumpReports(); }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Lobby& lobby = *root.popupLobby;
};

// Start leaves the game as constructed, Cover goes to the two sign-in buttons, and Lobby goes
// through the whole start-up.
enum class From { Start, Cover, Lobby };

// One row of the table. An empty wanted list is a check too: the action must then send nothing at
// all.
struct Case {
    const char* name;
    From from;
    std::function<void(Occasions&)> setUp;  // not reported: the reports start after it
    std::function<void(Occasions&)> act;
    std::vector<std::string> wanted;
};

TEST(AnalyticsOccasions, EachOccasionSendsExactlyItsReports) {
    const auto nothing = [](Occasions&) {};
    const auto result = [](Occasions& o) { o.runResult(); };
    const Case cases[] = {
        {"the start",
         From::Start,
         nothing,
         [](Occasions& o) { ASSERT_TRUE(o.app.toLobby()); },
         {"screen App_Start"}},
        {"sign-in",
         From::Cover,
         nothing,
         [](Occasions& o) {
             o.press(o.app.shell().cover()->btnLogin);
             o.app.tick(30);
         },
         {"Launcher click BtnSignin"}},
        {"guest, its question cancelled",
         From::Cover,
         nothing,
         [](Occasions& o) {
             o.press(o.app.shell().cover()->btnGuest);
             o.app.tick(2);
             ASSERT_TRUE(o.dialog().blnUse);
             o.dialog().btnCancelC();
             o.app.tick(10);
         },
         {"Launcher click BtnGuest"}},
        {"START on slot 1",
         From::Lobby,
         nothing,
         [](Occasions& o) { o.tap(o.lobby.btnStart); },
         {"Lobby click BtnStart_Char1", "screen Ingame"}},
        {"START on slot 12",
         From::Lobby,
         [](Occasions& o) { o.showSlot(12); },
         [](Occasions& o) { o.tap(o.lobby.btnStart); },
         {"Lobby click BtnStart_Char12", "screen Ingame"}},
        {"a random root",
         From::Lobby,
         [](Occasions& o) { o.showSlot(0); },
         [](Occasions& o) {
             o.tap(o.lobby.btnStart);
             o.app.tick(20);
             o.dialog().btnOkC();  // the guide
             o.app.tick(20);
         },
         {"Lobby click BtnStart_Random"}},
        {"mini-game 2 paid for",
         From::Lobby,
         [](Occasions& o) { o.showSlot(6); },
         [](Occasions& o) {
             o.tap(o.lobby.btnMini);
             o.dialog().btnOkC();
         },
         {"Lobby click BtnMini_2", "screen Minigame_2"}},
        {"mini-game question cancelled",
         From::Lobby,
         [](Occasions& o) { o.showSlot(6); },
         [](Occasions& o) {
             o.tap(o.lobby.btnMini);
             ASSERT_TRUE(o.dialog().blnUse);
             o.dialog().btnCancelC();
             EXPECT_EQ(o.app.shell().nmView(), "Lobby");
         },
         {}},
        {"leaderboards",
         From::Lobby,
         nothing,
         [](Occasions& o) { o.tap(o.lobby.btnLB); },
         {"Lobby click BtnLB"}},
        {"achievements",
         From::Lobby,
         nothing,
         [](Occasions& o) { o.tap(o.lobby.btnACH); },
         {"Lobby click BtnACH"}},
        {"cross-promotion taken",
         From::Lobby,
         nothing,
         [](Occasions& o) {
             o.tap(o.lobby.btnAD);
             o.press(o.dialog().btnOk);
         },
         {"Lobby click BtnAD", "Lobby click BtnAD_GO"}},
        {"cross-promotion declined",
         From::Lobby,
         nothing,
         [](Occasions& o) {
             o.tap(o.lobby.btnAD);
             o.dialog().btnCancelC();
         },
         {"Lobby click BtnAD"}},
        {"settings, then languages",
         From::Lobby,
         nothing,
         [](Occasions& o) {
             o.tap(o.lobby.btnSetting);
             o.app.tick(20);
             o.press(o.root.popupSetting->btnLanguage);
             o.app.tick(10);
         },
         {"Lobby click BtnSetting", "screen Setting", "screen Language"}},
        {"continue paid",
         From::Lobby,
         [](Occasions& o) { o.fallToContinue(); },
         [](Occasions& o) { o.press(o.root.popupContinue->btnContinue); },
         {"Ingame click BtnContinue"}},
        {"continue by video",
         From::Lobby,
         [](Occasions& o) {
             o.fake("video", {"ready"});
             o.app.tick();
             o.fallToContinue();
         },
         [](Occasions& o) {
             o.press(o.root.popupContinue->btnAd);
             o.app.tick(40);
         },
         {"Ingame click BtnViewVungle"}},
        {"share of a root",
         From::Lobby,
         result,
         [](Occasions& o) { o.tap(o.lobby.btnShare); },
         {"Result click BtnShare_0"}},
        {"share of the long jump",
         From::Lobby,
         [](Occasions& o) { o.miniResult(); },
         [](Occasions& o) { o.tap(o.lobby.btnShare); },
         {"Result click BtnShare_1"}},
        {"review",
         From::Lobby,
         result,
         [](Occasions& o) { o.tap(o.lobby.btnReview); },
         {"Result click BtnReview"}},
        {"home",
         From::Lobby,
         result,
         [](Occasions& o) {
             o.press(o.lobby.btnHome);
             o.app.tick(40);
         },
         {"Result click BtnHome"}},
        {"restart",
         From::Lobby,
         result,
         [](Occasions& o) {
             o.press(o.lobby.btnRestart);
             o.app.tick(10);
         },
         {"Result click BtnRestart"}},
        {"Facebook post",
         From::Lobby,
         [](Occasions& o) {
             o.fake("social", {"ok", "signedin"});
             o.runResult();
             o.openBubble();
         },
         [](Occasions& o) {
             o.press(o.lobby.mcBubbleSNS.mc.btnFb);
             o.press(o.lobby.mcBubbleSNS.btnPost);
             o.app.tick(3);
         },
         {"Result click BtnShare_Facebook_Post"}},
        {"Facebook post failed",
         From::Lobby,
         [](Occasions& o) {
             o.fake("social", {"ok", "signedin", "post-fail"});
             o.runResult();
             o.openBubble();
         },
         [](Occasions& o) {
             o.press(o.lobby.mcBubbleSNS.mc.btnFb);
             o.press(o.lobby.mcBubbleSNS.btnPost);
             o.app.tick(3);
             EXPECT_EQ(o.dialog().txtTitle.text(), "POSTING FAILED");
         },
         {}},
        {"Twitter sheet finished",
         From::Lobby,
         [](Occasions& o) {
             o.fake("social", {"ok"});
             o.runResult();
             o.openBubble();
         },
         [](Occasions& o) {
             o.press(o.lobby.mcBubbleSNS.mc.btnTw);
             o.app.tick(3);
         },
         {"Result click BtnShare_Twitter_Post"}},
        {"Twitter sheet cancelled",
         From::Lobby,
         [](Occasions& o) {
             o.fake("social", {"ok", "cancel"});
             o.runResult();
             o.openBubble();
         },
         [](Occasions& o) {
             o.press(o.lobby.mcBubbleSNS.mc.btnTw);
             o.app.tick(3);
             EXPECT_EQ(o.dialog().txtTitle.text(), "POSTING CANCELED");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Occasions o;
        if (c.from == From::Cover) {
            ASSERT_TRUE(o.toCoverButtons());
        }
        if (c.from == From::Lobby) {
            ASSERT_TRUE(o.app.toLobby());
        }
        c.setUp(o);
        if (c.from != From::Start) o.clear();
        c.act(o);
        EXPECT_EQ(o.reports(), c.wanted);
    }
}

}  // namespace
