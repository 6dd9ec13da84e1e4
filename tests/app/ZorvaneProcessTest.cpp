#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

// The real binary in a child process, with its standard streams on pipes.
namespace {

class Zorvane {
  public:
    // Runs zorvane with args, in this test's environment less the variables named in unset
    // and with the NAME=VALUE pairs of set.
    Zorvane(std::vector<std::string> args, const std::vector<std::string_view>& unset,
            const std::vector<std::string>& set = {}) {
        std::vector<std::string> env = set;
        for (char** e = environ; *e; ++e) {
            const std::string_view kv = *e;
            const std::string_view name = kv.substr(0, kv.find('='));
            bool keep = true;
            for (std::string_view u : unset) keep = keep && name != u;
            for (const std::string& s : set) keep = keep && name != s.substr(0, s.find('='));
            if (keep) env.emplace_back(kv);
        }
        args.insert(args.begin(), ZV_EXE);
        int in[2], out[2], err[2];
        if (pipe(in) || pipe(out) || pipe(err)) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_adddup2(&fa, err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            posix_spawn_file_actions_addclose(&fa, fd);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = fdopen(in[1], "w");
        out_ = fdopen(out[0], "r");
        err_ = err[0];
    }
    ~Zorvane() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (err_ >= 0) close(err_);
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(std::string_view line) {
        std::fputs(std::string(line).c_str(), in_);
        std::fflush(in_);
    }
    std::string readLine() {
        char buf[1 << 16];
        return std::fgets(buf, sizeof buf, out_) ? buf : "";
    }
    void closeInput() {
        std::fclose(in_);
        in_ = nullptr;
    }
    void signal(int sig) { kill(pid_, sig); }
    // Waits for the end; the exit status as waitpid gives it.
    int wait() {
        int status = -1;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return status;
    }
    std::string errorLine() {
        std::string line;
        char c;
        while (read(err_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    std::string errors() {
        std::string all;
        char buf[4096];
        for (ssize_t n; (n = read(err_, buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
        return all;
    }

  private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    int err_ = -1;
    bool ended_ = false;
};

int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A headless start with a settings file of the given text: its exit code and what it
// wrote on stderr, with the file's path the message names.
struct Refused {
    int code;
    std::string errors, file;
};
Refused startWithSettings(const char* text) {
    TempDir data{"zv-settings"};
    const std::string file = data.path + "/mine.ini";
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return {-1, "could not write " + file, file};
    std::fputs(text, f);
    std::fclose(f);
    Zorvane game({"--headless", "--data-dir", data.path, "--settings", file, "--script", "-"}, {});
    game.closeInput();
    const int code = exitCode(game.wait());
    return {code, game.errors(), file};
}

TEST(ZorvaneProcess, WithoutADisplayItSaysSoInOneLineAndFails) {
    TempDir data{"zv-nodisplay"};
    Zorvane game({"--data-dir", data.path}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    game.send("");
    const int status = game.wait();
    const std::string err = game.errors();
    EXPECT_NE(exitCode(status), 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no window could be opened"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("make demo"), std::string::npos) << err;
}

// A session that ends sends SIGTERM: the game ends as from its own quit, with code 0,
// whether it is reading its script or playing it.
TEST(ZorvaneProcess, SigtermEndsAHeadlessRunCleanly) {
    const std::pair<const char*, const char*> cases[] = {
        {"waiting for a line", ""},
        {"just sent a long tick", "tick 100000000\n"},
    };
    for (const auto& [what, then] : cases) {
        SCOPED_TRACE(what);
        TempDir data{"zv-sigterm"};
        Zorvane game({"--headless", "--dev-run", "--data-dir", data.path, "--script", "-"}, {});
        game.send("tick 30\ndump\n");
        EXPECT_NE(game.readLine().find("\"nmView\": \"Ingame\""), std::string::npos);
        game.send(then);
        game.signal(SIGTERM);
        EXPECT_EQ(exitCode(game.wait()), 0) << game.errors();
    }
}

// The window's own loop, on SDL's offscreen driver (taken because it is asked for by name).
TEST(ZorvaneProcess, SigtermEndsAWindowedRunCleanly) {
    TempDir folder{"zv-window-sigterm"};
    const std::string data = folder.path;
    // An ALSA device that does not exist: ALSA's own complaints stay quiet and the game
    // says once that it plays silently, which also tells that its window is open. The GL
    // libraries SDL loads for the offscreen driver keep allocations LeakSanitizer cannot
    // place.
    Zorvane game({"--dev-run", "--data-dir", data}, {"DISPLAY", "WAYLAND_DISPLAY"},
                 {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa",
                  "AUDIODEV=zorvane_no_such_device", "ASAN_OPTIONS=detect_leaks=0"});
    const std::string notice = game.errorLine();
    EXPECT_EQ(notice.rfind("zorvane: ", 0), 0u) << notice;
    EXPECT_NE(notice.find("playing silently"), std::string::npos) << notice;
    game.signal(SIGTERM);
    EXPECT_EQ(exitCode(game.wait()), 0) << game.errors();
    EXPECT_EQ(game.errors(), "");

    // Whatever the database had begun, it finished: no transaction is left half done.
    EXPECT_FALSE(std::filesystem::exists(data + "/Zorvane.db-journal"));
    EXPECT_FALSE(std::filesystem::exists(data + "/Zorvane.db-wal"));
}

// A numeric setting outside its range stops the start with the file, the line and the
// range, as a malformed line does; an fps of 0 used to divide by zero at every start.
TEST(ZorvaneProcess, ANumericSettingOutsideItsRangeStopsTheStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"fps = 0\n", ":1: fps takes a whole number from 1 to 240, not '0'"},
        {"# slow\nfps = 1000\n", ":2: fps takes a whole number from 1 to 240, not '1000'"},
        {"fps = sixty\n", ":1: fps takes a whole number from 1 to 240, not 'sixty'"},
        {"database.quitWaitMs = -5\n",
         ":1: database.quitWaitMs takes a whole number from 0 to 60000, not '-5'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const Refused start = startWithSettings(text);
        EXPECT_EQ(start.code, 2);
        EXPECT_EQ(start.errors, "zorvane: " + start.file + message + "\n");
    }
}

// A key binding naming a key the keyboard does not have, or an action the game does not
// bind, stops the start with the file, the line and what is wrong, as a bad range does.
TEST(ZorvaneProcess, AnUnknownKeyBindingStopsTheStart) {
    const std::string names =
        " (keys are named like Left, Space, A, Return, Left Shift, Keypad 4, F1)\n";
    const std::pair<const char*, std::string> cases[] = {
        {"input.left = Left, Foo\n", ":1: input.left: no key is named 'Foo'" + names},
        {"# mine\ninput.pause = P,,Space\n", ":2: input.pause: no key is named '(empty)'" + names},
        {"input.skill = Keypad 10\n", ":1: input.skill: no key is named 'Keypad 10'" + names},
        {"input.jump = Space\n",
         ":1: input.jump is no setting; the keys are bound by input.left input.right "
         "input.skill input.back input.pause\n"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const Refused start = startWithSettings(text);
        EXPECT_EQ(start.code, 2);
        EXPECT_EQ(start.errors, "zorvane: " + start.file + message);
    }
}

TEST(ZorvaneProcess, TheExitQuestionsOkEndsWithCodeZero) {
    TempDir data{"zv-exit"};
    Zorvane game({"--headless", "--data-dir", data.path, "--script", "-"}, {});
    // The cover's intro loads the module at its frame 139; the back key asks from then on.
    game.send("tick 140\nkey down back\nkey up back\ndump\n");
    const std::string dump = game.readLine();
    ASSERT_NE(dump.find("\"title\": \"EXIT...?\""), std::string::npos) << dump;
    // OK of a confirmation, then lines that a game still running would answer.
    game.send("touch down 1 240 800\ntouch up 1 240 800\ntick 5\ndump\n");
    game.closeInput();
    EXPECT_EQ(exitCode(game.wait()), 0) << game.errors();
    EXPECT_EQ(game.readLine(), "") << "still playing after OK";
}

}  // namespace
