#include <gtest/gtest.h>

#include "core/ServiceFakes.h"
#include "services/Info_Push.h"
#include "support/GameApp.h"

namespace {

TEST(Push, ADesktopRegistersNothing) {
    GameApp app;
    const Info_Push& push = app.shell().infoPush();
    EXPECT_FALSE(push.initialised());
    EXPECT_EQ(push.hooks(), 0);
    eng::Json j = eng::Json::object();
    app.shell().dump(j);
    EXPECT_EQ(j.find("infoPush")->dump(),
              "{\"supported\": false, \"initialised\": false, \"hooks\": 0}");
}

// Token and token-fail go as a pair: either takes both hooks away, from 4 to 2, so the other then
// changes nothing. Alert and resume take one each, and a repeated alert leaves 3 at 3.
TEST(Push, ASupportedDeviceRegistersOnceAndEachHandlerOnlyUnhooks) {
    // Which events are fired, and the hooks left after each.
    const std::pair<std::vector<const char*>, std::vector<int>> cases[] = {
        {{"token", "alert", "resume"}, {2, 1, 0}},
        {{"token-fail", "resume", "alert"}, {2, 1, 0}},
        {{"alert", "alert", "token", "token-fail"}, {3, 3, 1, 1}},
    };
    for (const auto& [events, hooksLeft] : cases) {
        SCOPED_TRACE(events[0]);
        auto service = std::make_unique<PushFake>();
        PushFake& fake = *service;
        Info_Push push(std::move(service), "push-app", "123456");
        push.init();
        push.init();
        ASSERT_EQ(fake.initialised.size(), 1u);
        EXPECT_EQ(fake.initialised[0].appId, "push-app");
        EXPECT_EQ(fake.initialised[0].senderNumber, "123456");
        EXPECT_EQ(push.hooks(), 4);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string error;
            ASSERT_TRUE(fake.configure({events[i]}, error)) << error;
            EXPECT_EQ(push.hooks(), hooksLeft[i]) << events[i];
        }
    }
}

TEST(Push, TheDriversFakeRegistersAgainOnASupportedDevice) {
    GameApp app;
    app.shell().infoPush().init();  // registration starts after the privacy consent
    ServiceFakes& fakes = app.shell().context().fakes;
    std::string error;
    ASSERT_TRUE(fakes.apply("push", {"supported", "token"}, error)) << error;
    EXPECT_TRUE(app.shell().infoPush().initialised());
    EXPECT_EQ(app.shell().infoPush().hooks(), 2);
    EXPECT_FALSE(fakes.apply("push", {"ring"}, error));
    EXPECT_NE(error.find("unknown outcome 'ring'"), std::string::npos);
}

}  // namespace
