// The tribe's rules: the food and count rules, every check and action with its statistics and
// callbacks, ids that do not exist, migration and the goal chain.
#include <gtest/gtest.h>

#include "Classes/model/RequirementResource.h"
#include "engine/core/Log.h"
#include "tests/model/StoryFixture.h"

namespace {

using test::StoryFixture;

// Every test starts from a freshly loaded base story: 10 food under a limit of 12, 3 wood, 2
// spears, no prey, and the group in c1 with 5 deer. The expected numbers below are counted from
// there. The override has to call the base SetUp itself, before the story is loaded.
class GroupTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        loadBase();
    }
};

// Filled by position: {10, 12, 5, 12} is food 10, limit 12, change 5 and the food expected
// afterwards.
struct FoodCase {
    int food, maxFood, change, expected;
};

TEST_F(GroupTest, FoodRuleKeepsFoodWithinZeroAndLimit) {
    const FoodCase cases[] = {
        {10, 12, 5, 12},  // capped at the limit
        {3, 12, -3, 0},   // exactly spent
        {3, 12, -2, 1},   // 1 stays
        {3, 12, -9, 0},   // overspent: never negative
        {5, 0, 3, 0},     // a limit below 1 leaves nothing
        {20, 12, 0, 12},  // food above the limit comes down at the first update
        {0, 12, 7, 7},
    };
    // The rows share one group, so each sets limit and food anew and nothing carries over from the
    // row before.
    for (const auto& c : cases) {
        group().setMaxFood(c.maxFood);
        group().setFood(c.food);
        group().updateFood(c.change);
        EXPECT_EQ(group().getFood(), c.expected)
            << c.food << " + " << c.change << " under " << c.maxFood;
    }
}

// Lowering the limit to 12 - 5 = 7 leaves the 10 food standing above it; food comes down only at
// the next updateFood. The last step, 1 - 1, lands on 0 exactly. A change that would pass below
// zero, 10 - 12, is in HuntAndFoodLimitImprovements.
TEST_F(GroupTest, UpdateMaxFoodFloorsAtZeroAndLeavesFood) {
    group().setFood(10);
    group().updateMaxFood(-5);
    EXPECT_EQ(group().getMaxFood(), 7);
    EXPECT_EQ(group().getFood(), 10);
    group().updateMaxFood(-6);
    EXPECT_EQ(group().getMaxFood(), 1);
    group().updateMaxFood(-1);
    EXPECT_EQ(group().getMaxFood(), 0);
}

// A change to an unknown name starts from 0, and the sum is cut at zero: 3 - 5 leaves 0 flint.
TEST_F(GroupTest, CountRuleCreatesEntriesAndNeverGoesNegative) {
    group().updateResource("flint", 3);
    EXPECT_EQ(group().getResources().at("flint"), 3);
    group().updateResource("flint", -5);
    EXPECT_EQ(group().getResources().at("flint"), 0);
    group().updateTool("axe", -2);
    // Even a negative first change creates the entry, with 0, so at() finds it afterwards.
    ASSERT_EQ(group().getTools().count("axe"), 1u);
    EXPECT_EQ(group().getTools().at("axe"), 0);
    group().updatePrey("deer", 2);
    group().updatePrey("deer", -1);
    EXPECT_EQ(group().getPreys().at("deer"), 1);
}

TEST_F(GroupTest, InventoryItemByCategory) {
    // Food is kept apart from the resources map but is asked for here as a resource.
    EXPECT_EQ(group().getInventoryItem("resource", "food"), 10);
    EXPECT_EQ(group().getInventoryItem("resource", "wood"), 3);
    EXPECT_EQ(group().getInventoryItem("tool", "spear"), 2);
    EXPECT_EQ(group().getInventoryItem("prey", "deer"), 0);
    // An unknown name in a known category simply counts as 0; an unknown category also gives 0 but
    // logs an error.
    EXPECT_EQ(group().getInventoryItem("tool", "missing"), 0);
    engine::LogCapture capture;
    EXPECT_EQ(group().getInventoryItem("weapon", "spear"), 0);
    EXPECT_TRUE(capture.contains(
        "Group::getInventoryItem - error asking for unknown inventory item spear of type weapon"));
}

TEST_F(GroupTest, GatherSpendsToolsGainsYieldAndCounts) {
    int calls = 0;
    group().setGatherDone([&] { ++calls; });
    // Clears the acted flag, so that finding it set below is the work of gather alone.
    group().resetAct();
    ASSERT_TRUE(group().canGather("forest"));
    group().gather("forest");
    EXPECT_EQ(group().getFood(), 12);  // 10 - 1 + 5, capped at 12
    EXPECT_EQ(group().getTools().at("basket"), 0);
    // The yield adds 2 wood to the 3 in stock.
    EXPECT_EQ(group().getResources().at("wood"), 5);
    EXPECT_TRUE(group().hasActed());
    EXPECT_EQ(stats().getStat("actionsTaken"), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(group().canGather("forest"));  // the basket is gone
}

// The five callbacks share one counter, so a single 0 at the end shows that none of them fired.
TEST_F(GroupTest, ActionsOnMissingIdsCountButDoNothingElse) {
    int calls = 0;
    group().setGatherDone([&] { ++calls; });
    group().setMakeDone([&] { ++calls; });
    group().setButcherDone([&] { ++calls; });
    group().setMoveDone([&] { ++calls; });
    group().setInnovateDone([&] { ++calls; });
    group().resetAct();
    group().gather("nowhere");
    group().make("nothing");
    group().butcher("unicorn", false);
    group().move("atlantis");
    group().innovate("fire");
    EXPECT_TRUE(group().hasActed());
    // Each of the five calls counts as an action before its id turns out to be unknown, while the
    // specific statistics stay at 0.
    EXPECT_EQ(stats().getStat("actionsTaken"), 5);
    EXPECT_EQ(stats().getStat("toolsMade"), 0);
    EXPECT_EQ(stats().getStat("campsMoved"), 0);
    EXPECT_EQ(stats().getStat("innovationsDeveloped"), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(group().getFood(), 10);
    EXPECT_EQ(group().getCurrentCamp()->getName(), "c1");

    // A hunt of an animal the story lacks is not counted at all.
    group().hunt(2, "unicorn");
    EXPECT_EQ(stats().getStat("actionsTaken"), 5);
    EXPECT_EQ(group().getPreys().count("unicorn"), 0u);
}

// The answers differ by action: innovate and move are allowed for an unknown id, the others
// refused. A true from canInnovate or canMove is therefore no proof that the target exists.
TEST_F(GroupTest, ChecksOnMissingIds) {
    EXPECT_FALSE(group().canGather("nowhere"));
    EXPECT_FALSE(group().canMake("nothing"));
    EXPECT_FALSE(group().canHunt("unicorn", 2));
    EXPECT_FALSE(group().canUnblock("atlantis"));
    EXPECT_FALSE(group().canButcher("unicorn", false));  // none held
    EXPECT_TRUE(group().canInnovate("fire"));
    EXPECT_TRUE(group().canMove("atlantis"));
}

// A spear costs 2 wood and 1 food, so wood goes from 3 to 1 and food from 10 to 9. The one wood
// left is then too little for a second spear.
TEST_F(GroupTest, MakeAddsToolPaysCostAndCounts) {
    int calls = 0;
    group().setMakeDone([&] { ++calls; });
    ASSERT_TRUE(group().canMake("spear"));
    group().make("spear");
    EXPECT_EQ(group().getTools().at("spear"), 3);
    EXPECT_EQ(group().getResources().at("wood"), 1);
    EXPECT_EQ(group().getFood(), 9);
    EXPECT_EQ(stats().getStat("toolsMade"), 1);
    EXPECT_EQ(stats().getStat("actionsTaken"), 1);
    EXPECT_EQ(calls, 1);
    // Food is not checked, resources are.
    EXPECT_FALSE(group().canMake("spear"));
    group().updateResource("wood", 1);
    // With 2 wood again and no food the check still passes, although making takes 1 food.
    group().setFood(0);
    EXPECT_TRUE(group().canMake("spear"));
}

struct HuntCase {
    int hunters, spears, food, herd;
    bool expected;
};

// The deer ask for one spear and 2 food per hunter. The food is waived for a party of exactly two,
// so {2, 2, 0, 5} passes, while one hunter needs 2 and three need 6.
TEST_F(GroupTest, CanHuntNeedsHerdToolsAndFoodBeyondTwoHunters) {
    const HuntCase cases[] = {
        {2, 2, 0, 5, true},                          // two hunters never need food
        {2, 1, 10, 5, false},                        // one spear per hunter
        {3, 3, 5, 5, false},                         // 3 x 2 food needed
        {3, 3, 6, 5, true},   {2, 2, 10, 0, false},  // no animal left
        {1, 1, 1, 5, false},                         // one hunter must carry 2 food
        {1, 1, 2, 5, true},
    };
    for (const auto& c : cases) {
        group().setTool("spear", c.spears);
        group().setFood(c.food);
        // The herd is set in c1 because the group stands there, and a hunt looks at the current
        // camp.
        camp("c1").setHerd("deer", c.herd);
        EXPECT_EQ(group().canHunt("deer", c.hunters), c.expected)
            << c.hunters << " hunters, " << c.spears << " spears, food " << c.food;
    }
}

// The preparation pays the whole price: 2 spears, and 2 x 2 food from 10, leaving 6. The food is
// taken from two hunters as well, though canHunt does not ask them for it.
TEST_F(GroupTest, PrepareHuntSpendsWithoutActingOrCounting) {
    group().resetAct();
    group().prepareHunt("deer", 2);
    EXPECT_EQ(group().getTools().at("spear"), 0);
    EXPECT_EQ(group().getFood(), 6);
    EXPECT_FALSE(group().hasActed());
    EXPECT_EQ(stats().getStat("actionsTaken"), 0);
}

TEST_F(GroupTest, HuntTakesFromHerdAndCounts) {
    // The number comes first here and means animals taken; prepareHunt has the animal first and
    // then the hunters.
    group().hunt(2, "deer");
    EXPECT_EQ(group().getPreys().at("deer"), 2);
    EXPECT_EQ(camp("c1").getNumAnimals("deer"), 3);
    EXPECT_EQ(group().getLastHunted(), 2);
    EXPECT_EQ(stats().getStat("animalsHunted"), 2);
    EXPECT_EQ(stats().getStat("actionsTaken"), 1);
}

struct ButcherCase {
    int meat, foodGained;
};

// Bare hands get a third of the meat: 10 gives 3.33, so 3; 8 gives 2.67, so 3; 2 gives 0.67, so 1;
// 1 gives 0.33, so 0.
TEST_F(GroupTest, ButcherWithoutToolsKeepsAThirdRoundedHalfUp) {
    const ButcherCase cases[] = {{10, 3}, {8, 3}, {2, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        // Changes the loaded catalogue entry itself, which butcher reads; each row overwrites it.
        world().getAnimals().at("deer").resources["food"] = c.meat;
        // The limit is raised far above 50 so that the cap cannot hide a gain.
        group().setMaxFood(100);
        group().setFood(50);
        group().setResource("skin", 0);
        // Butchering uses up the carcass, so each row needs a new one.
        group().setPrey("deer", 1);
        group().butcher("deer", false);
        EXPECT_EQ(group().getFood(), 50 + c.foodGained) << "meat " << c.meat;
        EXPECT_EQ(group().getResources().at("skin"), 1);  // one, whatever the yield of 4
        EXPECT_EQ(group().getPreys().at("deer"), 0);
    }
}

TEST_F(GroupTest, ButcherWithToolsNeedsPreyAndToolsAndGainsAll) {
    int calls = 0;
    group().setButcherDone([&] { ++calls; });
    EXPECT_FALSE(group().canButcher("", false));
    // Without a carcass neither way is possible, bare hands included.
    EXPECT_FALSE(group().canButcher("deer", false));
    EXPECT_FALSE(group().canButcher("deer", true));  // no prey, no knife
    group().setPrey("deer", 1);
    EXPECT_TRUE(group().canButcher("deer", false));
    EXPECT_FALSE(group().canButcher("deer", true));  // no knife
    group().setTool("knife", 1);
    ASSERT_TRUE(group().canButcher("deer", true));
    // Starting from 1, the full 10 meat ends at 11, just below the limit of 12. From 10 food the
    // cap would hide how much was gained.
    group().setFood(1);
    group().butcher("deer", true);
    EXPECT_EQ(group().getFood(), 11);
    EXPECT_EQ(group().getResources().at("skin"), 4);
    EXPECT_EQ(group().getTools().at("knife"), 0);
    EXPECT_EQ(group().getPreys().at("deer"), 0);
    EXPECT_EQ(calls, 1);
}

// Growth in a camp is a matter of chance, at most one deer per move, so 40 moves make it visible.
// Only c1 stands before c2 in the list. The destination keeps its 18 deer.
TEST_F(GroupTest, MoveGrowsOnlyTheCampsBeforeTheDestination) {
    int calls = 0;
    group().setMoveDone([&] { ++calls; });
    for (int i = 0; i < 40; ++i) {
        // Refilled each round, so the 6 expected at the end is the price of one move, 10 - 4, and
        // not of forty.
        group().setFood(10);
        // From the second round on the group is already in c2; such a move still pays, counts and
        // calls back. c2 also carries a block in the base story, and move goes there all the same.
        group().move("c2");
    }
    EXPECT_EQ(group().getCurrentCamp()->getName(), "c2");
    EXPECT_EQ(group().getFood(), 6);
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(stats().getStat("campsMoved"), 40);
    EXPECT_EQ(stats().getStat("actionsTaken"), 40);
    int deer = camp("c1").getNumAnimals("deer");
    EXPECT_GT(deer, 5);   // 40 chances of one more
    EXPECT_LE(deer, 21);  // a herd above 20 no longer grows
    EXPECT_EQ(camp("c2").getNumAnimals("deer"), 18);
    EXPECT_EQ(camp("c3").getNumAnimals("deer"), 0);
}

// The growth runs through the camps until it meets the destination. With an unknown name it never
// does, so all camps are passed, and the group stays where it was.
TEST_F(GroupTest, MoveToUnknownCampGrowsEveryCampAndGoesNowhere) {
    // A small herd leaves room to grow; c3 shows that a herd of 0 stays 0.
    camp("c2").setHerd("deer", 1);
    for (int i = 0; i < 40; ++i) {
        group().move("atlantis");
    }
    EXPECT_EQ(group().getCurrentCamp()->getName(), "c1");
    EXPECT_GT(camp("c2").getNumAnimals("deer"), 1);
    EXPECT_EQ(camp("c3").getNumAnimals("deer"), 0);
    EXPECT_EQ(stats().getStat("campsMoved"), 0);
}

TEST_F(GroupTest, UnblockPaysTheBlockWithoutActingOrCounting) {
    int calls = 0;
    group().setUnblockDone([&] { ++calls; });
    EXPECT_FALSE(group().canUnblock("c2"));  // no rope
    group().setTool("rope", 1);
    // The rope is enough for the check: no deer is held yet, although unblocking takes one below.
    ASSERT_TRUE(group().canUnblock("c2"));
    group().setPrey("deer", 2);
    group().resetAct();
    group().unblock("c2");
    EXPECT_FALSE(camp("c2").isBlocked());
    // The block costs 3 food, 1 rope and 1 deer, and paying it is no action of the turn.
    EXPECT_EQ(group().getFood(), 7);
    EXPECT_EQ(group().getTools().at("rope"), 0);
    EXPECT_EQ(group().getPreys().at("deer"), 1);
    EXPECT_FALSE(group().hasActed());
    EXPECT_EQ(stats().getStat("actionsTaken"), 0);
    EXPECT_EQ(calls, 1);

    engine::LogCapture capture;
    // The first unblock removed the block, so asking again is refused and logged as an error.
    EXPECT_FALSE(group().canUnblock("c2"));
    EXPECT_TRUE(
        capture.contains("Group::canUnblock - error, checking unblock for camp c2 without block"));
}

// The camp is blocked, but without a catalogue entry there is no price to check or pay. So the
// check says no and unblock leaves the block standing.
TEST_F(GroupTest, UnblockWithABlockTheCatalogueLacksIsNotOffered) {
    camp("c3").block("landslide");
    EXPECT_FALSE(group().canUnblock("c3"));
    group().unblock("c3");
    EXPECT_TRUE(camp("c3").isBlocked());
}

// Unlike a move, a migration grows every herd that may grow by 1 to 4 for certain, so one call is
// enough. The herds are set at the edges: 20 still grows, 21 no longer does and 0 stays empty.
TEST_F(GroupTest, MigrateFeedsFromTheLimitAndGrowsEveryHerd) {
    group().setMaxFood(10);
    group().setFood(0);
    camp("c2").setHerd("deer", 20);
    camp("c3").setHerd("bison", 21);
    group().resetAct();
    group().migrate();
    // Counted from the limit, 10 - 3, and not from the 0 food held before.
    EXPECT_EQ(group().getFood(), 7);
    EXPECT_EQ(group().getResources().at("bone"), 4);
    EXPECT_TRUE(group().hasActed());
    int c1 = camp("c1").getNumAnimals("deer");
    EXPECT_GE(c1, 6);
    EXPECT_LE(c1, 9);
    int c2 = camp("c2").getNumAnimals("deer");
    EXPECT_GE(c2, 21);
    EXPECT_LE(c2, 24);
    EXPECT_EQ(camp("c3").getNumAnimals("deer"), 0);
    EXPECT_EQ(camp("c3").getNumAnimals("bison"), 21);
    // A migration marks the group as having acted but is not counted among its actions.
    EXPECT_EQ(stats().getStat("actionsTaken"), 0);
}

TEST_F(GroupTest, ClearKeepsFoodAndHuntingValues) {
    group().clear();
    // After clear there is no current camp, so the pointer has to be tested before use.
    EXPECT_EQ(group().getCurrentCamp(), nullptr);
    EXPECT_TRUE(group().getCamps().empty());
    EXPECT_TRUE(group().getResources().empty());
    EXPECT_EQ(group().getFood(), 10);
    EXPECT_EQ(group().getMaxFood(), 12);
}

}  // namespace
