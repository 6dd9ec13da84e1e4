#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Clock.h"
#include "engine/CompletionQueue.h"
#include "engine/Platform.h"
#include "engine/Stage.h"
#include "platform/WebGetCurl.h"
#include "platform/WebGetFake.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

TEST(CurlWebGet, AnswersArriveOnTheGameThreadOnlyWhenDrained) {
    for (bool inlineMode : {false, true}) {
        SCOPED_TRACE(inlineMode ? "inline" : "on the worker");
        LoopbackHttpServer server;
        server.on("/a", {200, "hello"});
        eng::CompletionQueue queue;
        CurlWebGet web(queue, inlineMode);
        std::vector<WebResponse> got;
        web.get(server.base() + "/a", [&](const WebResponse& r) { got.push_back(r); });
        // A missing file fails without the server, which gives the second answer its IoError.
        web.get(fileAddress(ZV_RESOURCE_DIR "/no such file.xml"),
                [&](const WebResponse& r) { got.push_back(r); });
        web.waitIdle();
        // Both transfers are over here, yet no callback has run, in inline mode either.
        EXPECT_TRUE(got.empty());
        queue.drain();
        ASSERT_EQ(got.size(), 2u);
        // The two answers may come in either order, so they are sorted by body, the greater first,
        // which puts "hello" at index 0.
        std::sort(got.begin(), got.end(),
                  [](const WebResponse& a, const WebResponse& b) { return a.body > b.body; });
        EXPECT_EQ(got[0].kind, WebResponse::Kind::Ok);
        EXPECT_EQ(got[0].status, 200);
        EXPECT_EQ(got[0].body, "hello");
        EXPECT_EQ(got[1].kind, WebResponse::Kind::IoError);
    }
}

TEST(CurlWebGet, ACancelledRequestIsNeverAnswered) {
    LoopbackHttpServer server;
    server.on("/a", {200, "hello"});
    eng::CompletionQueue queue;
    CurlWebGet web(queue);
    bool answered = false;
    const auto id = web.get(server.base() + "/a", [&](const WebResponse&) { answered = true; });
    web.waitIdle();
    web.cancel(id);  // after the answer was posted, before it ran
    queue.drain();
    EXPECT_FALSE(answered);
}

// Quitting while the server still holds the answer: the adapter aborts the transfer and
// goes away without waiting for it, and the answer never runs.
TEST(CurlWebGet, GoingAwayAbortsWhatIsInFlight) {
    LoopbackHttpServer server;
    server.on("/slow", {200, "late", {}, true});
    eng::CompletionQueue queue;
    bool answered = false;
    {
        // The scope destroys the adapter before server.release(). The loop first waits until the
        // server has seen the request, so that a transfer really is in flight.
        CurlWebGet web(queue);
        web.get(server.base() + "/slow", [&](const WebResponse&) { answered = true; });
        while (server.requests("/slow") == 0) std::this_thread::yield();
    }
    server.release();
    queue.drain();
    EXPECT_FALSE(answered);
}

void writeFile(const std::filesystem::path& path, size_t bytes) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// A file: address names a regular file or fails as a missing one does: a FIFO without a
// writer or a device would hold the transfer, and quitting behind it, for ever.
TEST(CurlWebGet, OnlyARegularFileIsRead) {
    TempDir dir{"zv-fileget"};
    writeFile(dir / "notice.xml", 5);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "device");
    const std::pair<const char*, WebResponse::Kind> cases[] = {
        {"notice.xml", WebResponse::Kind::Ok}, {"missing.xml", WebResponse::Kind::IoError},
        {"fifo", WebResponse::Kind::IoError},  {"device", WebResponse::Kind::IoError},
        {".", WebResponse::Kind::IoError},
    };
    for (bool inlineMode : {false, true}) {
        for (const auto& [name, kind] : cases) {
            SCOPED_TRACE(std::string(name) + (inlineMode ? " inline" : " on the worker"));
            eng::CompletionQueue queue;
            CurlWebGet web(queue, inlineMode);
            std::vector<WebResponse> got;
            web.get(fileAddress((dir / name).string()),
                    [&](const WebResponse& r) { got.push_back(r); });
            web.waitIdle();
            queue.drain();
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].kind, kind) << got[0].reason;
            EXPECT_EQ(got[0].body, kind == WebResponse::Kind::Ok ? "xxxxx" : "");
        }
    }
}

// The fake stands in for the web: its document is held to the same cap, read no further
// than that, so /dev/zero is a document too long rather than a read without end.
TEST(FakeWebGet, ItsDocumentHoldsTheWebsCap) {
    TempDir dir{"zv-fakeget"};
    writeFile(dir / "full.xml", WebGet::kMaxBody);
    writeFile(dir / "over.xml", WebGet::kMaxBody + 1);
    const std::pair<std::string, WebResponse::Kind> cases[] = {
        {(dir / "full.xml").string(), WebResponse::Kind::Ok},
        {(dir / "over.xml").string(), WebResponse::Kind::IoError},
        {"/dev/zero", WebResponse::Kind::IoError},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        eng::VirtualClock clock;
        eng::Stage stage(clock);
        FakeWebGet fake(stage, {});
        std::string error;
        ASSERT_TRUE(fake.configure({"document", path}, error)) << error;
        std::vector<WebResponse> got;
        fake.get("http://notice.example/", [&](const WebResponse& r) { got.push_back(r); });
        stage.tick();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, kind);
        EXPECT_EQ(got[0].body.size(), kind == WebResponse::Kind::Ok ? WebGet::kMaxBody : 0u);
        EXPECT_EQ(got[0].reason, kind == WebResponse::Kind::Ok ? "" : "document over 64 KiB");
    }
}

TEST(WebAddresses, FileAddressesAreAbsoluteAndEscaped) {
    EXPECT_EQ(fileAddress("/opt/zorvane/Resource/web"), "file:///opt/zorvane/Resource/web");
    // Space, # and % become %20, %23 and %25, while the slashes stay.
    EXPECT_EQ(fileAddress("/a b/c#d%"), "file:///a%20b/c%23d%25");
    EXPECT_TRUE(eng::isFileAddress(fileAddress("relative/dir")));
    for (const char* url : {"file://host/x", "file:/x", "http://x", "file:///a b", "file:///a\n"})
        EXPECT_FALSE(eng::isFileAddress(url)) << url;
}

}  // namespace
