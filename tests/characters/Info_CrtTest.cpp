#include <gtest/gtest.h>

#include <array>
#include <string>

#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "core/MissionProgress.h"
#include "support/GameApp.h"

namespace {

// The game service of a signed-in player; every mission complete unless a test opens one.
class StandInMissions : public MissionProgress {
  public:
    // Slots 0 and 1 get no id, and the lookup below starts at 2 to match.
    StandInMissions() {
        for (int slot = 2; slot < Info_Crt::kSlots; ++slot) {
            ids[slot] = "mission_" + std::to_string(slot);
            ach[slot] = ACHData{true, 10, 10, 0};
        }
    }
    bool CheckSignIn() const override { return signedIn; }
    // Hands out a pointer into ach, so a test's edit to an entry shows through it at once.
    const ACHData* achievement(std::string_view id) const override {
        for (int slot = 2; slot < Info_Crt::kSlots; ++slot)
            if (ids[slot] == id) return &ach[slot];
        return nullptr;
    }
    std::string_view missionAchievementId(int slot) const override { return ids[slot]; }

    bool signedIn = true;
    std::array<std::string, Info_Crt::kSlots> ids;
    std::array<ACHData, Info_Crt::kSlots> ach{};
};

class Roster : public ::testing::Test {
  protected:
    StandInMissions missions;  // outlives the app that reads it
    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Info_Crt& roster = *root.infoCrt;
};

TEST_F(Roster, SlotsThreeSixAndTenOpenTheMiniGames) {
    for (int slot = 0; slot < Info_Crt::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const int mini = slot == 3 ? 1 : slot == 6 ? 2 : slot == 10 ? 3 : 0;
        EXPECT_EQ(roster.DataCrt[slot].NumMini, mini);
        EXPECT_EQ(roster.DataCrt[slot].PriceMini, mini ? 100 : 0);
    }
    EXPECT_EQ(roster.CntOpenCrt, 12);
}

TEST_F(Roster, InitRestsEveryRunnerAndReadsTheMissionIds) {
    roster.setMissionProgress(&missions);
    roster.selectSetting(7);
    roster.runner(4).gotoAndPlay("RUN");
    app.tick(5);
    roster.NumUseCrt = 9;

    roster.init(app.shell(), root);
    for (int slot = 0; slot < Info_Crt::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(roster.runner(slot).currentFrame(), 1);
        EXPECT_FALSE(roster.runner(slot).isPlaying());
        EXPECT_EQ(roster.DataCrt[slot].ACHMission, slot < 2 ? "" : missions.ids[slot]);
    }
    EXPECT_EQ(roster.NumUseCrt, 1);
    EXPECT_EQ(root.crtCase.numChildren(), 0);
}

TEST_F(Roster, SelectSettingPutsTheSlotsRunnerAloneOnTheRim) {
    roster.selectSetting(3);
    app.tick(5);
    Crt_Base& next = roster.runner(8);
    next.Ingame = nullptr;
    roster.selectSetting(8);

    EXPECT_EQ(roster.runner(3).currentFrame(), 1);
    EXPECT_FALSE(roster.runner(3).isPlaying());
    EXPECT_EQ(root.crtCase.Crt, &next);
    EXPECT_EQ(root.crtCase.NumCrt, 8);
    ASSERT_EQ(root.crtCase.numChildren(), 1);
    EXPECT_EQ(&root.crtCase.childAt(0), &next);
    EXPECT_EQ(next.Ingame, &root);
    EXPECT_EQ(next.currentLabel(), "RUN");
    EXPECT_TRUE(next.isPlaying());
}

TEST_F(Roster, MissionOfTheNextSlotOnlyForASignedInPlayerStillOnIt) {
    const int metres[] = {0, 0, 200, 400, 700, 1100, 1600, 2200, 2900, 3700, 4600, 5600};
    roster.setMissionProgress(&missions);
    for (int num = 1; num <= 10; ++num) {
        SCOPED_TRACE(num);
        const int t = num + 1;
        roster.selectSetting(num);
        roster.runner(t).Ingame = nullptr;

        root.run.missionMeter = 99;
        roster.tarCrtSetting();  // every mission complete
        EXPECT_EQ(root.run.missionMeter, 0);
        EXPECT_EQ(root.run.missionCrt, &roster.runner(t));
        EXPECT_EQ(roster.runner(t).Ingame, &root);

        missions.ach[t].StepCurrent = 9;
        roster.tarCrtSetting();
        EXPECT_EQ(root.run.missionMeter, metres[t]);

        missions.signedIn = false;
        roster.tarCrtSetting();
        EXPECT_EQ(root.run.missionMeter, 0);
        missions.signedIn = true;
        missions.ach[t].StepCurrent = 10;
    }
}

TEST_F(Roster, AGuestMeetsNoMissionCharacter) {
    roster.selectSetting(5);
    roster.tarCrtSetting();
    EXPECT_EQ(root.run.missionMeter, 0);
    EXPECT_EQ(root.run.missionCrt, &roster.runner(6));
}

TEST_F(Roster, SlotsElevenAndTwelveHaveNoMission) {
    roster.setMissionProgress(&missions);
    for (auto& a : missions.ach) a.StepCurrent = 0;
    for (int num : {11, 12}) {
        SCOPED_TRACE(num);
        roster.selectSetting(num);
        root.run.missionCrt = &roster.runner(4);
        root.run.missionMeter = 99;
        roster.tarCrtSetting();
        EXPECT_EQ(root.run.missionMeter, 0);
        EXPECT_EQ(root.run.missionCrt, &roster.runner(4));  // left as it was
    }
}

}  // namespace
