#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Platform.h"

namespace eng {
namespace {

// Records what would have been handed to the system browser.
class BrowserRecorder : public Platform {
  public:
    Stage& stage() override { return stage_; }
    SoundOutput& sound() override { return sound_; }
    Media& media() override { return noMedia(); }
    void keepAwake(bool) override {}
    void quit() override {}
    bool quitRequested() const override { return false; }
    void captureScreen(Image&) override {}
    std::vector<std::string> launched;

  protected:
    bool launchBrowser(std::string_view url) override {
        launched.emplace_back(url);
        return true;
    }

  private:
    VirtualClock clock_;
    // Needs clock_ to be constructed first, hence the order of these members.
    Stage stage_{clock_};
    SoundRecorder sound_;
};

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view url;
        bool accepted;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/notice.xml?lang=ko#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"hTTp://example.com", true},
        {"https://x", true},
        {"http://", false},
        {"https://", false},
        {"", false},
        {"http:/example.com", false},
        {"httpx://example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {" http://example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com\n", false},
        {"http://example.com\tx", false},
        {"http://example.com\x7f", false},
        {"http://example.com\0.evil"sv, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << std::string(c.url) << "'");
        EXPECT_EQ(isWebAddress(c.url), c.accepted);
        // A new recorder for each case, so launched holds this address or nothing.
        BrowserRecorder platform;
        EXPECT_EQ(platform.openUrl(c.url), c.accepted);
        EXPECT_EQ(platform.launched, c.accepted ? std::vector<std::string>{std::string(c.url)}
                                                : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace eng
