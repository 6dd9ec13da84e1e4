#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/TextField.h"

namespace eng {
namespace {

const Color kRed = Color::rgb(0xff0000);

struct ScreenPoint {
    float x, y;
    bool hit;
};

TEST(HitTestPoint, IsExactThroughRotationScaleAndDepth) {
    VirtualClock clock;
    Stage stage(clock);
    Container tunnel;
    Shape bar;
    stage.addChild(tunnel);
    tunnel.addChild(bar);
    tunnel.x = 460;
    tunnel.y = 840;
    tunnel.rotation = 90;
    tunnel.scaleX = tunnel.scaleY = 2;
    // Depths add up: the bar is seen at the focal length, at half size.
    tunnel.z = float(Projection::kFocal / 2);
    bar.z = float(Projection::kFocal / 2);
    bar.x = 10;
    bar.rect(kRed, 0, 0, 100, 20);

    // By hand: bar point (u, v) is at (460 - 2v, 860 + 2u) on the stage plane, which the
    // projection halves towards (360, 640): (410 - v, 750 + u). So x 390..410, y 750..850.
    const ScreenPoint cases[] = {
        {400, 800, true},  {391, 751, true},  {409, 849, true},
        {389, 800, false}, {411, 800, false}, {400, 749, false},
        {400, 851, false}, {440, 950, false},  // where the bar would be without depth
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(bar.hitTestPoint(p.x, p.y), p.hit);
        EXPECT_EQ(tunnel.hitTestPoint(p.x, p.y), p.hit);
        EXPECT_EQ(stage.hitTestPoint(p.x, p.y), p.hit);
    }
    const Vec2 local = bar.globalToLocal(400, 800);
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
}

TEST(HitTestPoint, NothingAtOrBehindTheEyeIsHit) {
    const double f = Projection::kFocal;
    const struct {
        double z;
        bool hit;
    } cases[] = {{0, true},   {5000, true},    {-f + 1, true},
                 {-f, false}, {-f - 1, false}, {-3 * f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z);
        VirtualClock clock;
        Stage stage(clock);
        Container holder;
        Shape pad;
        stage.addChild(holder);
        holder.addChild(pad);
        holder.x = 360;  // the vanishing point: seen at any depth in front of the eye
        holder.y = 640;
        holder.z = float(c.z);
        pad.rect(kRed, -10, -10, 20, 20);
        pad.onPress = [](const PointerEvent&) {};

        EXPECT_EQ(pad.hitTestPoint(360, 640), c.hit);
        EXPECT_EQ(stage.pressTarget(360, 640), c.hit ? &pad : nullptr);
        EXPECT_EQ(pad.screenBounds().isEmpty(), !c.hit);
    }
}

TEST(HitTestPoint, FollowsTheEvenOddRuleWithinAPathOnly) {
    Shape donut;
    donut.x = 200;
    donut.y = 300;
    donut.ring(kRed, 0, 0, 100, 60);

    Shape frame;
    Shape::Path& p = frame.beginPath(kRed);
    const Vec2 outer[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Vec2 inner[] = {{25, 25}, {75, 25}, {75, 75}, {25, 75}};
    frame.addContour(p, outer, 4);
    frame.addContour(p, inner, 4);

    // Two separate paths that overlap: their overlap is covered, not a hole.
    Shape pair;
    pair.rect(kRed, 500, 0, 100, 100);
    pair.rect(kRed, 550, 50, 100, 100);

    const struct {
        const Shape* shape;
        ScreenPoint p;
    } cases[] = {
        {&donut, {200, 300, false}}, {&donut, {280, 300, true}}, {&donut, {200, 220, true}},
        {&donut, {200, 410, false}}, {&frame, {50, 50, false}},  {&frame, {10, 50, true}},
        {&frame, {50, 90, true}},    {&pair, {575, 75, true}},   {&pair, {520, 20, true}},
        {&pair, {520, 130, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape->hitTestPoint(c.p.x, c.p.y), c.p.hit) << c.p.x << ", " << c.p.y;
}

TEST(HitTestObject, ComparesOnScreenBoxesAfterProjection) {
    const double f = Projection::kFocal;
    Shape near;
    near.x = 600;
    near.y = 600;
    near.rect(kRed, 0, 0, 100, 100);  // 600..700 on screen

    const struct {
        double z;
        bool overlaps;
    } cases[] = {
        {0, false},      // 800..900: beside it
        {f, true},       // halved towards the centre: 580..630 x 620..670
        {3 * f, false},  // 470..495 x 630..655: entirely left of it
        {-f, false},     // behind the eye: no box at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z);
        Shape far;
        far.x = 800;
        far.y = 600;
        far.z = float(c.z);
        far.rect(kRed, 0, 0, 100, 100);
        EXPECT_EQ(near.hitTestObject(far), c.overlaps);
        EXPECT_EQ(far.hitTestObject(near), c.overlaps);
    }

    Shape far;
    far.x = 800;
    far.y = 600;
    far.z = float(f);
    far.rect(kRed, 0, 0, 100, 100);
    const Rect r = far.screenBounds();
    EXPECT_NEAR(r.x0, 580, 1e-3);
    EXPECT_NEAR(r.x1, 630, 1e-3);
    EXPECT_NEAR(r.y0, 620, 1e-3);
    EXPECT_NEAR(r.y1, 670, 1e-3);
}

// Two overlapping buttons: "lower" is a container whose face has no handler of its own,
// "upper" a shape with one, and a caption over both that must not catch presses.
struct Buttons {
    Buttons() {
        lower.name = "lower";
        face.name = "face";
        upper.name = "upper";
        face.rect(kRed, 100, 100, 200, 200);   // 100..300
        upper.rect(kRed, 150, 150, 200, 200);  // 150..350
        lower.addChild(face);
        stage.addChild(lower);
        stage.addChild(upper);
        stage.addChild(caption);
        caption.x = 200;
        caption.y = 180;
        caption.setText("PLAY");
        lower.onPress = [](const PointerEvent&) {};
        upper.onPress = [](const PointerEvent&) {};
    }
    std::string targetAt(float x, float y) {
        DisplayObject* o = stage.pressTarget(x, y);
        return o ? o->name : "none";
    }

    VirtualClock clock;
    Stage stage{clock};
    Container lower;
    Shape face, upper;
    TextField caption{40};
};

TEST(PressTarget, IsTheTopmostHandlerHonouringTheFlags) {
    const struct {
        const char* what;
        std::function<void(Buttons&)> setup;
        float x, y;
        const char* target;
    } cases[] = {
        {"topmost", [](Buttons&) {}, 200, 200, "upper"},
        {"bubbles from the face", [](Buttons&) {}, 120, 120, "lower"},
        {"nothing there", [](Buttons&) {}, 600, 1000, "none"},
        {"re-added on top", [](Buttons& t) { t.stage.addChild(t.lower); }, 200, 200, "lower"},
        {"upper hidden", [](Buttons& t) { t.upper.visible = false; }, 200, 200, "lower"},
        {"upper not enabled", [](Buttons& t) { t.upper.mouseEnabled = false; }, 200, 200, "lower"},
        {"parent hidden", [](Buttons& t) { t.lower.visible = false; }, 120, 120, "none"},
        {"children off", [](Buttons& t) { t.stage.mouseChildren = false; }, 200, 200, "none"},
        {"face has its own",
         [](Buttons& t) {
             t.stage.addChild(t.lower);
             t.face.onPress = [](const PointerEvent&) {};
         },
         200, 200, "face"},
        {"a hit without a handler blocks what is below",
         [](Buttons& t) {
             t.stage.addChild(t.lower);
             t.lower.onPress = nullptr;
         },
         200, 200, "none"},
    };
    for (const auto& c : cases) {
        Buttons t;
        c.setup(t);
        EXPECT_EQ(t.targetAt(c.x, c.y), c.target) << c.what;
    }
}

TEST(PressTarget, TouchesAndClicksReachTheHandler) {
    Buttons t;
    std::vector<std::string> got;
    auto record = [&](const char* who) {
        return [&got, who](const PointerEvent& e) {
            got.push_back(std::string(who) + " " + std::to_string(e.id) + " " +
                          std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
        };
    };
    t.upper.onPress = [&](const PointerEvent& e) {
        record("upper")(e);
        t.upper.onPress = nullptr;  // a one-shot button drops its handler while it runs
    };
    t.lower.onPress = record("lower");
    int touchListeners = 0;
    t.stage.onTouchBegin.add([&](const TouchEvent&) { ++touchListeners; });

    t.stage.touchBegin(3, 200, 210);
    t.stage.mouseDown(200, 220);  // upper still covers this, now without a handler
    t.stage.mouseDown(120, 130);

    EXPECT_EQ(got, (std::vector<std::string>{"upper 3 200,210", "lower 0 120,130"}));
    EXPECT_EQ(touchListeners, 1);
}

// A container made a button by switching off its children takes the presses that land on
// them, as in the phone runtime.
TEST(PressTarget, ContainerWithoutMouseChildrenTakesPressesOnItsChildren) {
    Buttons t;
    t.stage.addChild(t.lower);
    t.lower.mouseChildren = false;
    t.face.onPress = [](const PointerEvent&) {};
    EXPECT_EQ(t.targetAt(200, 200), "lower");
    EXPECT_EQ(t.targetAt(120, 120), "lower");
    EXPECT_EQ(t.targetAt(330, 330), "upper");
}

}  // namespace
}  // namespace eng
