#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessDriver.h"
#include "support/GameApp.h"

namespace {

struct Played {
    int code;
    std::string out, err;
};

Played play(const std::string& script) {
    GameApp app(7, false);
    std::ostringstream out, err;
    HeadlessDriver driver(app.platform, app.shell(), out, err);
    std::istringstream in(script);
    const int code = driver.run(in, "test.zvs");
    return {code, out.str(), err.str()};
}

TEST(HeadlessDriver, DumpsOneJsonLinePerDump) {
    const Played p = play("tick 10\ndump\n# a comment\n\ndump\n");
    EXPECT_EQ(p.code, 0);
    std::istringstream lines(p.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_NE(first.find("{\"tick\": 10, \"nmView\": \"Cover\", \"module\": \"loaded\""),
              std::string::npos)
        << first;
    // Still tick 10: the comment and the blank line between the dumps advance nothing. Searching
    // backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(second.rfind("{\"tick\": 10,", 0), 0u);
}

TEST(HeadlessDriver, ABadLineStopsWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tick 1\njump 3\ndump\n", "test.zvs:2: unknown command 'jump'"},
        {"tick -4\n", "test.zvs:1:"},
        {"touch down x 1 2\n", "test.zvs:1: bad touch arguments"},
        {"key down spacebar\n", "test.zvs:1: unknown key 'spacebar'"},
        {"tick 1\nexpect nmView Lobby\n", "test.zvs:2: expected nmView = Lobby, got Cover"},
        {"tick 1\nexpect Ingame.SP > 31\n", "test.zvs:2: expected Ingame.SP > 31, got 30"},
        {"fake nosuch never\n", "test.zvs:1: no fake for service 'nosuch'"},
        {"fake video\n", "test.zvs:1: usage: fake SERVICE OUTCOME"},
        // Every word is read: words after one that takes none refuse the line.
        {"fake gameservice on signin fail\n",
         "test.zvs:1: gameservice on: takes no more words, got 'signin'"},
        {"fake gameservice unsupported now\n",
         "test.zvs:1: gameservice unsupported: takes no more words, got 'now'"},
        // A shot that cannot be written fails with the file's name.
        {"shot /no/such/folder/shot.png\n", "test.zvs:1: shot /no/such/folder/shot.png: "},
        {"shot /dev/full\n", "test.zvs:1: shot /dev/full: "},
    };
    for (const auto& [script, message] : cases) {
        const Played p = play(script);
        EXPECT_EQ(p.code, 1) << script;
        EXPECT_NE(p.err.find(message), std::string::npos) << p.err;
    }
}

TEST(HeadlessDriver, SoundsAreListedOncePerDump) {
    const Played p = play("tick 1\nkey down back\ndump\ndump\n");
    EXPECT_NE(p.out.find("\"sounds\": [\"popupOpen\"]"), std::string::npos);
    // The second dump has an empty list, because the first one already reported the sound.
    EXPECT_NE(p.out.find("\"sounds\": []"), std::string::npos);
}

TEST(HeadlessDriver, AFakeLineReachesItsServiceWithTheOutcome) {
    GameApp app(7, false);
    std::vector<std::string> seen;
    // This takes the place of any handler already registered as "video", so the words end up in
    // seen.
    app.shell().context().fakes.add("video",
                                    [&](const std::vector<std::string>& args, std::string&) {
                                        seen = args;
                                        return true;
                                    });
    std::ostringstream out, err;
    HeadlessDriver driver(app.platform, app.shell(), out, err);
    std::istringstream in("fake video watched 30 30\n");
    EXPECT_EQ(driver.run(in, "s"), 0) << err.str();
    // The handler gets only the words after the service name, still as text.
    EXPECT_EQ(seen, (std::vector<std::string>{"watched", "30", "30"}));
}

TEST(HeadlessDriver, QuittingEndsTheScript) {
    GameApp app(7, false);
    std::ostringstream out, err;
    HeadlessDriver driver(app.platform, app.shell(), out, err);
    app.tick();
    app.shell().gameClose();
    std::istringstream in("tick 100\ndump\n");
    // The game was closed before the script began, so its dump writes nothing, and the run still
    // counts as a success.
    EXPECT_EQ(driver.run(in, "s"), 0);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
