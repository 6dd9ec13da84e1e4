#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/LocalRewardedVideo.h"
#include "run/RunFixture.h"
#include "services/Info_Vungle.h"

namespace {

struct Owner : VideoOwner {
    void VungleDismissed(bool v) override { outcomes.push_back(v); }
    std::vector<bool> outcomes;
};

bool holdsNamed(const eng::Container& c, std::string_view name) {
    for (int i = 0; i < c.numChildren(); ++i) {
        const eng::DisplayObject& child = c.childAt(i);
        if (child.name == name) return true;
        const auto* inner = dynamic_cast<const eng::Container*>(&child);
        if (inner && holdsNamed(*inner, name)) return true;
    }
    return false;
}

class RewardedVideoTest : public ::testing::Test, public RunFixture {
  protected:
    Info_Vungle& video = app.shell().infoVungle();
    int focusOut = 0, focusIn = 0;
    void countFocus() {
        app.stage().onDeactivate.add([this] { ++focusOut; });
        app.stage().onActivate.add([this] { ++focusIn; });
    }
};

TEST_F(RewardedVideoTest, TheLocalPanelIsReadyAfterItsDelayAndPlaysInFrontOfTheGame) {
    EXPECT_FALSE(video.CheckVungle());
    app.tick(181);  // 3 s
    ASSERT_TRUE(video.CheckVungle());
    auto& panel = static_cast<LocalRewardedVideo&>(video.service());
    countFocus();
    Owner owner;
    ASSERT_TRUE(video.Vungle_ShowPreload(owner));
    EXPECT_TRUE(app.shell().loading.blnUse);
    app.tick();
    EXPECT_EQ(focusOut, 1);
    EXPECT_TRUE(panel.showing());
    // The panel lies above everything: the stage's topmost child.
    eng::Stage& stage = app.stage();
    // The point (650, 70) hits the panel's close button. Its parent has to be the last child, or
    // something would cover the video.
    EXPECT_EQ(stage.childIndex(*stage.pressTarget(650, 70)->parent()), stage.numChildren() - 1);
    app.tick(60 * 15 + 10);
    EXPECT_FALSE(panel.showing());
    EXPECT_EQ(focusIn, 1);
    EXPECT_EQ(owner.outcomes, std::vector<bool>{true});
    EXPECT_FALSE(video.blnAdOn);
}

TEST_F(RewardedVideoTest, ClosedHalfwayThePopupCountsOnWithTheOverlayGone) {
    startRun(1);
    tickClear(181);
    fallToPopup();
    app.tick(60);
    ASSERT_EQ(popup.cnt, 8);
    press(popup.btnAd);
    app.tick(60 * 15 / 2);
    eng::Json j = eng::Json::object();
    video.dump(j);
    const eng::Json* elapsed = j.find("infoVungle.videoPanel.elapsed");
    ASSERT_NE(elapsed, nullptr);
    EXPECT_NEAR(std::stod(elapsed->text()), 7.5, 0.11);
    pressAt(650, 70);  // the close button
    EXPECT_FALSE(video.blnAdOn);
    EXPECT_FALSE(app.shell().loading.blnUse);
    EXPECT_EQ(popup.state(), Popup_Continue::State::Counting);
    EXPECT_EQ(popup.cnt, 8);
    app.tick(60);
    EXPECT_EQ(popup.cnt, 7);
    // A second request in a later root plays again.
    startRun(1);
    fallToPopup();
    press(popup.btnAd);
    app.tick(60 * 15 + 40);
    EXPECT_EQ(root.run.HP, 1);
    EXPECT_FALSE(popup.blnUse);
}

TEST_F(RewardedVideoTest, OneDismissalPerRequestAndNoReportOfAnEarlierOne) {
    fakeVideo({"view", "15", "15", "nofinish"});
    Owner owner;
    ASSERT_TRUE(video.Vungle_ShowPreload(owner));
    video.VungleDismissed();  // the activate comes before the viewing report
    video.VungleDismissed();
    app.tick();
    EXPECT_EQ(owner.outcomes, std::vector<bool>{false});
    fakeVideo({"view", "2", "10"});
    ASSERT_TRUE(video.Vungle_ShowPreload(owner));
    app.tick();
    // The second entry has to come from the 2 of 10 seconds viewed now, not from the 15 of 15 of
    // the request before.
    EXPECT_EQ(owner.outcomes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(video.blnViewCom);
}

TEST_F(RewardedVideoTest, AVideoThatNeverReportsBackIsDismissedAfterThirtySeconds) {
    fakeVideo({"view", "15", "15", "nofinish"});
    Owner owner;
    ASSERT_TRUE(video.Vungle_ShowPreload(owner));
    // 1798 ticks fall just short of the limit of 1800, and three more pass it.
    app.tick(60 * 30 - 2);
    EXPECT_TRUE(video.blnAdOn);
    app.tick(3);
    EXPECT_FALSE(video.blnAdOn);
    // The viewing was reported in full and only the finish is missing, so the owner still gets
    // true.
    EXPECT_EQ(owner.outcomes, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, AServiceThatIsNeverReadyOrFailsToStartPlaysNothing) {
    fakeVideo({"never"});
    EXPECT_FALSE(video.blnAdReady);
    Owner owner;
    EXPECT_FALSE(video.Vungle_ShowPreload(owner));
    fakeVideo({"startfail"});
    // Being ready does not promise a start. When the start fails, the flag and the overlay have to
    // be down again, or the game would wait for a video that never plays.
    EXPECT_TRUE(video.CheckVungle());
    EXPECT_FALSE(video.Vungle_ShowPreload(owner));
    EXPECT_FALSE(video.blnAdOn);
    EXPECT_FALSE(app.shell().loading.blnUse);
    std::string error;
    EXPECT_FALSE(app.shell().context().fakes.apply("video", {"sometimes"}, error));
    EXPECT_NE(error.find("never"), std::string::npos);
}

// The desktop's video is a film of the game: a run of a runner and a stage drawn at
// random that steers itself through its walls, playing only while it is seen, in a
// tunnel of its own, while the run that asked for it stands still below.
TEST_F(RewardedVideoTest, TheLocalVideoIsAFilmOfARunThatSteersItself) {
    startRun(1);
    tickClear(181);
    fallToPopup();
    const int metres = root.run.cntMeter;
    const float wallZ = root.wallList[0]->z;
    press(popup.btnAd);
    app.tick(2);
    auto film = [&](std::string_view field) {
        eng::Json j = eng::Json::object();
        video.dump(j);
        const eng::Json* v = j.find("infoVungle.videoPanel.film." + std::string(field));
        return v ? std::stod(v->text()) : -1.0;
    };
    const double slot = film("slot"), stage = film("stage");
    EXPECT_GE(slot, 1);
    EXPECT_LE(slot, 12);
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 5);
    // Its picture is drawn in the panel, in front of the game.
    eng::Stage& st = app.stage();
    const auto* panel = dynamic_cast<const eng::Container*>(&st.childAt(st.numChildren() - 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(holdsNamed(*panel, "runFilm"));
    const double before = film("cntMeter");
    app.tick(60);
    EXPECT_EQ(film("cntMeter"), before + 60);
    // Out of sight, it waits with the clock.
    st.windowFocus(false);
    app.tick(300);
    EXPECT_EQ(film("cntMeter"), before + 60);
    st.windowFocus(true);
    app.tick(60 * 15 - 130);
    ASSERT_TRUE(video.blnAdOn);
    EXPECT_GE(film("wallsCleared"), 15) << "the take reaches wall after wall";
    EXPECT_EQ(film("wallsHit"), 0) << "and steers through each";
    EXPECT_EQ(root.run.cntMeter, metres) << "the run below stands still";
    EXPECT_EQ(root.wallList[0]->z, wallZ);
    app.tick(80);
    EXPECT_FALSE(video.blnAdOn);
    EXPECT_FALSE(holdsNamed(st, "runFilm"));
    app.tick(40);
    EXPECT_EQ(root.run.HP, 1) << "watched to the end, the run goes on";
}

TEST_F(RewardedVideoTest, EachVideoFilmsARunnerAndAStageDrawnAnew) {
    app.tick(181);
    auto& panel = static_cast<LocalRewardedVideo&>(video.service());
    Owner owner;
    std::set<std::pair<std::string, std::string>> takes;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(video.Vungle_ShowPreload(owner));
        app.tick(2);
        eng::Json j = eng::Json::object();
        video.dump(j);
        takes.insert({j.find("infoVungle.videoPanel.film.slot")->text(),
                      j.find("infoVungle.videoPanel.film.stage")->text()});
        panel.closeC();
        app.tick();
    }
    EXPECT_GE(takes.size(), 3u);
    EXPECT_EQ(owner.outcomes, std::vector<bool>(6, false)) << "closed at once, none counts";
}

}  // namespace
