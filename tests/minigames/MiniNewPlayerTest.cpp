// A new player's long jump, from the lobby to the result, as the player plays it: the
// carousel on slot 3, the price paid, the guide, a run-up by the arrow keys and a jump
// from the green zone; the result screen sends the best to leaderboard 1.
#include <algorithm>

#include "minigames/MiniFixture.h"
#include "platform/GameServiceFake.h"
#include "services/Info_GoogleGame.h"

namespace {

TEST(MiniNewPlayer, LobbyToLongJumpToLeaderboardOne) {
    MiniFixture f;
    ASSERT_TRUE(f.app.toLobby());
    // Signed in to the game service's scriptable fake, the player's data loaded.
    Info_GoogleGame& service = f.app.shell().infoGame();
    std::string error;
    ASSERT_TRUE(service.useFake({"on"}, error)) << error;
    service.init(false);
    for (int i = 0; i < 10 && !service.CheckSignIn(); ++i) f.app.tick();
    f.app.shell().GameSignInCom();
    for (int i = 0; i < 120 && service.statusLoadACH != "Y"; ++i) f.app.tick();
    ASSERT_TRUE(service.CheckSignIn());

    Lobby& lobby = *f.root.popupLobby;
    lobby.numSelectCrt = 3;
    lobby.viewSetting();
    f.app.tick(30);
    f.pressAt(lobby.btnMini);
    f.app.tick(2);
    ASSERT_TRUE(f.root.popupConfirm().blnUse);
    f.pressAt(f.root.popupConfirm().btnOk);
    EXPECT_EQ(f.app.shell().nmView(), "Minigame1");
    EXPECT_EQ(f.app.shell().infoUserData().Battery, 4900);
    for (int i = 0; i < 60 && !f.root.popupConfirm().blnUse; ++i) f.app.tick();
    f.pressAt(f.root.popupConfirm().btnOk);  // the guide

    auto& jump = *f.root.miniGames->Minigame1;
    bool left = true;
    for (int t = 0; t < 2000 && !jump.blnGameOver; ++t) {
        const float z = jump.board.z;
        if (z > 60 && z < 380) {
            f.key(eng::Key::Up);
        } else if (t % 3 == 0 && z - 3 * float(f.root.run.SP) > 380) {
            f.key(left ? eng::Key::Left : eng::Key::Right);
            left = !left;
        }
        f.app.tick();
    }
    ASSERT_TRUE(jump.blnGameOver);
    EXPECT_FALSE(jump.blnFoul);
    f.toResult();
    for (int i = 0; i < 300 && !lobby.btnHome.onPress; ++i) f.app.tick();
    EXPECT_EQ(f.app.shell().nmView(), "Result");
    EXPECT_GE(f.root.run.Score, 4000);
    EXPECT_TRUE(f.root.run.blnBestScore);
    EXPECT_EQ(f.app.shell().infoUserData().Score_1, f.root.run.Score);
    const std::string submit =
        "submitScore " + service.ID_LB[1] + " " + std::to_string((long long)f.root.run.Score);
    const auto& calls = service.fake()->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), submit), calls.end()) << submit;
    // 40 m and more: one step of slot 12's mission.
    EXPECT_EQ(f.root.run.numMissionClear, 12);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.find(service.missionAchievementId(12)) != std::string::npos;
    }));
}

}  // namespace
