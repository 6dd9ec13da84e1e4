// The lobby's strip of photos: each runner's photo is its look in the run, and the
// selection ring leaves the selected slot's number in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "characters/Crt_Base.h"
#include "core/Roster.h"
#include "lobby/Lobby.h"
#include "look/Style.h"
#include "support/DrawnScreen.h"
#include "support/GameApp.h"

namespace {

// One drawn path of a figure: its colour, its size and where it starts, in its shape's
// own units.
using PathMark = std::tuple<uint32_t, size_t, int, int>;

void collectPaths(const eng::DisplayObject& o, std::vector<PathMark>& out) {
    if (!o.visible || o.alpha <= 0) return;
    if (auto* shape = dynamic_cast<const eng::Shape*>(&o))
        for (const eng::Shape::Path& p : shape->paths())
            if (p.color.a > 0 && !p.points.empty())
                out.emplace_back(uint32_t(p.color.r) << 24 | uint32_t(p.color.g) << 16 |
                                     uint32_t(p.color.b) << 8 | p.color.a,
                                 p.points.size(), int(p.points[0].x * 10), int(p.points[0].y * 10));
    if (const eng::Container* c = o.asContainer())
        for (int i = 0; i < c->numChildren(); ++i) collectPaths(c->childAt(i), out);
}

std::vector<PathMark> pathsOf(const eng::DisplayObject& o) {
    std::vector<PathMark> out;
    collectPaths(o, out);
    std::sort(out.begin(), out.end());
    return out;
}

// The figure a photo shows: its one visible child that is a runner's art.
const art::CrtArt* figureIn(const art::PhotoArt& photo) {
    for (int i = 0; i < photo.numChildren(); ++i)
        if (auto* f = dynamic_cast<const art::CrtArt*>(&photo.childAt(i)); f && f->visible)
            return f;
    return nullptr;
}

void select(GameApp& app, int slot) {
    Lobby& lobby = *app.ingame().popupLobby;
    lobby.numSelectCrt = slot;
    lobby.ticMove = 30;
    lobby.viewSetting();
    app.tick(40);  // the strip settles on the slot
}

TEST(LobbyStrip, EveryPhotoShowsItsRunnersOwnLookFromTheRun) {
    GameApp app;
    ASSERT_TRUE(app.toLobby());
    View_Ingame_Controller& root = app.ingame();
    std::vector<std::vector<PathMark>> seen;
    for (int slot = 0; slot < kRosterSize; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        select(app, slot);
        ASSERT_TRUE(root.crtCase.Crt);
        const art::PhotoArt& photo = *root.popupLobby->listCase.photos[size_t(slot)];
        const art::CrtArt* figure = figureIn(photo);
        ASSERT_TRUE(figure) << "the photo shows no runner";
        const std::vector<PathMark> run = pathsOf(*root.crtCase.Crt);
        EXPECT_EQ(pathsOf(*figure), run) << "the photo's figure is not drawn as the run draws it";
        for (size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(seen[other], run) << "drawn as slot " << other;
        seen.push_back(run);
    }
}

TEST(LobbyStrip, TheSelectionRingLeavesTheSelectedNumberInSight) {
    constexpr float kScale = 1;
    GameApp app;
    ASSERT_TRUE(app.toLobby());
    View_Ingame_Controller& root = app.ingame();
    art::ListCaseArt& strip = root.popupLobby->listCase;
    eng::Shape& ring = const_cast<eng::Shape&>(strip.focusRing());
    DrawnScreen screen(kScale);
    for (int slot = 0; slot < kRosterSize; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        select(app, slot);
        const eng::TextField& number = strip.photos[size_t(slot)]->numberText();
        EXPECT_GT(strip.photos[size_t(slot)]->alpha, 0.9f);
        screen.draw(app.stage());
        const eng::Image with = screen.image();
        ring.visible = false;
        screen.draw(app.stage());
        ring.visible = true;
        const eng::Rect box = number.screenBounds();
        int covered = 0;
        for (int y = std::max(0, int(box.y0)); y < std::min(with.height, int(box.y1) + 1); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(with.width, int(box.x1) + 1); ++x) {
                const size_t i = (size_t(y) * size_t(with.width) + size_t(x)) * 4;
                for (size_t c = 0; c < 3; ++c)
                    if (std::abs(int(with.rgba[i + c]) - int(screen.image().rgba[i + c])) > 6) {
                        ++covered;
                        break;
                    }
            }
        EXPECT_EQ(covered, 0) << "the ring draws over the number \"" << number.text() << "\"";
    }
}

TEST(LobbyStrip, TheRandomSlotsQuestionMarkHasItsDot) {
    art::PhotoArt photo(0);
    photo.gotoAndStop("TRUE");
    photo.x = 360;
    photo.y = 640;
    photo.scaleX = photo.scaleY = 5;
    eng::Container root;
    root.addChild(photo);
    DrawnScreen screen;
    screen.draw(root);
    const eng::Image& im = screen.image();
    // The mark's own colour, and apart pieces of it found by filling each one.
    auto isMark = [&](int x, int y) {
        const uint8_t* p = &im.rgba[(size_t(y) * size_t(im.width) + size_t(x)) * 4];
        return std::abs(p[0] - art::palette::kAmber.r) < 40 &&
               std::abs(p[1] - art::palette::kAmber.g) < 40 &&
               std::abs(p[2] - art::palette::kAmber.b) < 40;
    };
    std::vector<uint8_t> seen(size_t(im.width) * size_t(im.height), 0);
    std::vector<int> pieces;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            if (seen[size_t(y) * size_t(im.width) + size_t(x)] || !isMark(x, y)) continue;
            int size = 0;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[size_t(y) * size_t(im.width) + size_t(x)] = 1;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++size;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= im.width || ny >= im.height) continue;
                    uint8_t& s = seen[size_t(ny) * size_t(im.width) + size_t(nx)];
                    if (!s && isMark(nx, ny)) {
                        s = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            if (size > 20) pieces.push_back(size);
        }
    ASSERT_EQ(pieces.size(), 2u) << "the \"?\" should be its hook and its dot";
    EXPECT_LT(pieces[1], pieces[0]) << "the dot, below the hook, is the smaller piece";
}

}  // namespace
