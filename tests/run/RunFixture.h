#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Crt_Base.h"
#include "characters/Info_Crt.h"
#include "characters/Mc_Wall.h"
#include "run/Popup_Continue.h"
#include "support/GameApp.h"

// A root on the real app, with helpers to keep walls away, make the runner fall and
// press buttons where they are on the screen.
struct RunFixture {
    // The rewarded video starts as the cover hands over to the lobby; a root test that
    // holds the start-up starts it itself.
    RunFixture() { app.shell().infoVungle().init(); }
    Crt_Base& startRun(int slot) {
        root.devRun(slot);
        holdWallsBack();
        return root.infoCrt->runner(slot);
    }
    void holdWallsBack() {
        for (int i = 0; i < 2; ++i) root.wallList[i]->z = float(kFar + i * 10000);
    }
    // Ticks of a root that no wall reaches.
    void tickClear(int n) {
        for (int i = 0; i < n; ++i) {
            holdWallsBack();
            app.tick();
        }
    }
    // A wall hit that kills, then the fall until the root has ended.
    void fall() {
        root.run.HP = 1;
        root.crtCase.Crt->attackedControl(*root.wallList[0]);
        for (int i = 0; i < 400 && root.btnPause.visible; ++i) app.tick();
    }
    // Falls and waits until the continue popup counts.
    void fallToPopup() {
        fall();
        for (int i = 0; i < 30 && popup.state() != Popup_Continue::State::Counting; ++i) app.tick();
    }
    // A press in the middle of what is shown on the screen.
    void press(const eng::DisplayObject& o) {
        const eng::Rect r = o.screenBounds();
        pressAt((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }
    void pressAt(float x, float y) {
        app.stage().mouseDown(x, y);
        app.stage().mouseUp(x, y);
    }
    void touchAt(float x, float y, int id = 1) {
        app.stage().touchBegin(id, x, y);
        app.stage().touchEnd(id, x, y);
    }
    void fakeVideo(const std::vector<std::string>& outcome) {
        std::string error;
        ASSERT_TRUE(app.shell().context().fakes.apply("video", outcome, error)) << error;
        app.tick();  // the fake reports that a video is playable
    }
    int played(std::string_view sound) {
        const auto& p = app.sounds().played();
        return int(std::count(p.begin(), p.end(), sound));
    }
    static constexpr int kFar = 30000;

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Popup_Continue& popup = *root.popupContinue;
    Info_UserData& user = app.shell().infoUserData();
};
