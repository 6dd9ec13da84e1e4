#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lobby/Lobby.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "minigames/MiniGames.h"
#include "support/GameApp.h"

// A sports game on the real app: entered as the lobby enters it, through the transition
// and the guide, with presses through the real keys and buttons.
struct MiniFixture {
    GameApp app;
    View_Ingame_Controller& root = app.ingame();

    MiniGame_Base& game(int n) { return *root.miniGames->minigame(n); }
    // Entry from the lobby, as the player pays for it, up to the guide dialog.
    MiniGame_Base& enter(int n) {
        if (app.shell().nmView() != "Lobby") {
            EXPECT_TRUE(app.toLobby());
        }
        Lobby& lobby = *root.popupLobby;
        lobby.numSelectCrt = n == 1 ? 3 : n == 2 ? 6 : 10;
        lobby.viewSetting();
        lobby.clickOkMini();
        for (int i = 0; i < 60 && !root.popupConfirm().blnUse; ++i) app.tick();
        EXPECT_TRUE(root.popupConfirm().blnUse) << "no guide";
        return game(n);
    }
    // The guide's OK (the back key acts as OK on an alert).
    void okGuide() { app.shell().backKey(); }
    // Entry and OK: game 1 plays at once, games 2 and 3 wait for the countdown.
    MiniGame_Base& start(int n) {
        MiniGame_Base& g = enter(n);
        okGuide();
        return g;
    }
    // Games 2 and 3: up to "GO" and the first tick after it.
    void toGo() {
        for (int i = 0; i < 200 && root.miniGames->effTxtRSG->blnUse; ++i) app.tick();
    }
    void key(eng::Key k) {
        app.stage().keyDown(k);
        app.stage().keyUp(k);
    }
    // A press in the middle of something on the screen.
    void pressAt(const eng::DisplayObject& o) {
        const eng::Rect r = o.screenBounds();
        app.stage().mouseDown((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
        app.stage().mouseUp((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }
    // Ticks until the result has been handed on (or the limit).
    void toResult(int limit = 3000) {
        for (int i = 0; i < limit && currentPhase() != MiniGame_Base::Phase::Result; ++i)
            app.tick();
    }
    MiniGame_Base::Phase currentPhase() {
        MiniGame_Base* g = root.miniGames->currentMinigame();
        return g ? g->phase() : MiniGame_Base::Phase::None;
    }
    const ScoreBox_Mini& box() { return *root.miniGames->art.scoreBox_Mini; }
    std::string row(int i) {
        const auto& r = box().mc;
        return (i == 0 ? r.txtDesc0 : i == 1 ? r.txtDesc1 : r.txtDesc2).text();
    }
    bool played(std::string_view sound) {
        for (const auto& s : app.sounds().played())
            if (s == sound) return true;
        return false;
    }
};
