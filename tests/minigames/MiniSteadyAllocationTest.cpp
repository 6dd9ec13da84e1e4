// A sports game in play makes no heap allocation a tick, with every frame drawn: the
// bots play, and the game is kept from ending by holding its goal away.
#include "minigames/MiniFixture.h"
#include "support/AllocationCounter.h"
#include "support/DrawnScreen.h"

namespace {

constexpr int kWarmTicks = 300;
constexpr int kSteadyTicks = 900;

struct EndlessGame : MiniFixture {
    DrawnScreen& screen;
    int numGame;
    EndlessGame(DrawnScreen& s, int n) : screen(s), numGame(n) {
        start(n);
        root.setMiniAutopilot(true);
    }
    // Holds the outcome open: the board and the course far ahead, the rope's time full.
    void holdOpen() {
        if (numGame == 1) root.miniGames->Minigame1->board.z = MiniGame_1::kBoardDepth;
        if (numGame == 2) {
            MiniGame_2& race = *root.miniGames->Minigame2;
            for (int i = 0; i < MiniGame_2::kHurdles; ++i)
                race.wallList[size_t(i)]->z = MiniGame_2::hurdleDepth(i) + 50000;
            race.goal->z = MiniGame_2::kFinishDepth + 50000;
        }
        if (numGame == 3) root.run.cntMeter = 900;
    }
    void step() {
        holdOpen();
        app.sounds().clear();
        app.tick();
        screen.draw(app.stage());
    }
};

TEST(MiniSteady, APlayingGameAllocatesNothing) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        DrawnScreen screen{0.25f};
        EndlessGame game(screen, n);
        for (int i = 0; i < kWarmTicks; ++i) game.step();
        ASSERT_EQ(game.root.miniGames->minigame(n)->stateLabel(), "playing");
        const long long scoreBefore = (long long)game.root.run.Score;
        const int speedBefore = game.root.run.SP;
        const auto report = zvtest::countAllocations(kSteadyTicks, [&](int) { game.step(); });
        EXPECT_EQ(report.total, 0u) << "first at tick " << report.firstStep;
        // The game went on all along.
        EXPECT_EQ(game.root.miniGames->minigame(n)->stateLabel(), "playing");
        if (n == 1) {
            EXPECT_GT(speedBefore, 10);
        }
        if (n == 2) {
            EXPECT_GT(game.root.run.cntMeter, 1000);
        }
        if (n == 3) {
            EXPECT_GT((long long)game.root.run.Score, scoreBefore);
        }
    }
}

}  // namespace
