#include <gtest/gtest.h>

#include "support/GameApp.h"

// A bot's game is no one's to watch again, and keeping its steering would grow the record
// for as long as it plays: the record stops when a bot takes over, and its next games are
// not recorded either.
TEST(BotGames, ARunTakenOverByTheAutopilotIsNotRecorded) {
    GameApp app(7, true, 1);
    app.tick(30);
    ASSERT_EQ(app.shell().nmView(), "Ingame");
    EXPECT_TRUE(app.shell().replayRecorder().recording());

    app.ingame().setAutopilot(true);
    EXPECT_FALSE(app.shell().replayRecorder().recording());
    app.shell().gameStarted(0, 1);
    EXPECT_FALSE(app.shell().replayRecorder().recording());

    app.ingame().setAutopilot(false);
    app.shell().gameStarted(0, 1);
    EXPECT_TRUE(app.shell().replayRecorder().recording());
}
