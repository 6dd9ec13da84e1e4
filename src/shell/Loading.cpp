/*
 * Keeps the overlay and its mascot looping through frame scripts, and lets a press play the
 * mascot's hit.
 */
#include "shell/Loading.h"

Loading::Loading(std::function<void()> hitSound) {
    name = "loading";
    gotoAndStop("OFF");
    mascot.gotoAndStop(1);
    addFrameScript(2, [this] {
        // Frame 2 comes round on each loop, so only a mascot still parked on frame 1 is started.
        if (mascot.currentFrame() == 1) mascot.gotoAndPlay("RUNNING");
    });
    addFrameScript(31, [this] { gotoAndPlay(2); });
    mascot.addFrameScript(16, [this] { mascot.gotoAndPlay("RUNNING"); });
    mascot.addFrameScript(17, std::move(hitSound));
    mascot.addFrameScript(31, [this] { mascot.gotoAndPlay("RUNNING"); });
    // Touching the overlay anywhere hits the mascot.
    onPress = [this](const eng::PointerEvent&) { mascot.gotoAndPlay("HIT"); };
}
