/*
 * Runs the curl web getter against a loopback HTTP server and checks when its callbacks run. A
 * finished transfer posts its answer to a completion queue, and the callback runs when the test
 * drains that queue, so the order is get, waitIdle, drain. Cancelling the request or destroying
 * the getter before the drain drops the answer. The last test covers how file addresses are built
 * and recognised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/CompletionQueue.h"
#include "engine/Platform.h"
#include "platform/WebGetCurl.h"
#include "support/LoopbackHttpServer.h"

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

TEST(WebAddresses, FileAddressesAreAbsoluteAndEscaped) {
    EXPECT_EQ(fileAddress("/opt/zorvane/Resource/web"), "file:///opt/zorvane/Resource/web");
    // Space, # and % become %20, %23 and %25, while the slashes stay.
    EXPECT_EQ(fileAddress("/a b/c#d%"), "file:///a%20b/c%23d%25");
    EXPECT_TRUE(eng::isFileAddress(fileAddress("relative/dir")));
    for (const char* url : {"file://host/x", "file:/x", "http://x", "file:///a b", "file:///a\n"})
        EXPECT_FALSE(eng::isFileAddress(url)) << url;
}

}  // namespace
