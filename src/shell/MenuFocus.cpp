#include "shell/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"
#include "look/Style.h"

namespace {

// Buttons whose middles are this close in height stand in one row.
constexpr float kRowSlack = 24;
// Ticks between two looks for a button while the screen shows none.
constexpr uint64_t kLookAgainTicks = 6;
// The ring stands this far outside the button's box, this thick.
constexpr float kRingGap = 6;
constexpr float kRingWidth = 5;

eng::Vec2 middle(const eng::Rect& r) {
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}

bool boxOf(const eng::Json& box, eng::Rect& out) {
    if (box.type() != eng::Json::Type::Array || box.items().size() != 4) return false;
    const auto& v = box.items();
    out = {float(v[0].number()), float(v[1].number()), float(v[0].number() + v[2].number()),
           float(v[1].number() + v[3].number())};
    return !out.isEmpty() && v[2].number() > 0 && v[3].number() > 0;
}

void addRectContour(eng::Shape& s, eng::Shape::Path& p, const eng::Rect& r) {
    const eng::Vec2 pts[] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    s.addContour(p, pts, 4);
}

}  // namespace

MenuFocus::MenuFocus(eng::Stage& stage, Screen screen) : stage_(stage), screen_(std::move(screen)) {
    ring_.name = "focusRing";
    ring_.mouseEnabled = false;
    touchListener_ = stage_.onTouchBegin.add([this](const eng::TouchEvent&) { release(); });
    mouseListener_ = stage_.onMouseDown.add([this](float, float) { release(); });
}

MenuFocus::~MenuFocus() {
    release();
    stage_.onTouchBegin.remove(touchListener_);
    stage_.onMouseDown.remove(mouseListener_);
}

void MenuFocus::collect(const eng::Json& j, const std::string& path,
                        std::vector<Target>& out) const {
    if (j.type() == eng::Json::Type::Array) {
        for (size_t i = 0; i < j.items().size(); ++i)
            collect(j.items()[i], path + "." + std::to_string(i), out);
        return;
    }
    if (j.type() != eng::Json::Type::Object) return;
    const eng::Json* live = j.find("live");
    const eng::Json* box = j.find("box");
    eng::Rect r;
    if (live && live->type() == eng::Json::Type::Bool && live->boolean() && box && boxOf(*box, r)) {
        const eng::Vec2 m = middle(r);
        // The steering buttons take touches from the stage's listeners, no press.
        if (const eng::DisplayObject* taker = stage_.pressTarget(m.x, m.y))
            out.push_back({path, r, taker});
    }
    for (const auto& [key, value] : j.members())
        collect(value, path.empty() ? key : path + "." + key, out);
}

// In reading order: rows from the top, each from the left.
std::vector<MenuFocus::Target> MenuFocus::targets() {
    std::vector<Target> all;
    if (screen_.arrowsTaken()) return all;
    eng::Json screen = eng::Json::object();
    screen_.dump(screen);
    collect(screen, "", all);
    for (Target& t : all) t.fresh = std::find(seen_.begin(), seen_.end(), t.path) == seen_.end();
    seen_.clear();
    for (const Target& t : all) seen_.push_back(t.path);
    std::stable_sort(all.begin(), all.end(), [](const Target& a, const Target& b) {
        return middle(a.box).y < middle(b.box).y;
    });
    for (size_t row = 0; row < all.size();) {
        size_t end = row + 1;
        while (end < all.size() && middle(all[end].box).y - middle(all[row].box).y <= kRowSlack)
            ++end;
        std::stable_sort(
            all.begin() + long(row), all.begin() + long(end),
            [](const Target& a, const Target& b) { return middle(a.box).x < middle(b.box).x; });
        row = end;
    }
    return all;
}

int MenuFocus::focusedIn(const std::vector<Target>& targets) const {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].path == path_) return int(i);
    return -1;
}

void MenuFocus::land(const std::vector<Target>& all) {
    if (all.empty()) return drop();
    const bool anyFresh =
        std::any_of(all.begin(), all.end(), [](const Target& t) { return t.fresh; });
    const std::string preferred = screen_.defaultButton();
    const Target* first = nullptr;
    for (const Target& t : all) {
        if (anyFresh && !t.fresh) continue;
        if (t.path == preferred) return focusOn(t);
        if (!first) first = &t;
    }
    focusOn(*first);
}

void MenuFocus::show() {
    engage();
    if (!has()) land(targets());
}

void MenuFocus::step(int by) {
    engage();
    const std::vector<Target> all = targets();
    if (all.empty()) return drop();
    const int at = focusedIn(all), n = int(all.size());
    focusOn(all[size_t(at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n)]);
}

void MenuFocus::move(Direction d) {
    engage();
    const std::vector<Target> all = targets();
    const int at = focusedIn(all);
    if (at < 0) return land(all);
    const eng::Vec2 from = middle(all[size_t(at)].box);
    const Target* best = nullptr;
    float bestScore = 0;
    for (const Target& t : all) {
        const eng::Vec2 to = middle(t.box);
        const float dx = to.x - from.x, dy = to.y - from.y;
        const bool across = d == Direction::Left || d == Direction::Right;
        const float ahead = d == Direction::Left    ? -dx
                            : d == Direction::Right ? dx
                            : d == Direction::Up    ? -dy
                                                    : dy;
        const float aside = std::fabs(across ? dy : dx);
        // Only what lies within 45 degrees of the way asked.
        if (ahead < 1 || aside > ahead) continue;
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (best) return focusOn(*best);
    step(d == Direction::Left || d == Direction::Up ? -1 : 1);
}

bool MenuFocus::press() {
    if (path_.empty()) return false;
    const std::vector<Target> all = targets();
    const int at = focusedIn(all);
    if (at < 0) {
        drop();
        return false;
    }
    focusOn(all[size_t(at)]);
    const eng::Vec2 m = centre();
    stage_.pressAt(m.x, m.y);
    return true;
}

void MenuFocus::focusOn(const Target& t) {
    path_ = t.path;
    box_ = t.box;
    taker_ = t.taker;
    ring_.clear();
    eng::Shape::Path& p = ring_.beginPath(art::palette::kAmber);
    const float in = kRingGap, out = kRingGap + kRingWidth;
    addRectContour(ring_, p, {box_.x0 - out, box_.y0 - out, box_.x1 + out, box_.y1 + out});
    addRectContour(ring_, p, {box_.x0 - in, box_.y0 - in, box_.x1 + in, box_.y1 + in});
    stage_.addChild(ring_);  // on top of every screen
}

// Keys that steer a run or a sports game (a player's or a bot's) take no focus.
void MenuFocus::engage() {
    if (screen_.arrowsTaken()) return;
    if (tickListener_ < 0) tickListener_ = stage_.onTick.add([this] { follow(); });
}

void MenuFocus::drop() {
    path_.clear();
    taker_ = nullptr;
    if (ring_.parent()) stage_.removeChild(ring_);
}

void MenuFocus::release() {
    drop();
    stage_.onTick.remove(tickListener_);
}

eng::Vec2 MenuFocus::centre() const {
    return middle(box_);
}

// The ring follows its button as it moves; when the button no longer takes presses (a
// dialog over it, its screen gone) it goes to the screen's default button or first one.
// A screen without buttons (a transition, the busy overlay) is looked at again only a few
// times a second: each look writes the whole state.
void MenuFocus::follow() {
    if (screen_.arrowsTaken()) return drop();
    const eng::Vec2 m = centre();
    if (taker_ && stage_.pressTarget(m.x, m.y) == taker_) return;
    if (!taker_ && stage_.tickCount() < lookAgainAt_) return;
    lookAgainAt_ = stage_.tickCount() + kLookAgainTicks;
    const std::vector<Target> all = targets();
    const int at = focusedIn(all);
    if (at < 0) return land(all);
    focusOn(all[size_t(at)]);
}
