// The real binary as a new player meets it: through the first start to the lobby, a run
// to its result, the result shared on Twitter; the share and the play's reports are then
// files in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Presses go to the middle of the boxes the dump shows, each checked just before.
constexpr const char* kScript = R"(fake gameservice signin fail
tick 148
expect Ingame.popupSetting.label LANGUAGE
expect Ingame.popupSetting.btnENGLISH.box [80, 370, 564, 82]
mouse down 362 411
mouse up 362 411
tick 10
expect popupPrivacy.blnUse true
mouse down 100 580
mouse up 100 580
mouse down 100 760
mouse up 100 760
tick 30
expect popupConfirm.title OOPS!
mouse down 362 804
mouse up 362 804
expect cover.btnGuest.box [150, 952, 424, 104]
mouse down 362 1004
mouse up 362 1004
expect popupConfirm.title Seriously?
mouse down 242 804
mouse up 242 804
tick 40
expect nmView Lobby
expect Ingame.popupLobby.btnStart.box [190, 1066, 354, 146]
mouse down 367 1139
mouse up 367 1139
tick 30
expect popupConfirm.nmFnOk clickOkGuide
mouse down 362 804
mouse up 362 804
tick 400
expect Ingame.popupContinue.blnUse true
tick 660
expect nmView Result
tick 20
expect Ingame.popupLobby.btnShare.box [386, 1062, 120, 151]
mouse down 446 1137
mouse up 446 1137
tick 22
expect Ingame.popupLobby.mcBubbleSNS.label READY
expect Ingame.popupLobby.mcBubbleSNS.btnTw.box [404, 810, 116, 142]
mouse down 462 881
mouse up 462 881
tick 5
expect popupConfirm.title POSTING SUCCESS
expect infoSNS.sharesCount 2
)";

// zorvane --headless on the script; its exit code (1 when an expectation failed).
int play(const fs::path& dir, const fs::path& dataDir) {
    const fs::path script = dir / "share_run.zvs";
    std::ofstream(script) << kScript;
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        execl(ZV_EXE, ZV_EXE, "--headless", "--seed", "7", "--data-dir", dataDir.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ShareRunProcess, ASharedRunLeavesItsPictureAndTheReportsInTheDataFolder) {
    TempDir dir{"zorvane-share"};
    const fs::path data = dir / "data";
    ASSERT_EQ(play(dir.path, data), 0) << readFile(dir / "err");

    const fs::path shares = data / "shares";
    const std::string png = readFile(shares / "share-1-twitter.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::string json = readFile(shares / "share-1-twitter.json");
    EXPECT_NE(json.find("\"network\": \"twitter\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"game\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"picture\": \"share-1-twitter.png\""), std::string::npos) << json;

    // The play's reports, one JSON line each, App_Start first and the rest in the order
    // they were made; the language view's, made before the consent, goes out through the
    // tracker once it exists.
    const std::vector<std::string> wanted = {
        "\"name\": \"App_Start\"",
        "\"tracker\": \"UA-00000000-1\", \"type\": \"screen\", \"name\": \"Language\"",
        "\"category\": \"Launcher\", \"action\": \"click\", \"label\": \"BtnGuest\"",
        "\"category\": \"Lobby\", \"action\": \"click\", \"label\": \"BtnStart_Char1\"",
        "\"name\": \"Ingame\"",
        "\"category\": \"Result\", \"action\": \"click\", \"label\": \"BtnShare_0\"",
        "\"category\": \"Result\", \"action\": \"click\", \"label\": \"BtnShare_Twitter_Post\"",
    };
    std::ifstream in(data / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), wanted.size()) << readFile(data / "analytics.jsonl");
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].front(), '{') << lines[i];
        EXPECT_EQ(lines[i].back(), '}') << lines[i];
        EXPECT_NE(lines[i].find(wanted[i] + "}"), std::string::npos) << lines[i];
    }
}

}  // namespace
