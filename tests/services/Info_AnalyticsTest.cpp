#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AnalyticsFile.h"
#include "services/Info_Analytics.h"
#include "support/GameApp.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty list, and the newline at the end of the file adds no extra line.
std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(Analytics, ReportsWaitForThePrivacyConsentThenGoOutInOrder) {
    auto recorder = std::make_unique<AnalyticsRecorder>();
    // The reference is taken before the recorder is moved into analytics. The object itself stays
    // where it is, so the reference holds as long as analytics lives.
    AnalyticsRecorder& sent = *recorder;
    Info_Analytics analytics(std::move(recorder), "UA-1");
    analytics.init();
    analytics.event("Launcher", "BtnGuest");
    analytics.init();  // a restart through the cover starts nothing again
    // The tracker is created by init even without the consent; just the reports wait.
    EXPECT_EQ(sent.trackingId, "UA-1");
    EXPECT_TRUE(sent.sent.empty());
    analytics.privacyGiven();
    // A number given as the last argument is put behind the name: 12 makes "BtnStart_Char12", as 2
    // makes "Minigame_2" below.
    analytics.event("Lobby", "BtnStart_Char", 12);
    analytics.screenView("Ingame");
    analytics.screenView("Minigame_", 2);
    // This form brings its own action, whereas event fills in "click".
    analytics.TrackButtonEvent({"Result", "click", "BtnHome"});
    // App_Start comes from the first init and so stands ahead of the launcher's button, and it
    // appears once in spite of the second init.
    const std::vector<AnalyticsReport> wanted = {
        AnalyticsReport::screen("App_Start"),
        AnalyticsReport::event("Launcher", "click", "BtnGuest"),
        AnalyticsReport::event("Lobby", "click", "BtnStart_Char12"),
        AnalyticsReport::screen("Ingame"),
        AnalyticsReport::screen("Minigame_2"),
        AnalyticsReport::event("Result", "click", "BtnHome"),
    };
    EXPECT_EQ(sent.sent, wanted);
}

TEST(Analytics, AReportBeforeTheTrackerExistsWaitsForIt) {
    // The first start's language view reports before the consent and the tracker.
    auto recorder = std::make_unique<AnalyticsRecorder>();
    AnalyticsRecorder& sent = *recorder;
    Info_Analytics analytics(std::move(recorder), "UA-1");
    analytics.screenView("Language");
    analytics.privacyGiven();
    EXPECT_TRUE(sent.sent.empty());
    analytics.init();
    const std::vector<AnalyticsReport> wanted = {AnalyticsReport::screen("App_Start"),
                                                 AnalyticsReport::screen("Language")};
    EXPECT_EQ(sent.sent, wanted);
}

TEST(Analytics, AHeldReportCarriesTheTimeItWasMade) {
    TempDir dir{"zorvane-analytics"};
    const fs::path file = dir / "analytics.jsonl";
    // 2021-03-04T05:06:07.089Z, then a minute later for the consent.
    std::chrono::system_clock::time_point now{std::chrono::milliseconds(1614834367089LL)};
    {
        Info_Analytics analytics(std::make_unique<AnalyticsFile>(file.string()), "UA-1",
                                 [&] { return now; });
        analytics.screenView("Language");
        now += std::chrono::minutes(1);
        analytics.init();
        analytics.privacyGiven();
        analytics.screenView("Lobby");
    }
    const std::vector<std::string> got = lines(file);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].rfind("{\"time\": \"2021-03-04T05:07:07.089Z\"", 0), 0u) << got[0];
    EXPECT_NE(got[0].find("\"App_Start\""), std::string::npos) << got[0];
    EXPECT_EQ(got[1].rfind("{\"time\": \"2021-03-04T05:06:07.089Z\"", 0), 0u) << got[1];
    EXPECT_NE(got[1].find("\"Language\""), std::string::npos) << got[1];
    EXPECT_EQ(got[2].rfind("{\"time\": \"2021-03-04T05:07:07.089Z\"", 0), 0u) << got[2];
}

TEST(Analytics, MemoryStaysBoundedWithoutConsentOrDumps) {
    auto recorder = std::make_unique<AnalyticsRecorder>();
    AnalyticsRecorder& sent = *recorder;
    Info_Analytics analytics(std::move(recorder), "UA-1");
    analytics.init();
    // With App_Start this makes 5001 reports, more than may be held, so the consent releases
    // exactly kHeldMax of them.
    for (int i = 0; i < 5000; ++i) analytics.event("Lobby", "BtnLB");
    analytics.privacyGiven();
    EXPECT_EQ(sent.sent.size(), Info_Analytics::kHeldMax);
    eng::Json j = eng::Json::object();
    analytics.dump(j);
    // The dump has its own limit: its last index is kDumpMax - 1, and the next one is absent.
    EXPECT_EQ(j.find("reports." + std::to_string(Info_Analytics::kDumpMax - 1)) != nullptr, true);
    EXPECT_EQ(j.find("reports." + std::to_string(Info_Analytics::kDumpMax)), nullptr);
}

TEST(AnalyticsFile, AppendsOneJsonLinePerReport) {
    TempDir dir{"zorvane-analytics"};
    const fs::path file = dir / "analytics.jsonl";
    {
        AnalyticsFile sink(file);
        sink.createTracker("UA-7");
        sink.send(AnalyticsReport::screen("App_Start"));
        sink.send(AnalyticsReport::event("Lobby", "click", "BtnStart_Char3"));
        sink.flush();
        EXPECT_EQ(lines(file).size(), 2u);
    }
    AnalyticsFile again(file);
    again.send(AnalyticsReport::screen("Ingame"));
    again.flush();
    const std::vector<std::string> got = lines(file);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].rfind("{\"time\": \"20", 0), 0u) << got[0];
    EXPECT_NE(got[0].find("\"tracker\": \"UA-7\", \"type\": \"screen\", \"name\": \"App_Start\"}"),
              std::string::npos)
        << got[0];
    EXPECT_NE(got[1].find("\"type\": \"event\", \"category\": \"Lobby\", \"action\": \"click\", "
                          "\"label\": \"BtnStart_Char3\"}"),
              std::string::npos)
        << got[1];
    EXPECT_NE(got[2].find("\"name\": \"Ingame\""), std::string::npos);
}

TEST(AnalyticsFile, AFileAtOneMebibyteMovesAsideAndANewOneStarts) {
    TempDir dir{"zorvane-analytics"};
    const fs::path file = dir / "analytics.jsonl";
    const std::string old(AnalyticsFile::kRotateBytes - 20, 'x');
    std::ofstream(file) << old;
    AnalyticsFile sink(file);
    sink.send(AnalyticsReport::screen("App_Start"));
    sink.flush();
    EXPECT_EQ(fs::file_size(file.string() + ".1"), old.size());
    EXPECT_EQ(lines(file).size(), 1u);
    // Lines go on into the new file until it reaches the size again.
    for (int i = 0; i < 20000; ++i) sink.send(AnalyticsReport::event("Lobby", "click", "BtnLB"));
    sink.flush();
    EXPECT_LE(fs::file_size(file), AnalyticsFile::kRotateBytes);
    EXPECT_LE(fs::file_size(file.string() + ".1"), AnalyticsFile::kRotateBytes);
    EXPECT_EQ(sink.dropped(), 0u);
}

TEST(AnalyticsFile, AFileThatCannotBeWrittenDropsReportsAndNothingElse) {
    TempDir dir{"zorvane-analytics"};
    const fs::path file = dir / "analytics.jsonl";
    fs::create_directories(file);  // a folder where the file should be
    AnalyticsFile sink(file);
    sink.send(AnalyticsReport::screen("App_Start"));
    sink.send(AnalyticsReport::screen("Ingame"));
    sink.flush();
    EXPECT_EQ(sink.dropped(), 2u);
}

TEST(Analytics, AFirstStartsFileBeginsWithAppStart) {
    // The first start's language view reports before the consent and the tracker.
    GameApp::Options o;
    o.wholeStart = true;
    o.skipIntro = true;
    GameApp app(o);
    for (int i = 0; i < 600 && !app.shell().ingame(); ++i) app.tick();
    ASSERT_TRUE(app.toLobby());
    static_cast<AnalyticsFile&>(app.shell().infoAnalytics().sink()).flush();
    const std::vector<std::string> got = lines(fs::path(app.dataDir) / "analytics.jsonl");
    ASSERT_GT(got.size(), 1u);
    EXPECT_NE(got[0].find("\"name\": \"App_Start\""), std::string::npos) << got[0];
    EXPECT_NE(got[1].find("\"name\": \"Language\""), std::string::npos) << got[1];
}

TEST(Analytics, TheShellReportsAppStartOncePerProcess) {
    // A developer run starts the services without asking for the consent.
    GameApp app(7, true, 1);
    Launcher_Controller& shell = app.shell();
    eng::Json j = eng::Json::object();
    shell.dump(j);
    EXPECT_EQ(j.find("infoAnalytics.reports")->dump(),
              "[{\"type\": \"screen\", \"name\": \"App_Start\"}]");
    // Nothing is written before the consent.
    const fs::path file = fs::path(app.dataDir) / "analytics.jsonl";
    EXPECT_FALSE(fs::exists(file));
    shell.infoAnalytics().privacyGiven();
    static_cast<AnalyticsFile&>(shell.infoAnalytics().sink()).flush();
    const std::vector<std::string> got = lines(file);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("\"name\": \"App_Start\""), std::string::npos);
}

}  // namespace
