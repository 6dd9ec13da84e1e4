// The comfort options on the real app: no shake at all when it is off, flashes kept under
// their limit when they are reduced, and wall palettes that a simulated colour-vision
// deficiency still tells apart from the gaps on every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "characters/Crt_Base.h"
#include "characters/Mc_Wall.h"
#include "core/ComfortOptions.h"
#include "core/Settings.h"
#include "run/Info_Stage.h"
#include "run/Popup_Comfort.h"
#include "run/Popup_Continue.h"
#include "run/Popup_Setting.h"
#include "run/RunEffects.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"
#include "support/TempDir.h"

namespace {

using Palette = ComfortOptions::WallPalette;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A whole app with its own settings, and a run's way of pressing what is drawn.
struct ComfortApp {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    explicit ComfortApp(Pairs settings = {}, int slot = 1)
        : app([&] {
              GameApp::Options o;
              o.seed = 11;
              o.devRunSlot = slot;  // a run at once, the cover gone
              o.settings = std::move(settings);
              return o;
          }()) {
        app.shell().infoVungle().init();
        for (int i = 0; i < 60 && !root.btnPause.visible; ++i) app.tick();
    }
    void press(const eng::DisplayObject& o) {
        const eng::Rect r = o.screenBounds();
        app.stage().mouseDown((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
        app.stage().mouseUp((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
};

// ---- the settings file ----

TEST(ComfortOptionsFile, StoresItsKeysAndKeepsEveryOtherLineOfThePlayersFile) {
    struct Case {
        const char* name;
        std::string before;  // the player's file; empty for none
        ComfortOptions options;
    };
    ComfortOptions quiet;
    quiet.shake = false;
    quiet.reduceFlashes = true;
    quiet.walls = Palette::Tritanopia;
    ComfortOptions contrast;
    contrast.walls = Palette::HighContrast;
    const Case kCases[] = {
        {"no file yet", "", quiet},
        {"other keys", "# mine\nfont = Noto Sans\nfps = 30\n", quiet},
        {"keys given before", "fps = 30\n  comfort.shake = 1\ncomfort.walls=2\nfont = X\n",
         contrast},
        {"a key twice", "comfort.walls = 1\ncomfort.walls = 3\n", quiet},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "settings.ini").string();
        if (!c.before.empty()) std::ofstream(path) << c.before;
        std::string error;
        ASSERT_TRUE(c.options.storeFile(path, error)) << error;
        Settings read;
        ASSERT_TRUE(read.loadFile(path, true, error)) << error;
        EXPECT_EQ(ComfortOptions::fromSettings(read), c.options);
        std::istringstream before(c.before);
        const std::string after = readAll(path);
        for (std::string line; std::getline(before, line);)
            if (line.find("comfort.") == std::string::npos) {
                EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
            }
        for (const char* key : {"comfort.shake", "comfort.reduce_flashes", "comfort.walls"}) {
            const size_t at = after.find(key);
            EXPECT_NE(at, std::string::npos) << key;
            EXPECT_EQ(after.find(key, at + 1), std::string::npos) << key << " once";
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    }
}

TEST(ComfortOptionsFile, AFileThatCannotBeWrittenIsAReasonAndStaysAsItWas) {
    TempDir dir;
    // A folder where the file should be: nothing can replace it.
    const std::filesystem::path path = dir / "settings.ini";
    std::filesystem::create_directory(path);
    std::ofstream(path / "kept") << "kept";
    ComfortOptions o;
    o.shake = false;
    std::string error;
    EXPECT_FALSE(o.storeFile(path.string(), error));
    EXPECT_NE(error.find("settings.ini"), std::string::npos) << error;
    EXPECT_EQ(readAll(path / "kept"), "kept");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
}

TEST(ComfortOptionsFile, ValuesOutsideTheirRangesAreRefusedByName) {
    const char* kBad[] = {"comfort.shake = 2", "comfort.reduce_flashes = yes", "comfort.walls = 5",
                          "comfort.walls = -1"};
    for (const char* line : kBad) {
        SCOPED_TRACE(line);
        TempDir dir;
        const std::string path = (dir / "settings.ini").string();
        std::ofstream(path) << line << "\n";
        Settings s;
        std::string error;
        EXPECT_FALSE(s.loadFile(path, true, error));
        EXPECT_NE(error.find(std::string(line).substr(0, std::string(line).find(' '))),
                  std::string::npos)
            << error;
    }
}

TEST(ComfortOptionsFile, TheShippedDefaultsLeaveTheGameAsItIs) {
    Settings shipped;
    std::string error;
    ASSERT_TRUE(shipped.loadFile(std::string(ZV_SOURCE_DIR) + "/assets/settings.ini", true, error))
        << error;
    EXPECT_EQ(ComfortOptions::fromSettings(shipped), ComfortOptions{});
    EXPECT_EQ(ComfortOptions::fromSettings(Settings{}), ComfortOptions{});
}

// ---- screen shake ----

// A run whose hits break walls, then a fall, a paid continue and more breaks: how far the
// in-game layer moved, and how often the shake ran.
struct ShakeWatch {
    float widest = 0;
    int shakingTicks = 0, breaks = 0;
    bool continued = false;
};

ShakeWatch runWithBreaksAndAContinue(ComfortApp& f) {
    ShakeWatch w;
    View_Ingame_Controller& root = f.root;
    Popup_Continue& popup = *root.popupContinue;
    popup.storeContinuePayment = [](long long, std::function<void(bool)> done) { done(true); };
    auto tick = [&] {
        std::array<bool, 2> breaking{};
        for (size_t i = 0; i < 2; ++i) breaking[i] = root.wallList[i]->currentLabel() == "BREAK";
        f.app.tick();
        for (size_t i = 0; i < 2; ++i)
            w.breaks += !breaking[i] && root.wallList[i]->currentLabel() == "BREAK";
        w.widest = std::max(w.widest, std::fabs(root.y));
        w.shakingTicks += root.run.blnBgShake;
    };
    auto hitsBreakWalls = [&](int ticks) {
        for (int t = 0; t < ticks; ++t) {
            root.run.HP = std::max(root.run.HP, 2);
            tick();
        }
    };
    hitsBreakWalls(1200);
    root.run.HP = 1;
    root.crtCase.Crt->attackedControl(*root.wallList[0]);
    for (int t = 0; t < 600 && popup.state() != Popup_Continue::State::Counting; ++t) tick();
    f.press(popup.btnContinue);
    for (int t = 0; t < 120 && popup.blnUse; ++t) tick();
    w.continued = !popup.blnUse && root.run.HP == 1;
    hitsBreakWalls(600);
    return w;
}

TEST(ComfortShake, WithShakeOffNothingMovesTheScreenThroughBreaksAndAContinue) {
    struct Case {
        const char* shake;
        bool moves;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(std::string("comfort.shake = ") + c.shake);
        // The shield runner: its hits break walls.
        ComfortApp f(ComfortApp::Pairs{{"comfort.shake", c.shake}}, 2);
        const ShakeWatch w = runWithBreaksAndAContinue(f);
        EXPECT_GE(w.breaks, 3);
        EXPECT_TRUE(w.continued);
        // The shake still runs its course, so nothing else of the run changes.
        EXPECT_GT(w.shakingTicks, 0);
        if (c.moves) {
            EXPECT_GT(w.widest, 1.0f);
        } else {
            EXPECT_EQ(w.widest, 0.0f);
        }
    }
}

TEST(ComfortShake, SwitchedOffDuringAShakeTheScreenStandsStillAtOnce) {
    ComfortApp f;
    f.root.bgShakeControl(24);
    f.app.tick(3);
    ASSERT_NE(f.root.y, 0.0f);
    ComfortOptions o = f.root.comfort();
    o.shake = false;
    f.root.setComfort(o);
    for (int t = 0; t < 60; ++t) {
        EXPECT_EQ(f.root.y, 0.0f) << "tick " << t;
        f.app.tick();
    }
}

// ---- flashes ----

// Relative luminance, 0 (black) to 1 (white), of every pixel.
void luminances(const eng::Image& image, std::vector<float>& out) {
    static const std::array<float, 256> lin = [] {
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double x = v / 255.0;
            t[size_t(v)] = float(x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    out.resize(image.rgba.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        out[i] = 0.2126f * lin[p[0]] + 0.7152f * lin[p[1]] + 0.0722f * lin[p[2]];
    }
}

// A flash is what it adds to the screen: the same seeded run drawn twice, once with its
// flashes and once with none, frame by frame. A pixel it raises by a tenth of the
// luminance range is lit, as the flash meter counts a jump.
struct FlashFrame {
    double litShare = 0;  // of the screen
    double meanRise = 0;  // the screen's mean luminance added
};

class FlashCompare {
  public:
    FlashCompare(const eng::DisplayObject& withFlashes, const eng::DisplayObject& without)
        : with_(withFlashes), without_(without) {}
    FlashFrame frame() {
        a_.draw(with_);
        b_.draw(without_);
        luminances(a_.image(), la_);
        luminances(b_.image(), lb_);
        size_t lit = 0;
        double rise = 0;
        for (size_t i = 0; i < la_.size(); ++i) {
            const float d = la_[i] - lb_[i];
            if (d > 0) rise += d;
            lit += d >= 0.1f;
        }
        return {double(lit) / double(la_.size()), rise / double(la_.size())};
    }

  private:
    const eng::DisplayObject &with_, &without_;
    DrawnScreen a_{0.25f}, b_{0.25f};
    std::vector<float> la_, lb_;
};

void noFlashes(View_Ingame_Controller& root) {
    root.effects->effRing.strength = 0;
    root.effects->effLight.strength = 0;
    for (const auto& wall : root.wallList) wall->effCase.flashStrength = 0;
}

// Every second: a ring flash, the light burst, and both walls breaking close by.
void flashEverySecond(View_Ingame_Controller& root, int t) {
    root.run.HP = 3;
    if (t % 60 != 1) return;
    root.effRingControl();
    art::EffLight& light = root.effLight();
    light.x = 360;
    light.y = 640;
    root.addChild(light);
    light.gotoAndPlay("ON");
    for (size_t i = 0; i < 2; ++i) {
        root.wallList[i]->z = float(120 + 500 * i);
        root.wallList[i]->gotoAndPlay("BREAK");
    }
}

// At most this share of the screen lit in any frame, and this much added to its mean
// luminance: under the quarter of the screen that makes a flash, and far under.
constexpr double kLitLimit = 0.02, kRiseLimit = 0.01;

TEST(ComfortFlashes, WithFlashesReducedNoFrameLightsTheScreenOverTheLimit) {
    struct Case {
        const char* reduce;
        bool overTheLimit;
    };
    for (const Case& c : {Case{"0", true}, Case{"1", false}}) {
        SCOPED_TRACE(std::string("comfort.reduce_flashes = ") + c.reduce);
        ComfortApp lit(ComfortApp::Pairs{{"comfort.reduce_flashes", c.reduce}}), dark;
        noFlashes(dark.root);
        for (ComfortApp* f : {&lit, &dark}) {
            f->root.setAutopilot(true);
        }
        FlashCompare compare(lit.app.stage(), dark.app.stage());
        FlashFrame worst;
        int worstAt = 0;
        for (int t = 1; t <= 240; ++t) {
            for (ComfortApp* f : {&lit, &dark}) {
                flashEverySecond(f->root, t);
                f->app.tick();
            }
            const FlashFrame fr = compare.frame();
            if (std::getenv("ZV_FLASH_TRACE"))
                std::printf("%s %d %.4f %.4f\n", c.reduce, t, fr.litShare, fr.meanRise);
            if (fr.litShare > worst.litShare) worstAt = t;
            worst.litShare = std::max(worst.litShare, fr.litShare);
            worst.meanRise = std::max(worst.meanRise, fr.meanRise);
        }
        const bool over = worst.litShare > kLitLimit || worst.meanRise > kRiseLimit;
        EXPECT_EQ(over, c.overTheLimit) << worst.litShare * 100 << " % lit at tick " << worstAt
                                        << ", mean rise " << worst.meanRise;
    }
}

// ---- wall palettes and colour vision ----

// Linear RGB through the simulation of a full colour-vision deficiency (Machado,
// Oliveira and Fernandes, 2009, severity 1).
using Matrix3 = std::array<std::array<double, 3>, 3>;
constexpr Matrix3 kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix3 kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix3 kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix3 kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}}};

struct Vision {
    const char* name;
    const Matrix3& m;
};
const Vision kNormalVision{"normal", kNormal}, kProtan{"protanopia", kProtanopia},
    kDeutan{"deuteranopia", kDeuteranopia}, kTritan{"tritanopia", kTritanopia};

double linear(uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

// The mean colour of a set of pixels as the vision sees it, and its relative luminance.
struct Seen {
    std::array<double, 3> sum{};
    size_t n = 0;
    void add(const uint8_t* p, const Matrix3& m) {
        const double rgb[3] = {linear(p[0]), linear(p[1]), linear(p[2])};
        for (size_t r = 0; r < 3; ++r)
            sum[r] += std::clamp(m[r][0] * rgb[0] + m[r][1] * rgb[1] + m[r][2] * rgb[2], 0.0, 1.0);
        ++n;
    }
    double luminance() const {
        return (0.2126 * sum[0] + 0.7152 * sum[1] + 0.0722 * sum[2]) /
               double(std::max<size_t>(n, 1));
    }
};

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast a vision sees between a wall and its gaps as drawn: one wall near the
// runner on the real screen, the pixels of its solid against those of its gaps, above
// the runner and below the head-up display.
double wallContrast(GameApp& app, View_Ingame_Controller& root, const Vision& vision,
                    DrawnScreen& screen) {
    Mc_Wall& wall = *root.wallList[0];
    screen.draw(app.stage());
    const eng::Image& image = screen.image();
    const float k = float(image.width) / 720;
    Seen solid, gaps;
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            const float x = (float(px) + 0.5f) / k, y = (float(py) + 0.5f) / k;
            const float dx = x - 360, dy = y - 640;
            if (y < 200 || y > 600 || dx * dx + dy * dy > 250 * 250) continue;
            const uint8_t* p = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
            if (wall.mc.mcHit.hitTestPoint(x, y))
                solid.add(p, vision.m);
            else if (wall.mc.mcSafe.hitTestPoint(x, y))
                gaps.add(p, vision.m);
        }
    }
    EXPECT_GT(solid.n, 500u);
    EXPECT_GT(gaps.n, 500u);
    if (std::getenv("ZV_CONTRAST_TRACE"))
        std::printf("%s wall %.3f gaps %.3f\n", vision.name, solid.luminance(), gaps.luminance());
    return contrast(solid.luminance(), gaps.luminance());
}

TEST(ComfortWalls, EachPaletteKeepsWallsAndGapsApartForItsVisionOnEveryStage) {
    struct Case {
        Palette palette;
        std::vector<const Vision*> visions;
        double least;  // the mean colours' contrast, 1 (none) to 21 (white on black)
    };
    const Case kCases[] = {
        {Palette::Protanopia, {&kProtan}, 3.0},
        {Palette::Deuteranopia, {&kDeutan}, 3.0},
        {Palette::Tritanopia, {&kTritan}, 3.0},
        {Palette::HighContrast, {&kNormalVision, &kProtan, &kDeutan, &kTritan}, 4.0},
    };
    ComfortApp f;
    View_Ingame_Controller& root = f.root;
    root.wallList[1]->visible = false;
    Mc_Wall& wall = *root.wallList[0];
    DrawnScreen screen(0.5f);
    for (int stage = 1; stage <= 5; ++stage) {
        root.infoStage->stageSetting(stage);
        for (const Case& c : kCases) {
            ComfortOptions o;
            o.walls = c.palette;
            root.setComfort(o);
            wall.visible = true;
            wall.z = 150;
            wall.rotation = 0;
            wall.alpha = 1;
            wall.gotoAndStop("READY");
            wall.mc.gotoAndStop(1);
            for (const Vision* v : c.visions) {
                SCOPED_TRACE("stage " + std::to_string(stage) + ", " +
                             std::string(ComfortOptions::paletteName(c.palette)) + " seen with " +
                             v->name);
                EXPECT_GE(wallContrast(f.app, root, *v, screen), c.least);
            }
        }
    }
    // What the palettes are for: the last stage's own red walls all but vanish into its
    // tunnel for red-blind eyes.
    root.infoStage->stageSetting(5);
    root.setComfort(ComfortOptions{});
    EXPECT_LT(wallContrast(f.app, root, kProtan, screen), 1.5);
}

}  // namespace

// ---- the comfort view ----

// The settings view over the lobby's place, on a data folder that outlives the app.
struct ComfortView {
    explicit ComfortView(const std::string& folder)
        : app([&] {
              GameApp::Options o;
              o.dataDir = folder;
              // As the game starts: the data folder's settings over the shipped ones.
              o.beforeStart = [](GameApp& a) {
                  std::string error;
                  EXPECT_TRUE(a.settings.loadFile(a.dataDir + "/settings.ini", false, error))
                      << error;
              };
              return o;
          }()) {
        app.tick(140);
        app.shell().retireCover();
        app.shell().setNmView("Lobby");
        root.openSetting("Setting");
    }
    void back() {
        app.stage().keyDown(eng::Key::Back);
        app.stage().keyUp(eng::Key::Back);
        app.tick();
    }

    GameApp app;
    View_Ingame_Controller& root = app.ingame();
    Popup_Comfort& view = *root.popupComfort;
};

TEST(ComfortViewTest, OpensFromTheSettingsHeaderAndTheBackKeyReturnsToTheSettings) {
    TempDir dir;
    ComfortView f(dir.path);
    f.app.press(f.root.popupSetting->btnComfort);
    f.app.tick();
    EXPECT_TRUE(f.view.blnUse);
    EXPECT_EQ(f.app.shell().nmView(), "Comfort");
    EXPECT_TRUE(f.app.shell().contains(f.view));
    // A press on the view's panel, off its buttons, does not reach the settings beneath.
    f.app.stage().mouseDown(360, 1150);
    f.app.stage().mouseUp(360, 1150);
    EXPECT_TRUE(f.view.blnUse);
    f.back();
    EXPECT_FALSE(f.view.blnUse);
    EXPECT_FALSE(f.app.shell().contains(f.view));
    EXPECT_EQ(f.app.shell().nmView(), "Setting");
    EXPECT_TRUE(f.root.popupSetting->blnUse) << "the settings view stays";
    f.back();
    EXPECT_EQ(f.app.shell().nmView(), "Lobby");
}

TEST(ComfortViewTest, EachPressTakesEffectAtOnceAndTheNextStartKeepsIt) {
    TempDir dir;
    std::ofstream(dir / "settings.ini") << "# the player's own\nfps = 60\n";
    {
        ComfortView f(dir.path);
        f.root.openComfort();
        f.app.press(f.view.btnShake);
        f.app.press(f.view.btnFlash);
        f.app.press(f.view.btnWalls[size_t(Palette::Deuteranopia)]);
        f.app.tick();
        const ComfortOptions& o = f.root.comfort();
        EXPECT_FALSE(o.shake);
        EXPECT_TRUE(o.reduceFlashes);
        EXPECT_EQ(o.walls, Palette::Deuteranopia);
        EXPECT_EQ(f.view.btnShake.txtValue.text(), "OFF");
        EXPECT_EQ(f.view.btnFlash.txtValue.text(), "REDUCED");
        for (size_t i = 0; i < f.view.btnWalls.size(); ++i)
            EXPECT_EQ(f.view.btnWalls[i].chosen(), i == size_t(Palette::Deuteranopia)) << i;
        EXPECT_FLOAT_EQ(f.root.effects->effRing.strength, ComfortOptions::kReducedFlash);
        EXPECT_EQ(f.root.wallList[0]->effCase.flashStrength, ComfortOptions::kReducedFlash);
    }
    EXPECT_NE(readAll(dir / "settings.ini").find("# the player's own\nfps = 60\n"),
              std::string::npos);
    ComfortView again(dir.path);
    EXPECT_EQ(again.root.comfort().walls, Palette::Deuteranopia);
    EXPECT_FALSE(again.root.comfort().shake);
    EXPECT_TRUE(again.root.comfort().reduceFlashes);
}

TEST(ComfortViewTest, AFileThatCannotBeWrittenIsAnAlertAndTheChoiceStillHolds) {
    TempDir dir;
    ComfortView f(dir.path);
    std::filesystem::create_directory(dir / "settings.ini");
    f.root.openComfort();
    f.app.press(f.view.btnWalls[size_t(Palette::HighContrast)]);
    f.app.tick();
    Popup_Confirm& dialog = f.root.popupConfirm();
    ASSERT_TRUE(dialog.blnUse);
    EXPECT_EQ(dialog.kind(), "ALERT");
    EXPECT_NE(dialog.txtDesc.text().find("settings.ini"), std::string::npos)
        << dialog.txtDesc.text();
    EXPECT_EQ(f.root.comfort().walls, Palette::HighContrast);
}
