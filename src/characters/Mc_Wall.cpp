#include "characters/Mc_Wall.h"

#include <charconv>

#include "characters/RunContext.h"
#include "data/Info_Snd.h"

namespace {

// Spin of each pattern in degrees per tick: 1-4 still, 5-8 slow, 9-12 still, 13-16 fast.
int spinOf(int pattern) {
    if (pattern >= 13) return 6;
    if (pattern >= 9) return 0;
    if (pattern >= 5) return 4;
    return 0;
}

constexpr std::string_view kBreakLabels[4] = {"W0", "W1", "W2", "W3"};

}  // namespace

Mc_Wall::Mc_Wall(RunContext& ingame) : Ingame(ingame) {
    for (int p = 1; p <= kPatterns; ++p) {
        const std::string_view label = mc.labelOfFrame(p);
        int n = 0;
        if (label.size() > 1) std::from_chars(label.data() + 1, label.data() + label.size(), n);
        layouts_[p] = n;
        mc.addFrameScript(p, [this, p] {
            mc.stop();
            cntRo = spinOf(p);
        });
    }
    addFrameScript(2, [this] {
        Ingame.infoSnd().effect("crashWall");
        Ingame.bgShakeControl(8);
        effCase.gotoAndPlay(kBreakLabels[layoutOf(pattern()) % 4]);
    });
    addFrameScript(13, [this] { stop(); });
    gotoAndStop(1);
}
