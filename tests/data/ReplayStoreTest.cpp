#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ReplayStore.h"
#include "engine/Random.h"
#include "support/TempDir.h"

namespace {

ReplayFile game(int number, double score) {
    ReplayFile f;
    f.build = "test";
    f.game = number;
    f.score = score;
    f.endTick = 60;
    f.random = "1";
    return f;
}

}  // namespace

// The folder keeps the last twenty games and, among the older ones, only the best of each
// game; the hurdle race's best is its lowest time.
TEST(ReplayStore, KeepsTheLastTwentyAndTheBestOfEachGame) {
    TempDir dir;
    ReplayStore store(dir.path, true);
    store.save(game(0, 900));  // replay-1: the best run
    store.save(game(2, 30));   // replay-2: the best hurdle race (fastest)
    store.save(game(2, 45));   // replay-3
    store.save(game(1, 10));   // replay-4
    for (int i = 0; i < 20; ++i) store.save(game(0, 100 + i));  // replay-5 to replay-24
    store.save(game(1, 20));                                    // replay-25: the best long jump
    store.finishWrites();

    std::vector<std::string> kept;
    for (const auto& e : ReplayStore::readIndex((dir / "replays").string())) kept.push_back(e.file);
    std::vector<std::string> want = {"replay-1.zvr", "replay-2.zvr"};
    for (int n = 6; n <= 25; ++n) want.push_back("replay-" + std::to_string(n) + ".zvr");
    EXPECT_EQ(kept, want);
    for (const char* gone : {"replay-3.zvr", "replay-4.zvr", "replay-5.zvr"})
        EXPECT_FALSE(std::filesystem::exists(dir / "replays" / gone)) << gone;
    for (const auto& e : std::filesystem::directory_iterator(dir / "replays"))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A file of the folder that no index lists is never written over.
TEST(ReplayStore, NumbersGoOnPastFilesTheIndexDoesNotList) {
    TempDir dir;
    std::filesystem::create_directories(dir / "replays");
    std::ofstream(dir / "replays" / "replay-7.zvr") << "kept by hand";
    ReplayStore store(dir.path, true);
    store.save(game(0, 10));
    store.finishWrites();
    const auto kept = ReplayStore::readIndex((dir / "replays").string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].file, "replay-8.zvr");
}

TEST(ReplayFile, TextReadsBackAsTheSameGame) {
    ReplayFile f = game(3, 12.5);
    f.random = eng::Random(7).state();
    f.events = {{0, false, "key down left"},
                {3, true, "video viewed #1 15 15"},
                {9, false, "touch up 2 360.5 1100.25"},
                {9, false, "text hello world"}};
    f.endTick = 9;
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(f.text(), back, error)) << error;
    EXPECT_EQ(back.text(), f.text());
}
