#include <gtest/gtest.h>

#include <memory>

#include "support/GameApp.h"

namespace {

TEST(Formatting, MoneyPutsCommasBetweenGroupsOfThree) {
    // The rows sit on both sides of each change in length: 999 has no comma and 1000 is the first
    // number with one, while 100000 must not begin with a comma although its digits split evenly
    // into threes.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},        {100, "100"},        {999, "999"},           {1000, "1,000"},
        {5000, "5,000"}, {100000, "100,000"}, {1234567, "1,234,567"}, {2100000000, "2,100,000,000"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Launcher_Controller::formatMoney(n), text) << n;
}

TEST(Formatting, LineBreaksAndFlags) {
    // The dollar sign becomes a carriage return, not a newline, wherever it stands: between words,
    // alone or at the end.
    EXPECT_EQ(Launcher_Controller::transLineBreak("one$two"), "one\rtwo");
    EXPECT_EQ(Launcher_Controller::transLineBreak("$"), "\r");
    EXPECT_EQ(Launcher_Controller::transLineBreak("end$"), "end\r");
    EXPECT_EQ(Launcher_Controller::transLineBreak("plain"), "plain");
    EXPECT_TRUE(Launcher_Controller::formatYesNo("Y"));
    // Only the exact text "Y" counts as yes. A lower-case letter, no text and a longer word that
    // starts with Y all read as no.
    for (const char* no : {"N", "y", "", "YES"}) EXPECT_FALSE(Launcher_Controller::formatYesNo(no));
    EXPECT_EQ(Launcher_Controller::formatTrueFalse(true), "Y");
    EXPECT_EQ(Launcher_Controller::formatTrueFalse(false), "N");
}

// An owner that records which of its operations the dialog called.
struct RecordingOwner : ConfirmOwner {
    std::vector<std::string> calls;
    // An optional hook that runs inside the "retry" operation, after the call is logged. Tests use
    // it to act while the dialog is still handling the press.
    std::function<void()> onRetry;
    RecordingOwner() {
        // The lambda copies the pointer n, which points to a string literal and so stays valid
        // after the loop. It also keeps this, so an owner must stay where it was built: the
        // operations of a copy would still log into the original.
        for (const char* n : {"ok", "cancel"})
            operations_.add(n, [this, n] { calls.push_back(n); });
        operations_.add("retry", [this] {
            calls.push_back("retry");
            // The test for a set hook is needed because calling an empty std::function throws.
            if (onRetry) onRetry();
        });
    }
};

class ConfirmDialog : public ::testing::Test {
  protected:
    // The app must stay declared before shell and dialog: members are initialised in order of
    // declaration, and both are references into it.
    GameApp app;
    Launcher_Controller& shell = app.shell();
    Popup_Confirm& dialog = app.ingame().popupConfirm();
    RecordingOwner owner;
};

TEST_F(ConfirmDialog, AlertHasOneButtonAndTheBackKeyActsAsOk) {
    shell.confirmControl(owner, "ALERT", "OOPS!", "text", "ok", "cancel");
    EXPECT_TRUE(dialog.blnUse);
    EXPECT_FALSE(dialog.btnCancel.visible);
    EXPECT_EQ(dialog.btnOk.txtBox.text(), "OK");
    dialog.btnCancelC();  // no cancel button on an alert
    EXPECT_TRUE(owner.calls.empty());
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(dialog.blnUse);
    // A single "ok" shows two things: the back key ran the first operation, and the direct
    // btnCancelC call before it ran nothing even though "cancel" was passed as the second name.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ok"});
    EXPECT_FALSE(shell.contains(dialog));
}

TEST_F(ConfirmDialog, BackKeyOnAQuestionClosesWithoutCalling) {
    shell.confirmControl(owner, "CONFIRM", "Seriously?", "text", "ok", "cancel");
    // Opening plays a sound of its own, so the log is emptied here and the last check covers the
    // back key alone.
    app.sounds().clear();
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(dialog.blnUse);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(app.sounds().played().empty());
}

TEST_F(ConfirmDialog, KindsSetTheirCaptions) {
    shell.confirmControl(owner, "AD", "NEW GAME", "text", "ok", "cancel");
    EXPECT_EQ(dialog.btnOk.txtBox.text(), "GO!");
    EXPECT_EQ(dialog.btnCancel.txtBox.text(), "CANCEL");
    EXPECT_TRUE(dialog.btnCancel.visible);
    dialog.btnCancelC();
    // The cancel button runs the second operation, unlike the back key on a question, which closes
    // the dialog and runs neither.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"cancel"});
}

TEST_F(ConfirmDialog, ANewRequestReplacesTheShownOne) {
    RecordingOwner first;
    shell.confirmControl(first, "CONFIRM", "FIRST", "a", "ok", "cancel");
    // The second request arrives while the first is still open. The first is dropped without
    // running either of its operations, so its owner is never told.
    shell.confirmControl(owner, "ALERT", "SECOND", "b", "ok");
    EXPECT_EQ(dialog.txtTitle.text(), "SECOND");
    EXPECT_FALSE(dialog.btnCancel.visible);
    dialog.btnOkC();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ok"});
}

TEST_F(ConfirmDialog, ClosesBeforeTheOwnerRunsSoARetryCanReopen) {
    // This runs from within btnOkC. The dialog has to be closed before the operation is called; if
    // it closed afterwards, it would shut the request that the operation has just opened.
    owner.onRetry = [&] {
        EXPECT_FALSE(dialog.blnUse);
        shell.confirmControl(owner, "ALERT", "AGAIN", "failed again", "retry");
    };
    shell.confirmControl(owner, "ALERT", "NETWORK DELAY : 1001", "text", "retry");
    dialog.btnOkC();
    EXPECT_TRUE(dialog.blnUse);
    EXPECT_EQ(dialog.txtTitle.text(), "AGAIN");
    // The last child index is the top of the display list, so the reopened dialog lies above
    // everything else in the shell.
    EXPECT_EQ(shell.numChildren() - 1, shell.childIndex(dialog));
}

TEST_F(ConfirmDialog, EmptyNamesCallNothingAndSoundsFollowTheSetting) {
    app.ingame().infoSnd().blnSndOn = false;
    shell.confirmControl(owner, "ALERT", "T", "c", "");
    dialog.btnOkC();
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(app.sounds().played().empty());
    // The log is not cleared between the halves, so the two sounds expected at the end are those
    // of the second half: one for opening and one for the OK press.
    app.ingame().infoSnd().blnSndOn = true;
    shell.confirmControl(owner, "CONFIRM", "T", "c", "ok");
    dialog.btnOkC();
    EXPECT_EQ(app.sounds().played(), (std::vector<std::string_view>{"popupOpen", "turn"}));
}

TEST_F(ConfirmDialog, DialogOverTheOverlayTakesThePress) {
    shell.loadingControl(true);
    shell.confirmControl(owner, "CONFIRM", "T", "c", "ok");
    EXPECT_GT(shell.childIndex(dialog), shell.childIndex(shell.loading));
    // The overlay is already up when the dialog opens, and the dialog gets the higher child index.
    // The press therefore reaches OK, and the overlay stays shown afterwards.
    app.stage().mouseDown(dialog.btnOk.x, dialog.btnOk.y);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ok"});
    EXPECT_TRUE(shell.loading.blnUse);
}

TEST_F(ConfirmDialog, AnOwnerThatGoesClosesTheDialogItStillHolds) {
    struct Case {
        const char* name;
        bool takenOver;  // another owner opened the dialog after the one that goes
        bool answered;   // the one that goes had its answer first
    };
    const Case cases[] = {
        {"open when its owner goes", false, false},
        {"taken over by another owner", true, false},
        {"answered, then opened by another owner", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner other;
        auto goes = std::make_unique<RecordingOwner>();
        shell.confirmControl(*goes, "CONFIRM", "FIRST", "a", "ok", "cancel");
        if (c.answered) dialog.btnCancelC();
        if (c.takenOver) shell.confirmControl(other, "CONFIRM", "SECOND", "b", "ok", "cancel");
        goes.reset();

        EXPECT_EQ(dialog.blnUse, c.takenOver);
        EXPECT_EQ(shell.contains(dialog), c.takenOver);
        dialog.btnOkC();
        EXPECT_EQ(other.calls,
                  c.takenOver ? std::vector<std::string>{"ok"} : std::vector<std::string>{});
    }
    // The fixture's own owner still opens it afterwards.
    shell.confirmControl(owner, "ALERT", "T", "c", "ok");
    dialog.btnOkC();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ok"});
}

TEST(ConfirmDialogDeathTest, AnUnknownOperationNameStopsTheProgram) {
    GameApp app;
    RecordingOwner owner;
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output.
    // No button is pressed, so the name is checked when the dialog is requested, not when it is
    // used.
    EXPECT_DEATH(app.shell().confirmControl(owner, "ALERT", "T", "c", "noSuchOperation"),
                 "noSuchOperation");
}

TEST(ShellOperations, EveryNameTheShellPassesExists) {
    GameApp app;
    app.shell().popupEXITOn();
    const Popup_Confirm& d = app.ingame().popupConfirm();
    EXPECT_EQ(d.txtTitle.text(), "EXIT...?");
    EXPECT_EQ(d.kind(), "CONFIRM");
    EXPECT_EQ(d.nmFnOk, "gameClose");
    // Follows the name through to its effect: OK runs "gameClose" on the owner, which asks the
    // platform to quit.
    app.ingame().popupConfirm().btnOkC();
    EXPECT_TRUE(app.platform.quitRequested());
}

// The back key goes to the first screen in the routing order that applies.
TEST(BackKey, IsSwallowedUntilTheModuleIsLoaded) {
    GameApp app(7, false);
    app.stage().keyDown(eng::Key::Back);
    EXPECT_EQ(app.shell().ingame(), nullptr);
    app.tick();
    EXPECT_FALSE(app.ingame().popupConfirm().blnUse);
    EXPECT_FALSE(app.platform.quitRequested());
}

TEST(BackKey, RoutesByTheFirstRowThatApplies) {
    struct Case {
        const char* name;
        std::function<void(GameApp&)> setUp;
        bool exitAsked;
        bool runPaused;
    };
    const Case cases[] = {
        {"cover", [](GameApp&) {}, true, false},
        {"lobby", [](GameApp& a) { a.shell().setNmView("Lobby"); }, true, false},
        {"run", [](GameApp& a) { a.ingame().devRun(1); }, false, true},
        {"overlay over a run",
         [](GameApp& a) {
             a.ingame().devRun(1);
             a.shell().loadingControl(true);
         },
         true, false},
        {"mini-game", [](GameApp& a) { a.shell().setNmView("Minigame2"); }, false, false},
    };
    for (const Case& c : cases) {
        GameApp app;
        c.setUp(app);
        app.stage().keyDown(eng::Key::Back);
        EXPECT_EQ(app.ingame().popupConfirm().blnUse, c.exitAsked) << c.name;
        EXPECT_EQ(app.ingame().btnPause.currentLabel() == "ON", c.runPaused) << c.name;
    }
}

TEST(BackKey, ADialogOverARunTakesItAndTheRunGoesOn) {
    GameApp app;
    RecordingOwner owner;
    app.ingame().devRun(1);
    app.shell().confirmControl(owner, "CONFIRM", "T", "c", "ok", "cancel");
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(app.ingame().popupConfirm().blnUse);
    EXPECT_FALSE(app.ingame().run.blnGameStop);
    app.stage().keyDown(eng::Key::Back);  // now it pauses, and again resumes
    EXPECT_TRUE(app.ingame().run.blnGameStop);
    app.stage().keyDown(eng::Key::Back);
    EXPECT_FALSE(app.ingame().run.blnGameStop);
}

TEST(Focus, EffectsComeBackOnlyIfTheyWereOn) {
    // Both starting values are tried because deactivate switches effects off either way; activate
    // has to bring back the earlier value, not simply switch them on.
    for (bool on : {true, false}) {
        GameApp app;
        Info_Snd& snd = app.ingame().infoSnd();
        snd.blnSndOn = on;
        app.stage().deactivate();
        EXPECT_FALSE(snd.blnSndOn);
        app.stage().activate();
        EXPECT_EQ(snd.blnSndOn, on);
    }
    GameApp app;  // an activate with no deactivate before it changes nothing
    app.ingame().infoSnd().blnSndOn = false;
    app.stage().activate();
    EXPECT_FALSE(app.ingame().infoSnd().blnSndOn);
}

TEST(Focus, LeavingARunPausesItAndComingBackDoesNotResume) {
    GameApp app;
    Info_Snd& snd = app.ingame().infoSnd();
    snd.blnBgmOn = false;  // music off: the pause still happens
    app.ingame().devRun(1);
    app.stage().deactivate();
    EXPECT_TRUE(app.ingame().run.blnGameStop);
    EXPECT_EQ(app.ingame().btnPause.currentLabel(), "ON");
    app.stage().activate();
    EXPECT_TRUE(app.ingame().run.blnGameStop);
    EXPECT_TRUE(app.sounds().music().empty());
}

TEST(Focus, MusicFollowsTheScreen) {
    GameApp app;
    app.stage().activate();
    EXPECT_EQ(app.sounds().music(), "bgmLobby");
    app.stage().deactivate();
    EXPECT_TRUE(app.sounds().music().empty());
    app.shell().setNmView("Result");
    app.stage().activate();
    EXPECT_EQ(app.sounds().music(), "bgmResult");
}

TEST(BusyOverlay, OneHideHidesWhateverTheShows) {
    GameApp app;
    Launcher_Controller& shell = app.shell();
    shell.loadingControl(true);
    shell.loadingControl(true);
    EXPECT_EQ(shell.childIndex(shell.loading), shell.numChildren() - 1);
    // Shows are not counted: after two of them, one hide takes the overlay off the shell and puts
    // its label back to "OFF".
    shell.loadingControl(false);
    EXPECT_FALSE(shell.loading.blnUse);
    EXPECT_FALSE(shell.contains(shell.loading));
    EXPECT_EQ(shell.loading.currentLabel(), "OFF");
}

TEST(BusyOverlay, LoopsAndTheMascotRunsAndTakesHits) {
    GameApp app;
    ASSERT_TRUE(app.toLobby());  // past the start-up's own uses of the overlay
    Launcher_Controller& shell = app.shell();
    shell.loadingControl(true);
    app.tick();
    EXPECT_EQ(shell.loading.mascot.currentLabel(), "RUNNING");
    app.tick(40);
    EXPECT_GE(shell.loading.currentFrame(), 2);
    EXPECT_EQ(shell.loading.mascot.currentLabel(), "RUNNING");
    app.sounds().clear();
    // The touch lands at a fixed point, not at the mascot's own position, and still counts as a
    // hit. The hit frames then play out, and within 15 ticks the mascot runs again.
    app.stage().touchBegin(1, 100, 100);
    EXPECT_EQ(shell.loading.mascot.currentFrame(), 17);
    EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"mascotHit"});
    app.tick(15);
    EXPECT_EQ(shell.loading.mascot.currentLabel(), "RUNNING");
}

}  // namespace
