// Herd limits, growth, and the two stories where one species never grows.
#include <gtest/gtest.h>

#include "Classes/model/Camp.h"
#include "tests/model/StoryFixture.h"

namespace {

using Veyrun::Camp;

// One updateHerd call and its outcome. `start` enters the camp only when `exists` is true; without
// a herd it shows up only in the failure message.
struct HerdCase {
    bool exists;
    int start, change, expected;  // expected -1: still no entry
};

TEST(CampTest, UpdateHerdLimitsExistingHerdsOnly) {
    // An existing herd is held within 0 to 20: 18 + 5 = 23 gives 20, and 18 - 30 gives 0. The
    // limit applies even to a change of 0, so 25 drops to 20. With no entry, only a positive
    // change creates one, and it is not cut: 25 stays 25.
    const HerdCase cases[] = {
        {true, 18, 5, 20},  {true, 18, -30, 0}, {true, 25, 0, 20},  {true, 0, 3, 3},
        {false, 0, 25, 25}, {false, 0, 0, -1},  {false, 0, -3, -1}, {false, 0, 1, 1},
    };
    for (const auto& c : cases) {
        Camp camp("c", 0, 0);
        if (c.exists) {
            camp.setHerd("deer", c.start);
        }
        camp.updateHerd("deer", c.change);
        EXPECT_EQ(camp.getNumAnimals("deer"), c.expected)
            << (c.exists ? "herd " : "no herd ") << c.start << " by " << c.change;
    }
}

TEST(CampTest, RemoveHerdCreatesAnEmptyEntryAndBlocksToggle) {
    Camp camp("c", 1.5f, 2.5f);
    EXPECT_EQ(camp.getNumAnimals("deer"), -1);
    // An entry of 0 differs from a missing one (-1): removal leaves the 0 behind even where no
    // herd was set.
    camp.removeHerd("deer");
    EXPECT_EQ(camp.getNumAnimals("deer"), 0);
    EXPECT_TRUE(camp.canRain());
    EXPECT_TRUE(camp.canSnow());
    EXPECT_FALSE(camp.isBlocked());
    camp.block("river");
    EXPECT_TRUE(camp.isBlocked());
    EXPECT_EQ(camp.getBlock(), "river");
    camp.unblock();
    EXPECT_FALSE(camp.isBlocked());
    EXPECT_FLOAT_EQ(camp.getX(), 1.5f);
}

// Growth depends on the story id set in the world, so these tests need the story fixture as well
// as a Camp.
class CampGrowthTest : public test::StoryFixture {};

TEST_F(CampGrowthTest, GrowthBoundsAndEmptyHerds) {
    Camp camp("c", 0, 0);
    camp.setHerd("a", 20);
    camp.setHerd("b", 0);
    // 21 is the first size that no longer grows, while 20 still does and may reach 24, past the 20
    // that updateHerd enforces.
    camp.setHerd("c", 21);
    camp.increaseHerdsAfterMigration();
    EXPECT_GE(camp.getNumAnimals("a"), 21);
    EXPECT_LE(camp.getNumAnimals("a"), 24);
    EXPECT_EQ(camp.getNumAnimals("b"), 0);
    EXPECT_EQ(camp.getNumAnimals("c"), 21);
    Camp moved("m", 0, 0);
    moved.setHerd("a", 20);
    moved.increaseHerdsAfterMove();
    EXPECT_GE(moved.getNumAnimals("a"), 20);
    EXPECT_LE(moved.getNumAnimals("a"), 21);
}

struct ExclusionCase {
    const char* story;
    const char* animal;
    bool grows;
};

TEST_F(CampGrowthTest, RareSpeciesNeverGrowInTheirStories) {
    const ExclusionCase cases[] = {
        {"antecessor1", "turtle", false},       {"antecessor1", "woollyRhino", true},
        {"neanderthal2", "woollyRhino", false}, {"neanderthal2", "turtle", true},
        {"antecessor2", "turtle", true},
    };
    for (const auto& c : cases) {
        world().setId(c.story);
        Camp camp("c", 0, 0);
        camp.setHerd(c.animal, 3);
        // After a move a herd may gain nothing, so the rounds mix both kinds of growth and the
        // check asks only for more than 3, not an exact size.
        for (int i = 0; i < 3; ++i) {
            camp.increaseHerdsAfterMigration();
            camp.increaseHerdsAfterMove();
        }
        EXPECT_EQ(camp.getNumAnimals(c.animal) > 3, c.grows) << c.animal << " in " << c.story;
    }
}

}  // namespace
