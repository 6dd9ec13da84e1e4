// The real binary on a data folder: what a player's own battery goes through when the
// game is killed or quits at the worst moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "data/DatabaseSupport.h"

namespace {

// zorvane --headless reading its script from a pipe, one dump line at a time.
class GameProcess {
  public:
    // An empty dataDir starts the game without --data-dir, with home set to `home`.
    explicit GameProcess(const std::string& dataDir, const std::string& home = {}) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
            const std::string exe = std::string(ZV_RESOURCE_DIR) + "/../zorvane";
            if (dataDir.empty()) {
                setenv("HOME", home.c_str(), 1);
                setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
                execl(exe.c_str(), exe.c_str(), "--headless", "--dev-run", "--seed", "7",
                      "--script", "-", static_cast<char*>(nullptr));
            }
            execl(exe.c_str(), exe.c_str(), "--headless", "--dev-run", "--seed", "7", "--data-dir",
                  dataDir.c_str(), "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = fdopen(toGame[1], "w");
        out_ = fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Runs n ticks and returns the dump that follows.
    std::string tick(int n) {
        std::fprintf(in_, "tick %d\ndump\n", n);
        std::fflush(in_);
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line += char(c);
        return line;
    }
    // The end of the script: the game quits as it does at the end of any script.
    int quit() {
        std::fclose(in_);
        in_ = nullptr;
        return reap();
    }
    void killHard() {
        kill(pid_, SIGKILL);
        reap();
    }

  private:
    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    bool reaped_ = false;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

long long field(const std::string& dump, const char* section, const char* name) {
    const std::regex re(std::string("\"") + section + "\": \\{[^}]*\"" + name + "\": (-?[0-9]+)");
    std::smatch m;
    return std::regex_search(dump, m, re) ? std::stoll(m[1]) : -1;
}

int updatesIssued(const std::string& dump) {
    const std::regex steps("\"steps\": \\[([^\\]]*)\\]");
    std::smatch m;
    if (!std::regex_search(dump, m, steps)) return 0;
    const std::string list = m[1];
    int n = 0;
    for (size_t at = 0; (at = list.find("\"UPDATE\"", at)) != std::string::npos; ++at) ++n;
    return n;
}

// Plays the developer run tick by tick until the fall stores a balance that holds
// batteries picked up in the run; returns that balance, the store still outstanding.
long long playUntilAFallStoresPickups(GameProcess& game) {
    int updates = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string d = game.tick(1);
        const int now = updatesIssued(d);
        if (now > updates && field(d, "user", "Battery") > 5000) {
            EXPECT_EQ(field(d, "infoSQL", "outstanding"), 1) << d;
            return field(d, "user", "Battery");
        }
        updates = now;
    }
    ADD_FAILURE() << "no fall stored a balance with pickups";
    return -1;
}

long long storedBattery(const TempFolder& dir) {
    GameProcess again(dir.path);
    return field(again.tick(8), "user", "Battery");
}

TEST(DatabaseProcess, AStoredBalanceSurvivesAKillRightAfterItsCompletion) {
    TempFolder dir;
    long long battery = -1;
    {
        GameProcess game(dir.path);
        battery = playUntilAFallStoresPickups(game);
        std::string d;
        for (int i = 0; i < 10 && field(d, "infoSQL", "outstanding") != 0; ++i) d = game.tick(1);
        ASSERT_EQ(field(d, "infoSQL", "outstanding"), 0) << d;
        game.killHard();
    }
    EXPECT_GT(battery, 5000);
    EXPECT_EQ(storedBattery(dir), battery);
}

TEST(DatabaseProcess, QuittingRightAfterAnUpdateIsIssuedStillStoresIt) {
    TempFolder dir;
    long long battery = -1;
    {
        GameProcess game(dir.path);
        battery = playUntilAFallStoresPickups(game);
        EXPECT_EQ(game.quit(), 0);
    }
    EXPECT_GT(battery, 5000);
    // The next start of the game on the same folder has the balance of the first.
    EXPECT_EQ(storedBattery(dir), battery);
}

std::string popupState(const std::string& dump) {
    const std::regex re(
        "\"popupContinue\": \\{\"blnUse\": (true|false), \"state\": \"([a-zA-Z]+)\"");
    std::smatch m;
    return std::regex_search(dump, m, re) ? m[2].str() : "";
}

// The run's battery is stored as the run ends, before the offer's countdown, which a
// player may leave by any means; the store shows no busy overlay.
TEST(DatabaseProcess, AKillDuringTheContinueCountdownKeepsTheRunsBattery) {
    TempFolder dir;
    long long battery = -1;
    {
        GameProcess game(dir.path);
        std::string d;
        // The first run of this seed picks up nothing; the second does.
        for (int i = 0;
             i < 8000 && !(popupState(d) == "counting" && field(d, "user", "Battery") > 5000);
             ++i) {
            d = game.tick(1);
            const bool inRun = d.find("\"nmView\": \"Ingame\"") != std::string::npos;
            ASSERT_FALSE(inRun && d.find("\"loading\": {\"blnUse\": true") != std::string::npos)
                << d;
        }
        ASSERT_EQ(popupState(d), "counting") << d;
        battery = field(d, "user", "Battery");
        for (int i = 0; i < 10 && field(d, "infoSQL", "outstanding") != 0; ++i) d = game.tick(1);
        ASSERT_EQ(popupState(d), "counting") << d;
        ASSERT_EQ(field(d, "infoSQL", "outstanding"), 0) << d;
        game.killHard();
    }
    EXPECT_GT(battery, 5000);
    EXPECT_EQ(storedBattery(dir), battery);
}

TEST(DatabaseProcess, AHeadlessRunWithoutADataFolderLeavesThePlayersDataAlone) {
    TempFolder home;
    {
        GameProcess game("", home.path);
        const std::string d = game.tick(8);
        EXPECT_NE(d.find("\"blnInit\": true"), std::string::npos) << d;
        EXPECT_EQ(game.quit(), 0);
    }
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_empty(home.path, ec)) << "files were written into home";
}

}  // namespace
