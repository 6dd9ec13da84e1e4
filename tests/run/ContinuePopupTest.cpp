#include <gtest/gtest.h>

#include "engine/Timer.h"
#include "run/RunFixture.h"
#include "services/Info_Vungle.h"

namespace {

using State = Popup_Continue::State;

class ContinuePopup : public ::testing::Test, public RunFixture {
  protected:
    void SetUp() override {
        fakeVideo({"ready"});
        startRun(1);
    }
    Info_Vungle& video = app.shell().infoVungle();
};

TEST_F(ContinuePopup, CountsNineThenEightToZeroASecondApartThenGoesToTheResult) {
    fallToPopup();
    ASSERT_EQ(popup.state(), State::Counting);
    EXPECT_TRUE(popup.blnUse);
    EXPECT_TRUE(app.shell().contains(popup));
    EXPECT_EQ(popup.txtCnt.text(), "9");
    for (int shown = 8; shown >= 0; --shown) {
        app.tick(59);
        EXPECT_EQ(popup.txtCnt.text(), std::to_string(shown + 1));
        app.tick();
        EXPECT_EQ(popup.txtCnt.text(), std::to_string(shown));
    }
    EXPECT_EQ(popup.currentLabel(), "OUT");
    EXPECT_FALSE(popup.blnContinue);
    app.tick(Popup_Continue::kOutEnd - Popup_Continue::kInEnd - 1);
    EXPECT_FALSE(popup.blnUse);
    EXPECT_FALSE(app.shell().contains(popup));
    EXPECT_EQ(app.shell().nmView(), "Result");
}

TEST_F(ContinuePopup, PaidContinueTakesTheBatteryAtOnceAndWaitsForTheStore) {
    std::function<void(bool)> pending;
    int stored = -1;
    popup.storeContinuePayment = [&](long long battery, std::function<void(bool)> onDone) {
        stored = battery;
        pending = std::move(onDone);
    };
    fallToPopup();
    const int before = user.Battery;
    press(popup.btnContinue);
    EXPECT_EQ(user.Battery, before - 1000);
    EXPECT_EQ(stored, before - 1000);
    EXPECT_EQ(root.BABox.txtBox.text(), Launcher_Controller::formatMoney(before - 1000));
    app.tick(60);  // well past frame 38: it waits for the store
    EXPECT_EQ(popup.currentFrame(), Popup_Continue::kOutEnd);
    EXPECT_EQ(root.run.HP, 0);
    pending(true);
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_FALSE(root.run.blnGameStop);
}

TEST_F(ContinuePopup, AFailedStoreGivesTheBatteryBackAndEndsTheRun) {
    popup.storeContinuePayment = [&](long long, std::function<void(bool)> onDone) {
        app.stage().completions().post([onDone] { onDone(false); });
    };
    fallToPopup();
    const int before = user.Battery;
    press(popup.btnContinue);
    app.tick(40);
    EXPECT_EQ(user.Battery, before);
    EXPECT_EQ(root.BABox.txtBox.text(), Launcher_Controller::formatMoney(before));
    EXPECT_FALSE(popup.blnUse);
    EXPECT_EQ(root.run.HP, 0);
    EXPECT_EQ(app.shell().nmView(), "Result");
}

TEST_F(ContinuePopup, APressOnAButtonStillPlayingTouchDoesNothing) {
    fallToPopup();
    press(popup.btnHome);
    ASSERT_EQ(popup.btnHome.currentLabel(), "TOUCH");
    // Counted after the first press, so the two presses below must add nothing to it.
    const int turns = played("turn");
    press(popup.btnHome);
    press(popup.btnContinue);
    EXPECT_EQ(played("turn"), turns);
    EXPECT_EQ(user.Battery, 5000);
}

TEST_F(ContinuePopup, FocusDuringInOrOutNeverArmsTheButtonsOrTheCountdown) {
    fall();
    ASSERT_EQ(popup.state(), State::Entering);
    app.stage().deactivate();
    const int frame = popup.currentFrame();
    app.tick(30);
    EXPECT_EQ(popup.currentFrame(), frame);  // stands still in the background
    app.stage().activate();
    EXPECT_FALSE(popup.cntTimer->running());
    press(popup.btnContinue);
    EXPECT_EQ(user.Battery, 5000);
    app.tick(20);
    ASSERT_EQ(popup.state(), State::Counting);
    EXPECT_TRUE(popup.cntTimer->running());
    // Leaving: the background stops "OUT", coming back plays it on, nothing more.
    press(popup.btnContinue);
    app.stage().deactivate();
    app.stage().activate();
    EXPECT_FALSE(popup.cntTimer->running());
    app.tick(40);
    EXPECT_EQ(user.Battery, 4000);  // paid once
    EXPECT_EQ(root.run.HP, 1);
}

TEST_F(ContinuePopup, TheCountdownFollowsTheFocusWhileItCounts) {
    fallToPopup();
    app.tick(60);
    app.stage().deactivate();
    EXPECT_FALSE(popup.cntTimer->running());
    app.tick(300);
    EXPECT_EQ(popup.cnt, 8);
    press(popup.btnContinue);  // no buttons in the background
    EXPECT_EQ(user.Battery, 5000);
    app.stage().activate();
    EXPECT_TRUE(popup.cntTimer->running());
    EXPECT_TRUE(root.run.blnGameStop);  // the root stays held
    app.tick(60);
    EXPECT_EQ(popup.cnt, 7);
}

TEST_F(ContinuePopup, TheCountdownStandsStillDuringAVideoAndResumesWhenItDoesNotCount) {
    // Replaces the video of SetUp before the fall. This one is watched for 5 of 10 and its outcome
    // waits for the activate event.
    fakeVideo({"view", "5", "10", "nofinish"});
    fallToPopup();
    app.tick(60);
    ASSERT_EQ(popup.cnt, 8);
    ASSERT_TRUE(popup.btnAd.visible);
    press(popup.btnAd);
    EXPECT_TRUE(video.blnAdOn);
    EXPECT_TRUE(app.shell().loading.blnUse);
    // From 8 the countdown needs 8 x 60 = 480 ticks to run out, so 600 would have ended it had it
    // kept running.
    app.tick(600);
    EXPECT_EQ(popup.cnt, 8);
    EXPECT_EQ(popup.state(), State::WaitingForVideo);
    app.stage().activate();  // the video closes: the shell hands over the outcome
    EXPECT_FALSE(video.blnAdOn);
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(popup.state(), State::Counting);
    app.tick(60);
    EXPECT_EQ(popup.cnt, 7);
}

// A dismissal comes once per request, from the finished report or the activate event,
// whichever is first; only more than 80 % of a real length counts.
TEST_F(ContinuePopup, AVideoCountsWhenMoreThanEightyPercentWasWatched) {
    struct Case {
        std::vector<std::string> outcome;
        bool continues;
    };
    const Case cases[] = {
        {{"view", "8", "10"}, false}, {{"view", "8.1", "10"}, true},         {{"ready"}, true},
        {{"view", "5", "0"}, false},  {{"view", "15", "15", "late"}, false},  // finished before
                                                                              // viewed: not watched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome[0] + (c.outcome.size() > 1 ? " " + c.outcome[1] : ""));
        RunFixture f;
        f.fakeVideo(c.outcome);
        f.startRun(1);
        f.fallToPopup();
        f.press(f.popup.btnAd);
        f.app.tick(2);
        EXPECT_FALSE(f.app.shell().infoVungle().blnAdOn);  // dismissed without any activate
        f.app.stage().activate();                          // a late activate changes nothing
        f.app.tick(40);
        EXPECT_EQ(f.root.run.HP, c.continues ? 1 : 0);
        EXPECT_EQ(f.popup.state(), c.continues ? State::Hidden : State::Counting);
        EXPECT_EQ(f.user.Battery, 5000);
    }
}

TEST_F(ContinuePopup, NoVideoLeftAtThePressHidesTheButtonAndCountsOn) {
    fallToPopup();
    ASSERT_TRUE(popup.btnAd.visible);
    // The popup opened with a video ready, so its button is shown although nothing is left to
    // play.
    fakeVideo({"empty"});
    press(popup.btnAd);
    EXPECT_FALSE(popup.btnAd.visible);
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(popup.state(), State::Counting);
    app.tick(60);
    EXPECT_EQ(popup.cnt, 8);
}

TEST_F(ContinuePopup, TheVideoButtonShowsOnlyWhenAVideoWasReadyAtTheOpening) {
    fakeVideo({"empty"});
    fallToPopup();
    EXPECT_FALSE(popup.btnAd.visible);
    // A video that becomes ready while the popup is open does not bring the button back.
    fakeVideo({"ready"});
    EXPECT_FALSE(popup.btnAd.visible);
}

}  // namespace
