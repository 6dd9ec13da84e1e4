// Flashes a player sees: a seeded root drawn frame by frame, measuring the share of the
// screen whose brightness jumps between two frames. The walls sweeping past the viewer,
// their breaks, the wave title and the ring flash flash the screen at most three times a
// second, and none of them fills it at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "characters/Mc_Wall.h"
#include "minigames/MiniFixture.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace {

// Relative luminance of every pixel, 0 (black) to 1 (white).
void luminances(const eng::Image& image, std::vector<float>& out) {
    static float lin[256];
    static bool ready = false;
    if (!ready) {
        for (int v = 0; v < 256; ++v) {
            const double x = v / 255.0;
            lin[v] = float(x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4));
        }
        ready = true;
    }
    out.resize(image.rgba.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        out[i] = 0.2126f * lin[p[0]] + 0.7152f * lin[p[1]] + 0.0722f * lin[p[2]];
    }
}

// The share of the screen that turns strongly brighter (or darker) from one frame to the
// next: a change of a tenth of the luminance range while the darker side is below 0.8.
struct Change {
    double brighter = 0, darker = 0;
};
Change changeBetween(const std::vector<float>& before, const std::vector<float>& after) {
    size_t up = 0, down = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const float d = after[i] - before[i];
        if (std::fabs(d) < 0.1f || std::min(before[i], after[i]) >= 0.8f) continue;
        (d > 0 ? up : down)++;
    }
    return {double(up) / double(before.size()), double(down) / double(before.size())};
}

constexpr double kFlashShare = 0.25;  // a quarter of the screen changing counts as a flash
constexpr int kTicksPerSecond = 60;

// Watches every frame drawn: the most jumps in any second, and the widest change.
class FlashMeter {
  public:
    explicit FlashMeter(const eng::DisplayObject& root) : root_(root) {
        screen_.draw(root_);
        luminances(screen_.image(), before_);
    }
    void frame(const char* name) {
        ++tick_;
        screen_.draw(root_);
        luminances(screen_.image(), after_);
        const Change c = changeBetween(before_, after_);
        widest = std::max({widest, c.brighter, c.darker});
        // A flash is a pair of opposite jumps; count the jumps of each sign in a second.
        const int sign = c.brighter >= kFlashShare ? 1 : c.darker >= kFlashShare ? -1 : 0;
        if (sign != 0 && sign != lastSign_) {
            jumps_.push_back(tick_);
            lastSign_ = sign;
        }
        while (!jumps_.empty() && jumps_.front() <= tick_ - kTicksPerSecond) jumps_.pop_front();
        if (int(jumps_.size()) > worst) {
            worst = int(jumps_.size());
            worstAt = tick_;
        }
        if (std::getenv("ZV_FLASH_TRACE"))
            std::printf("%s %d %.3f %.3f\n", name, tick_, c.brighter, c.darker);
        before_.swap(after_);
    }
    void expectCalm() const {
        // Three flashes are six jumps, and one more to start the fourth.
        EXPECT_LE(worst / 2, 3) << worst << " jumps in the second before tick " << worstAt;
        // A wall magnified past the viewer lit nine tenths of the screen for one frame.
        EXPECT_LT(widest, 0.5) << "one frame changed " << widest * 100 << " % of the screen";
    }
    int worst = 0, worstAt = 0;
    double widest = 0;

  private:
    const eng::DisplayObject& root_;
    DrawnScreen screen_{0.25f};
    std::vector<float> before_, after_;
    std::deque<int> jumps_;  // ticks at which one happened
    int tick_ = 0, lastSign_ = 0;
};

struct Stretch {
    const char* name;
    int startMetre;  // where the root is put before the stretch is watched
    int ticks;
    bool effects;  // a mission success, a ring flash and both walls breaking, every second
};

TEST(ScreenFlash, ASeededRunFlashesTheScreenAtMostThreeTimesASecond) {
    // Wave 1's slow walls, the change to wave 2 with its title and ring
    // flash, and the fastest walls of the last wave, with the breaks of a few hits.
    const Stretch kStretches[] = {
        {"first walls", 0, 240, false},
        {"wave change", 1150, 240, false},
        {"fastest walls", 4750, 300, false},
        {"effects", 0, 180, true},
    };
    for (const Stretch& s : kStretches) {
        SCOPED_TRACE(s.name);
        GameApp app(11, true, 1);
        View_Ingame_Controller& root = app.ingame();
        root.setAutopilot(true);
        for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
        root.run.cntMeter = s.startMetre;
        // The first wall close at once rather than after its long approach.
        for (int i = 0; i < 2; ++i) root.wallList[i]->z = float(3000 + i * 10000);
        FlashMeter meter(app.stage());
        for (int t = 1; t <= s.ticks; ++t) {
            root.run.HP = 3;  // hits break walls without ending the stretch
            if (s.effects && t % kTicksPerSecond == 1) {
                root.effTxtMissionSuccessControl(360);
                root.effRingControl();
                root.bgShakeControl(24);
                for (auto& wall : root.wallList) wall->gotoAndPlay("BREAK");
            }
            app.tick();
            meter.frame(s.name);
        }
        meter.expectCalm();
    }
}

TEST(ScreenFlash, EachMiniGameFromTheLobbyToItsResultFlashesAtMostThreeTimesASecond) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("mini-game " + std::to_string(n));
        MiniFixture f;
        FlashMeter meter(f.app.stage());
        f.enter(n);
        f.okGuide();
        // The transition, the countdown, play with a press every half second, the result.
        for (int t = 1; t <= 900 && f.currentPhase() != MiniGame_Base::Phase::Result; ++t) {
            if (t % 30 == 0) f.key(eng::Key::Up);
            f.app.tick();
            meter.frame("mini");
        }
        for (int t = 0; t < 60; ++t) {
            f.app.tick();
            meter.frame("mini result");
        }
        meter.expectCalm();
    }
}

}  // namespace
