/*
 * Registers two small art classes and creates them through the registry by name. An unknown name
 * or a cast to the wrong type gives null rather than an error, and each create call returns an
 * object of its own, named after its entry.
 */
#include <gtest/gtest.h>

#include "engine/ArtRegistry.h"
#include "engine/Clip.h"
#include "engine/Shape.h"

namespace eng {
namespace {

class TestDisc : public Shape {
  public:
    TestDisc() { circle(Color{}, 0, 0, 10); }
};

class TestBlink : public Clip {
  public:
    TestBlink() : Clip(4) {}
};

// These objects enter the classes as they are constructed, before main runs. Nothing refers to
// them again, yet without them create would find neither name.
const ArtClass<TestDisc> registerDisc("TestDisc_1");
const ArtClass<TestBlink> registerBlink("TestBlink_1");

TEST(ArtRegistry, CreatesArtByItsClassName) {
    ASSERT_TRUE(ArtRegistry::has("TestDisc_1"));
    auto disc = ArtRegistry::create("TestDisc_1");
    ASSERT_NE(disc, nullptr);
    EXPECT_NE(dynamic_cast<TestDisc*>(disc.get()), nullptr);
    EXPECT_EQ(disc->name, "TestDisc_1");
    // Each call makes a fresh object: what was done to one is not seen in the next.
    disc->x = 50;
    disc->name = "moved";
    const auto second = ArtRegistry::create("TestDisc_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 0);
    EXPECT_EQ(second->name, "TestDisc_1");

    EXPECT_FALSE(ArtRegistry::has("TestDisc_2"));
    EXPECT_EQ(ArtRegistry::create("TestDisc_2"), nullptr);
    EXPECT_EQ(ArtRegistry::create(""), nullptr);
}

TEST(ArtRegistry, CreateAsCastsOrGivesNull) {
    auto blink = ArtRegistry::createAs<Clip>("TestBlink_1");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->totalFrames(), 4);
    EXPECT_NE(ArtRegistry::createAs<Shape>("TestDisc_1"), nullptr);
    EXPECT_EQ(ArtRegistry::createAs<Clip>("TestDisc_1"), nullptr);  // a shape, not a clip
    EXPECT_EQ(ArtRegistry::createAs<Clip>("NoSuchArt"), nullptr);
}

}  // namespace
}  // namespace eng
