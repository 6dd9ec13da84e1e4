#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Crt_Base.h"
#include "characters/Mc_Wall.h"
#include "core/Languages.h"
#include "data/DatabaseSupport.h"
#include "engine/Render.h"
#include "engine/TextLayout.h"
#include "lobby/Lobby.h"
#include "minigames/MiniEffects.h"
#include "minigames/MiniGame_Base.h"
#include "minigames/MiniGames.h"
#include "platform/GameServiceLocal.h"
#include "run/Popup_Continue.h"
#include "run/Popup_Setting.h"
#include "run/RunEffects.h"
#include "services/Info_GoogleGame.h"
#include "shell/CoverSet.h"
#include "shell/Popup_Confirm.h"
#include "support/GameApp.h"

namespace {

const eng::Rect kScreen{0, 0, eng::Stage::kWidth, eng::Stage::kHeight};
// Anti-aliased edges and the outline drawn round some texts reach a little further.
constexpr float kSlack = 2;

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack &&
           inner.x1 <= outer.x1 + kSlack && inner.y1 <= outer.y1 + kSlack;
}

eng::Rect intersect(const eng::Rect& a, const eng::Rect& b) {
    return eng::Rect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                     std::min(a.y1, b.y1)};
}

// What a text may be drawn on: the shapes under its anchor among the shapes beside it, in
// the nearest container that has such (a button's face, a panel, a plate; a shade over the
// whole screen is no plate); none, and it is the screen alone.
std::vector<const eng::DisplayObject*> platesOf(const eng::TextField& text, eng::Vec2 anchor) {
    std::vector<const eng::DisplayObject*> plates;
    for (const eng::Container* c = text.parent(); c && plates.empty(); c = c->parent()) {
        for (int i = 0; i < c->numChildren(); ++i) {
            const eng::DisplayObject& o = c->childAt(i);
            if (!o.visible || !dynamic_cast<const eng::Shape*>(&o)) continue;
            const eng::Rect r = intersect(o.screenBounds(), kScreen);
            if (!r.isEmpty() && !inside(kScreen, r) && o.hitTestPoint(anchor.x, anchor.y))
                plates.push_back(&o);
        }
    }
    return plates;
}

// The text's box lies on the plate's own outline (a rounded corner or a pill's end counts),
// a little anti-aliasing aside.
bool lies(const eng::Rect& box, const eng::DisplayObject& plate) {
    const float x0 = box.x0 + kSlack, x1 = box.x1 - kSlack, y0 = box.y0 + kSlack,
                y1 = box.y1 - kSlack;
    return plate.hitTestPoint(x0, y0) && plate.hitTestPoint(x1, y0) && plate.hitTestPoint(x0, y1) &&
           plate.hitTestPoint(x1, y1);
}

std::string printable(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch == '\r') ch = '|';
    return out;
}

std::string boxText(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f .. %.0f, %.0f]", r.x0, r.y0, r.x1, r.y1);
    return buf;
}

// Draws nothing: takes every text a frame draws, where its glyphs lie as the real font lays
// them out, and what it lies on.
class TextCheckCanvas : public eng::Canvas {
  public:
    explicit TextCheckCanvas(eng::GlyphSource& glyphs) : glyphs_(glyphs) {}
    void clear(eng::Color) override {}
    void fillPath(const eng::Shape::Path&, const eng::Matrix&, float) override {}
    void drawImage(const eng::Image&, const eng::Matrix&, float) override {}
    void drawText(const eng::TextField& text, const eng::Matrix& m, float alpha) override {
        // A text fading in or out is on its way to where it rests.
        if (alpha * text.color.a / 255.0f < 0.5f) return;
        const eng::TextExtent extent = eng::measureText(text, m, 1.0, glyphs_);
        const eng::Vec2 anchor = m.apply(0, text.size * text.lineHeight / 2);
        faults_ += checked(text, extent, platesOf(text, anchor));
    }
    // The faults of one screen, each on its own line; empty when there are none.
    std::string check(const eng::DisplayObject& screen) {
        faults_.clear();
        eng::renderTree(screen, *this);
        return faults_;
    }

  private:
    // A text lies whole on one of its plates, and on the screen.
    static std::string checked(const eng::TextField& text, const eng::TextExtent& extent,
                               const std::vector<const eng::DisplayObject*>& plates) {
        std::string faults;
        if (extent.missing > 0)
            faults += "  \"" + printable(text.shown()) + "\": " + std::to_string(extent.missing) +
                      " characters the font does not have\n";
        if (extent.box.isEmpty()) return faults;
        const std::string where = "  \"" + printable(text.shown()) + "\" at " + boxText(extent.box);
        if (!inside(extent.box, kScreen)) faults += where + " leaves the screen\n";
        if (plates.empty()) return faults;
        for (const eng::DisplayObject* plate : plates)
            if (lies(extent.box, *plate)) return faults;
        return faults + where + " leaves its plate " + boxText(plates.front()->screenBounds()) +
               "\n";
    }
    eng::GlyphSource& glyphs_;
    std::string faults_;
};

// The game played through in one language, every screen and dialog looked at on the way.
class ScreensIn : public testing::TestWithParam<std::string_view> {
  protected:
    void SetUp() override {
        std::string error;
        font_ = eng::openFont(eng::kDefaultFontFamily, error);
        if (!font_) GTEST_SKIP() << "the game's font is missing: " << error;
        canvas_ = std::make_unique<TextCheckCanvas>(*font_);
    }
    std::string_view language() const { return GetParam(); }
    // The player's choice on the Language view; SPANISH is not offered there, so it comes
    // as a stored language would.
    std::string_view tapped() const { return language() == "SPANISH" ? "ENGLISH" : language(); }

    void look(GameApp& app, std::string_view screen) {
        const std::string faults = canvas_->check(app.stage());
        EXPECT_TRUE(faults.empty()) << language() << ", " << screen << ":\n" << faults;
    }
    void select(GameApp& app) {
        app.shell().infoLanguage().SelectLanguage(language());
        app.tick(2);
        ASSERT_EQ(app.shell().infoLanguage().Language, language());
        ASSERT_TRUE(app.shell().infoLanguage().loaded());
    }
    // A press once the lobby's stores are written (the busy overlay is down), and its
    // animation played.
    static void tap(GameApp& app, const eng::DisplayObject& target, int ticks = 12) {
        settle(app);
        app.press(target);
        app.tick(ticks);
    }
    static void holdWallsBack(View_Ingame_Controller& root) {
        for (int i = 0; i < 2; ++i) root.wallList[size_t(i)]->z = float(30000 + i * 10000);
    }
    static void fallToContinue(GameApp& app) {
        View_Ingame_Controller& root = app.ingame();
        root.run.HP = 1;
        root.crtCase.Crt->attackedControl(*root.wallList[0]);
        for (int i = 0; i < 500 && root.popupContinue->state() != Popup_Continue::State::Counting;
             ++i)
            app.tick();
        ASSERT_EQ(root.popupContinue->state(), Popup_Continue::State::Counting);
        app.tick(10);
    }
    static void tickClear(GameApp& app, int n) {
        for (int i = 0; i < n; ++i) {
            holdWallsBack(app.ingame());
            app.tick();
        }
    }

    // A first start: the Language view on the cover, the consent, the sign-in's choice.
    void firstStart(GameApp& app) {
        app.tick(148);
        ASSERT_TRUE(app.languageViewShown());
        look(app, "the first start's Language view");
        ASSERT_TRUE(app.tapLanguage(tapped()));
        app.tick(10);
        bool consent = false, cover = false;
        for (int i = 0; i < 900 && !cover; ++i) {
            Popup_Privacy& privacy = app.ingame().popupPrivacy();
            Popup_Confirm& dialog = app.ingame().popupConfirm();
            if (privacy.blnUse && privacy.enabled()) {
                if (!consent) look(app, "the privacy consent");
                consent = true;
                privacy.btnTermsDw();
                privacy.btnPrivacyDw();
            } else if (dialog.blnUse && dialog.txtTitle.text() == "OOPS!") {
                look(app, "the failed sign-in");
                dialog.btnOkC();
            } else if (!dialog.blnUse && app.shell().cover() &&
                       app.shell().cover()->buttonsEnabled()) {
                app.tick(20);
                look(app, "the cover's sign-in");
                cover = true;
            }
            app.tick();
        }
        EXPECT_TRUE(consent);
        EXPECT_TRUE(cover);
        ASSERT_TRUE(app.toLobby());
        if (language() == "SPANISH") select(app);
    }

    void lobbyAndSettings(GameApp& app) {
        View_Ingame_Controller& root = app.ingame();
        Lobby& lobby = *root.popupLobby;
        for (int slot = 0; slot < kRosterSize; ++slot) {
            lobby.numSelectCrt = slot;
            lobby.viewSetting();
            app.tick(2);
            look(app, "the lobby at slot " + std::to_string(slot));
        }
        app.shell().loadingControl(true);
        app.tick(10);
        look(app, "the busy overlay");
        app.shell().loadingControl(false);
        app.tick(2);
        for (std::string_view view : {"Setting", "Language"}) {
            root.openSetting(view);
            app.tick(30);
            ASSERT_TRUE(root.settingShown());
            look(app, "the settings' " + std::string(view) + " view");
            if (view == "Setting") {
                root.openComfort();
                app.tick(10);
                look(app, "the comfort view");
            }
            for (int i = 0; i < 3 && root.settingShown(); ++i) {
                root.settingBackKey();
                app.tick(30);
            }
        }
        ASSERT_FALSE(root.settingShown());
    }

    void run(GameApp& app) {
        View_Ingame_Controller& root = app.ingame();
        Lobby& lobby = *root.popupLobby;
        lobby.numSelectCrt = 1;
        lobby.viewSetting();
        tap(app, lobby.btnStart, 2);
        for (int i = 0; i < 90 && !root.popupConfirm().blnUse; ++i) app.tick();
        ASSERT_TRUE(root.popupConfirm().blnUse) << app.shell().nmView();
        look(app, "the run's guide dialog");
        app.press(root.popupConfirm().btnOk);
        tickClear(app, 40);
        ASSERT_EQ(app.shell().nmView(), "Ingame");
        look(app, "the run's head-up display and steering guide");
        root.pauseControl("OFF");
        app.tick(20);
        look(app, "the pause");
        root.pauseControl("ON");
        tickClear(app, 20);
        root.effTxtMissionSuccessControl(360);
        tickClear(app, 14);
        look(app, "a mission cleared");
        root.effects->waveTransition();
        tickClear(app, 50);
        look(app, "the wave's change");
        tickClear(app, 120);

        fallToContinue(app);
        look(app, "the continue popup");
        // The video watched to its end continues the run; the next fall ends it.
        ASSERT_TRUE(root.popupContinue->btnAd.visible);
        tap(app, root.popupContinue->btnAd, 60);
        ASSERT_TRUE(app.shell().infoVungle().blnAdOn);
        look(app, "the rewarded video");
        for (int i = 0; i < 1500 && app.shell().infoVungle().blnAdOn; ++i) app.tick();
        tickClear(app, 30);
        ASSERT_EQ(root.run.HP, 1) << "the run goes on";
        root.crtCase.Crt->attackedControl(*root.wallList[0]);
        for (int i = 0; i < 200 && lobby.btnHome.onPress == nullptr; ++i) app.tick();
        ASSERT_NE(lobby.btnHome.onPress, nullptr) << "no result";
        look(app, "the result");
        tap(app, lobby.btnShare, 24);
        look(app, "the share bubble");
        tap(app, lobby.mcBubbleSNS.mc.btnFb, 4);
        ASSERT_EQ(lobby.mcBubbleSNS.currentLabel(), "POPUP_FB");
        look(app, "the post editor");
        tap(app, lobby.mcBubbleSNS.btnClose, 4);
        tap(app, lobby.btnHome, 40);
        ASSERT_EQ(app.shell().nmView(), "Lobby");
    }

    void sportsGame(GameApp& app, int n) {
        const std::string game = "sports game " + std::to_string(n);
        View_Ingame_Controller& root = app.ingame();
        Lobby& lobby = *root.popupLobby;
        lobby.numSelectCrt = n == 1 ? 3 : n == 2 ? 6 : 10;
        lobby.viewSetting();
        app.tick(2);
        tap(app, lobby.btnMini, 10);
        ASSERT_TRUE(root.popupConfirm().blnUse)
            << game << " " << app.shell().nmView() << " " << lobby.currentFrame() << " "
            << lobby.btnMini.currentLabel();
        look(app, game + "'s entry question");
        root.popupConfirm().btnOkC();
        for (int i = 0; i < 90 && !root.popupConfirm().blnUse; ++i) app.tick();
        ASSERT_TRUE(root.popupConfirm().blnUse) << game << ": no guide";
        look(app, game + "'s guide");
        app.shell().backKey();
        // The game's own bot plays it through, as a player would.
        root.setMiniAutopilot(true);
        app.tick(40);
        look(app, game + "'s countdown or play");
        for (int i = 0; i < 200 && root.miniGames->effTxtRSG->blnUse; ++i) app.tick();
        app.tick(30);
        look(app, game + "'s play");
        MiniGame_Base* current = root.miniGames->currentMinigame();
        ASSERT_NE(current, nullptr);
        for (int i = 0; i < 8000 && current->phase() != MiniGame_Base::Phase::Result; ++i)
            app.tick();
        ASSERT_EQ(current->phase(), MiniGame_Base::Phase::Result) << game;
        app.tick(20);
        look(app, game + "'s score");
        for (int i = 0; i < 300 && !lobby.btnHome.onPress; ++i) app.tick();
        ASSERT_TRUE(lobby.btnHome.onPress) << game << ": no result";
        look(app, game + "'s result");
        root.setMiniAutopilot(false);
        tap(app, lobby.btnHome, 2);
        for (int i = 0; i < 300 && app.shell().nmView() != "Lobby"; ++i) app.tick();
        app.tick(30);
        ASSERT_EQ(app.shell().nmView(), "Lobby") << game;
    }

    std::unique_ptr<eng::GlyphSource> font_;
    std::unique_ptr<TextCheckCanvas> canvas_;
};

TEST_P(ScreensIn, EveryTextLiesInItsBoxWithEveryCharacterInTheFont) {
    GameApp::Options options;
    options.wholeStart = true;
    // The sign-in fails, so the cover offers its choice.
    options.beforeStart = [](GameApp& a) {
        std::string error;
        ASSERT_TRUE(a.context->fakes.apply("gameservice", {"signin", "fail"}, error)) << error;
    };
    GameApp app(options);
    firstStart(app);
    lobbyAndSettings(app);
    run(app);
    for (int n = 1; n <= 3; ++n) sportsGame(app, n);
}

// The local game service's own views, over the lobby of a player it has signed in.
TEST_P(ScreensIn, TheGameServiceViewsToo) {
    GameApp app;
    app.shell().SVRCom(false);
    app.tick(30);
    Info_GoogleGame& game = app.shell().infoGame();
    ASSERT_TRUE(game.CheckSignIn());
    for (int i = 0; i < 90 && app.shell().nmView() != "Lobby"; ++i) app.tick();
    select(app);
    for (const char* view : {"leaderboards", "achievements"}) {
        std::string_view(view) == "leaderboards" ? game.ShowLeaderboard() : game.ACHShow();
        app.tick(7);
        ASSERT_EQ(game.openView(), view);
        look(app, view);
        app.stage().keyDown(eng::Key::Back);
    }
}

// A notice document comes from outside: however long its lines, they stay in the dialog.
TEST(DialogText, ALongLineFromOutsideIsDrawnSmallerInsideThePanel) {
    std::string error;
    std::unique_ptr<eng::GlyphSource> font = eng::openFont(eng::kDefaultFontFamily, error);
    if (!font) GTEST_SKIP() << "the game's font is missing: " << error;
    TextCheckCanvas canvas(*font);
    GameApp app;
    const std::string kLong =
        "Maintenance tonight from 02:00 to 06:00 UTC, the servers are down meanwhile\r"
        "서버 점검이 오늘 밤 02:00부터 06:00까지 진행되며 그동안 접속할 수 없습니다";
    app.shell().confirmControl(app.shell(), "ALERT", "A VERY LONG NOTICE TITLE FROM OUTSIDE", kLong,
                               "");
    app.tick(20);
    ASSERT_TRUE(app.ingame().popupConfirm().blnUse);
    const std::string faults = canvas.check(app.stage());
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensIn, testing::ValuesIn(kLanguageNames),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });

}  // namespace
