#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "data/DatabaseSupport.h"
#include "data/Info_Snd.h"

namespace {

TEST(SoundAndMusic, TheMusicFollowsTheGame) {
    GameApp::Options o;
    o.devRunSlot = 1;
    GameApp app(o);
    View_Ingame_Controller& root = app.ingame();
    Info_Snd& snd = root.infoSnd();
    auto tickUntil = [&](std::function<bool()> done) {
        for (int i = 0; i < 2000 && !done(); ++i) app.tick();
    };
    struct Step {
        const char* event;
        std::function<void()> act;
        const char* music;
    };
    const Step steps[] = {
        {"a developer root starts", [] {}, "bgmIngame"},
        {"the root starts again while it plays", [&] { snd.bgmIngameControl(true); }, "bgmIngame"},
        {"the runner falls", [&] { tickUntil([&] { return root.run.HP == 0; }); }, ""},
        {"the root is continued", [&] { snd.bgmIngameControl(true); }, "bgmIngame"},
        {"the result screen of a root",
         [&] {
             snd.bgmIngameControl(false);
             snd.bgmResultControl(true);
         },
         "bgmResult"},
        {"back to the lobby",
         [&] {
             snd.bgmResultControl(false);
             snd.bgmLobbyControl(true);
         },
         "bgmLobby"},
        {"a start of the root track while the lobby plays", [&] { snd.bgmIngameControl(true); },
         "bgmLobby"},
        {"music switched off in the settings", [&] { snd.musicSwitch(false); }, ""},
        {"a start while music is off", [&] { snd.bgmLobbyControl(true); }, ""},
        {"music switched on in the settings", [&] { snd.musicSwitch(true); }, "bgmLobby"},
        {"the setting cleared while a track plays, then a stop",
         [&] {
             snd.blnBgmOn = false;
             snd.bgmIngameControl(false);
             snd.blnBgmOn = true;
         },
         ""},
        {"a new root", [&] { snd.bgmIngameControl(true); }, "bgmIngame"},
        {"to the background", [&] { app.stage().deactivate(); }, ""},
        {"to the background again", [&] { app.stage().deactivate(); }, ""},
        {"to the foreground", [&] { app.stage().activate(); }, "bgmIngame"},
        {"to the foreground again", [&] { app.stage().activate(); }, "bgmIngame"},
        {"to the background once more", [&] { app.stage().deactivate(); }, ""},
        {"a start in the background waits", [&] { snd.bgmResultControl(true); }, ""},
        {"the activate plays it",
         [&] {
             app.shell().setNmView("Result");
             app.stage().activate();
         },
         "bgmResult"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        const int channel = snd.bgmChannel;
        const std::string before(snd.music());
        s.act();
        EXPECT_EQ(snd.music(), s.music);
        EXPECT_EQ(app.sounds().music(), s.music) << "what the mixer plays";
        if (before == s.music && !before.empty()) {
            EXPECT_EQ(snd.bgmChannel, channel) << "a playing track never restarts";
        }
    }
}

TEST(SoundAndMusic, TwoDeactivatesInARowLeaveEffectsAndTheStoredSettingAlone) {
    TempFolder dir;
    GameApp app(onFolder(dir));
    Info_Snd& snd = app.ingame().infoSnd();
    app.stage().deactivate();
    app.stage().deactivate();
    // The second deactivate must not copy the silence left by the first: blnSndOn is already false
    // then, and blnSndOnCopy would lose the true needed on return.
    EXPECT_FALSE(snd.blnSndOn);
    EXPECT_TRUE(snd.blnSndOnCopy);
    // A load in the background writes the player's setting, not the silence.
    app.shell().GameSignInCom();
    settle(app);
    EXPECT_EQ(DbFile(dir.db()).rows("SELECT SndOn FROM UserData"), std::vector<std::string>{"Y"});
    app.stage().activate();
    app.stage().activate();
    EXPECT_TRUE(snd.blnSndOn);
    app.sounds().clear();
    snd.effect("getBA");
    EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"getBA"});
}

TEST(SoundAndMusic, SwitchedSettingsAreStoredAndReadAtTheNextStart) {
    TempFolder dir;
    {
        GameApp app(onFolder(dir));
        Info_Snd& snd = app.ingame().infoSnd();
        EXPECT_EQ(snd.music(), "bgmLobby");  // the guest row has music on
        snd.soundSwitch(false);
        app.sounds().clear();
        snd.effect("turn");
        EXPECT_TRUE(app.sounds().played().empty());
        // Switching effects on plays turn by itself. The one tried while they were off is not made
        // up for, so the list holds a single entry.
        snd.soundSwitch(true);
        EXPECT_EQ(app.sounds().played(), std::vector<std::string_view>{"turn"});
        snd.soundSwitch(false);
        snd.musicSwitch(false);
        settle(app);
        EXPECT_EQ(DbFile(dir.db()).rows("SELECT BgmOn, SndOn FROM UserData"),
                  std::vector<std::string>{"N|N"});
    }
    // The first app is gone by now, so these values can only have come from the file.
    GameApp again(onFolder(dir));
    Info_Snd& snd = again.ingame().infoSnd();
    EXPECT_FALSE(snd.blnBgmOn);
    EXPECT_FALSE(snd.blnSndOn);
    EXPECT_EQ(snd.music(), "");
}

}  // namespace

namespace {

// A misspelt effect name would play nothing, silently: every name the code plays is one
// of the game's effects, and each of them is in the sound folder.
TEST(SoundEffects, EveryNamePlayedIsAnEffectOfTheGameWithItsFile) {
    // Catches a name given as a literal, so effect("turn") yields turn; a name passed in a
    // variable is not seen.
    const std::regex played(R"re((?:effect|effectAlways|sound)\("([A-Za-z_]+)"\))re");
    int found = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ZV_SOURCE_DIR) + "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string text = fileBytes(entry.path().string());
        for (std::sregex_iterator m(text.begin(), text.end(), played), end; m != end; ++m) {
            const std::string name = (*m)[1];
            ++found;
            EXPECT_NE(std::find(std::begin(Info_Snd::kEffects), std::end(Info_Snd::kEffects), name),
                      std::end(Info_Snd::kEffects))
                << name << " in " << entry.path();
        }
    }
    // Keeps the test from passing on nothing, should the pattern or the folder stop matching.
    EXPECT_GT(found, 10);
    for (std::string_view name : Info_Snd::kEffects)
        EXPECT_TRUE(std::filesystem::exists(std::string(ZV_RESOURCE_DIR) + "/sound/" +
                                            std::string(name) + ".wav"))
            << name;
}

}  // namespace
