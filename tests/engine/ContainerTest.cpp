/*
 * Checks how a Container keeps its children: their order from bottom to top, the one parent each
 * has, and the links that are cut when either side is destroyed. The fixture fills a box with a, b
 * and c and leaves d outside. order() joins the names into a string, so a whole list is compared
 * at once. The tests without the fixture cover a nested container's destruction and lookup through
 * a stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/DisplayObject.h"
#include "engine/Shape.h"
#include "engine/Stage.h"

namespace eng {
namespace {

// Children by name, bottom to top: "abc".
std::string order(const Container& c) {
    std::string s;
    for (int i = 0; i < c.numChildren(); ++i) s += c.childAt(i).name;
    return s;
}

class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a.name = "a";
        b.name = "b";
        c.name = "c";
        d.name = "d";
        box.addChild(a);
        box.addChild(b);
        box.addChild(c);
    }
    Container box;
    // Declared after box, so these are destroyed first and leave a box that still exists.
    Shape a, b, c, d;
};

TEST_F(ContainerTest, AddingPutsOnTopAndReaddingMovesToTheTop) {
    EXPECT_EQ(order(box), "abc");
    box.addChild(a);
    EXPECT_EQ(order(box), "bca");
    box.addChild(a);
    EXPECT_EQ(order(box), "bca");
    EXPECT_EQ(box.childIndex(a), 2);
    EXPECT_EQ(box.childIndex(d), -1);
}

TEST_F(ContainerTest, AddChildAtInsertsAtTheIndexClampedToTheList) {
    const struct {
        Shape* child;
        int index;
        const char* expected;
    } cases[] = {
        {&d, 0, "dabc"},  {&d, 1, "adbc"}, {&d, 3, "abcd"}, {&d, 99, "abcd"},
        {&d, -5, "dabc"}, {&a, 2, "bca"},  {&c, 0, "cab"},
    };
    for (const auto& k : cases) {
        // Back to "abc" for each case; this also takes out the d that an earlier case added.
        box.removeChildren();
        for (Shape* s : {&a, &b, &c}) box.addChild(*s);
        // The index counts in the list without the moved child: a at 2 goes into "bc" and gives
        // "bca", not "bac". For d, -5 becomes 0 and 99 becomes 3, the end.
        box.addChildAt(*k.child, k.index);
        EXPECT_EQ(order(box), k.expected) << k.child->name << " at " << k.index;
        EXPECT_EQ(k.child->parent(), &box);
    }
}

TEST_F(ContainerTest, AddingToAnotherContainerMovesTheChild) {
    Container other;
    // b is still in box here, so addChild itself has to take it out of its old parent.
    other.addChild(b);
    EXPECT_EQ(order(box), "ac");
    EXPECT_EQ(b.parent(), &other);
    EXPECT_FALSE(box.contains(b));
    EXPECT_TRUE(other.contains(b));
}

TEST_F(ContainerTest, RemovingKeepsTheObjectAliveAndReusable) {
    b.x = 42;
    box.removeChild(b);
    EXPECT_EQ(order(box), "ac");
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(b.x, 42);

    Container other;
    other.addChild(d);
    box.removeChild(d);  // not its child: nothing happens
    EXPECT_EQ(d.parent(), &other);
    EXPECT_EQ(order(box), "ac");

    box.addChild(b);
    EXPECT_EQ(order(box), "acb");
    box.removeChildren();
    EXPECT_EQ(box.numChildren(), 0);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(ContainerTest, DestroyingAChildRemovesItFromItsParent) {
    {
        Shape temporary;
        temporary.name = "t";
        box.addChildAt(temporary, 1);
        EXPECT_EQ(order(box), "atbc");
    }
    EXPECT_EQ(order(box), "abc");
}

TEST(ContainerLifetime, DestroyingAContainerLeavesItsChildrenParentless) {
    Shape s;
    Container outer;
    {
        // Held by pointer so that it dies at the closing brace while its parent and its child both
        // live on; both must drop their link to it.
        auto inner = std::make_unique<Container>();
        outer.addChild(*inner);
        inner->addChild(s);
    }
    EXPECT_EQ(s.parent(), nullptr);
    EXPECT_EQ(outer.numChildren(), 0);
    outer.addChild(s);
    EXPECT_EQ(s.parent(), &outer);
}

TEST(ContainerLookup, FindsChildrenByNameAndTheStageFromAnyDepth) {
    VirtualClock clock;
    Stage stage(clock);
    Container layer;
    Shape s;
    layer.name = "layer";
    s.name = "s";
    stage.addChild(layer);
    layer.addChild(s);

    EXPECT_EQ(stage.childByName("layer"), &layer);
    EXPECT_EQ(stage.childByName("s"), nullptr);  // only direct children
    EXPECT_EQ(s.stage(), &stage);
    // Only layer is detached. s is still below it, but the way up no longer ends in a stage.
    stage.removeChild(layer);
    EXPECT_EQ(s.stage(), nullptr);
}

}  // namespace
}  // namespace eng
