// Each effect's canBeApplied and apply at its edges, with the "all" wildcard and placeholders.
#include <gtest/gtest.h>

#include "Classes/model/EffectArea.h"
#include "Classes/model/EffectBlock.h"
#include "Classes/model/EffectHerd.h"
#include "Classes/model/EffectHerdMove.h"
#include "Classes/model/EffectInventory.h"
#include "Classes/model/EffectMaxFood.h"
#include "Classes/model/EffectMoveCost.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

class EffectTest : public test::StoryFixture {
protected:
    // Each test starts from the same base world, loaded after the fixture's own set-up. The
    // expected numbers below build on it: food 10 with a limit of 12; c1 with 5 deer and 3
    // turtles; c3 with an empty deer herd and no turtle entry; move costs of 2, 4 and 1 for c1, c2
    // and c3; 2 wood in the forest and 1 fish in the river.
    void SetUp() override {
        StoryFixture::SetUp();
        loadBase();
    }
};

struct InventoryCase {
    const char* itemType;
    const char* name;
    int value;
    bool applicable;
};

TEST_F(EffectTest, InventoryApplicability) {
    // Held: wood 3, basket 1, spear 2, deer prey 0; an axe at 0.
    group().setTool("axe", 0);
    // A loss needs something held: the axe at 0 refuses -1, while the deer prey at 0 accepts +1.
    // For "all" one entry above 0 is enough, so the tools pass despite the empty axe. An unknown
    // type such as "weapon" is refused even with a value of 0.
    const InventoryCase cases[] = {
        {"resource", "wood", -1, true}, {"resource", "stone", -1, false},
        {"resource", "food", -5, true}, {"resource", "all", -1, true},
        {"tool", "axe", -1, false},     {"tool", "spear", -1, true},
        {"tool", "all", -1, true},      {"prey", "all", -1, false},
        {"prey", "deer", -1, false},    {"prey", "deer", 1, true},
        {"weapon", "spear", -1, false}, {"weapon", "spear", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EffectInventory(c.itemType, c.name, c.value).canBeApplied(), c.applicable)
            << c.itemType << " " << c.name << " " << c.value;
    }
    // The group still has 10 food here, so the refusal shows that the check for "all" resources
    // does not count food, although applying "all" changes it.
    group().setResource("wood", 0);
    EXPECT_FALSE(EffectInventory("resource", "all", -1).canBeApplied());
}

TEST_F(EffectTest, InventoryChangesExistingEntriesOnly) {
    EffectInventory("tool", "all", -1).apply();
    EXPECT_EQ(group().getTools().at("basket"), 0);
    EXPECT_EQ(group().getTools().at("spear"), 1);
    EffectInventory("tool", "hammer", 3).apply();
    EXPECT_EQ(group().getTools().count("hammer"), 0u);  // never created
    EffectInventory("resource", "food", -4).apply();
    // Food is kept apart from the resource map: 10 - 4 = 6 lands in the group's food, and no
    // "food" entry appears among the resources.
    EXPECT_EQ(group().getFood(), 6);
    EXPECT_EQ(group().getResources().count("food"), 0u);
    EffectInventory("resource", "all", 10).apply();
    EXPECT_EQ(group().getResources().at("wood"), 13);
    EXPECT_EQ(group().getFood(), 12);  // "all" also feeds, within the limit
    EffectInventory("prey", "deer", 2).apply();
    EXPECT_EQ(group().getPreys().at("deer"), 2);
}

TEST_F(EffectTest, HerdAffectsMatchingHerdsOfEveryCamp) {
    EXPECT_TRUE(EffectHerd("all", 1).canBeApplied());
    EXPECT_TRUE(EffectHerd("deer", -1).canBeApplied());
    EXPECT_FALSE(EffectHerd("bison", -1).canBeApplied());
    // Even a change of 0 needs a herd with a matching name.
    EXPECT_FALSE(EffectHerd("noHerd", 0).canBeApplied());
    EffectHerd("all", 3).apply();
    EXPECT_EQ(camp("c1").getNumAnimals("deer"), 8);
    EXPECT_EQ(camp("c1").getNumAnimals("turtle"), 6);
    EXPECT_EQ(camp("c2").getNumAnimals("deer"), 20);  // held at the limit
    // An empty herd still counts as an entry, so c3's deer go from 0 to 3, while its missing
    // turtles stay missing.
    EXPECT_EQ(camp("c3").getNumAnimals("deer"), 3);
    EXPECT_EQ(camp("c3").getNumAnimals("turtle"), -1);  // not created
    EffectHerd("deer", -30).apply();
    EXPECT_EQ(camp("c1").getNumAnimals("deer"), 0);
    EXPECT_EQ(camp("c1").getNumAnimals("turtle"), 6);
    // The cut of 30 emptied the deer herds of all three camps, so nothing is left for a further
    // loss.
    EXPECT_FALSE(EffectHerd("deer", -1).canBeApplied());
}

TEST_F(EffectTest, AreaChangesAnExistingYieldWithoutBounds) {
    EXPECT_TRUE(EffectArea("forest", "wood", -1).canBeApplied());
    // The area's own name is not looked at by the check.
    EXPECT_TRUE(EffectArea("nowhere", "fish", -1).canBeApplied());
    // A loss needs an area that yields the resource; a gain passes without one, yet applying it
    // below adds no new yield.
    EXPECT_FALSE(EffectArea("forest", "gold", -1).canBeApplied());
    EXPECT_TRUE(EffectArea("forest", "gold", 1).canBeApplied());
    EffectArea("forest", "wood", -5).apply();
    // 2 - 5 = -3: the yield is not held at zero.
    EXPECT_EQ(world().getAreas().at("forest").resources.at("wood"), -3);
    EffectArea("forest", "gold", 4).apply();
    EXPECT_EQ(world().getAreas().at("forest").resources.count("gold"), 0u);
    EffectArea("nowhere", "fish", 4).apply();
    // The area name, ignored by the check, does count when applying: no area is called "nowhere",
    // so the river keeps its 1 fish.
    EXPECT_EQ(world().getAreas().at("river").resources.at("fish"), 1);
}

TEST_F(EffectTest, BlockClosesAnOpenRouteButNotTheCurrentCamp) {
    EXPECT_FALSE(EffectBlock("c1", "river").canBeApplied());  // where the group lives
    EXPECT_FALSE(EffectBlock("c2", "river").canBeApplied());  // already blocked
    EXPECT_TRUE(EffectBlock("c3", "river").canBeApplied());
    EffectBlock("c3", "river").apply();
    EXPECT_EQ(camp("c3").getBlock(), "river");
    // The placeholders match nothing: applicable, and applying changes no camp.
    EffectBlock placeholder("noCamp", "noBlock");
    EXPECT_TRUE(placeholder.canBeApplied());
    placeholder.apply();
    EXPECT_FALSE(camp("c1").isBlocked());
}

TEST_F(EffectTest, HerdMoveCarriesTheHerdOrLosesIt) {
    EXPECT_TRUE(EffectHerdMove("deer", "c1", "c3").canBeApplied());
    EXPECT_FALSE(EffectHerdMove("deer", "c3", "c1").canBeApplied());  // herd of 0
    EXPECT_FALSE(EffectHerdMove("bison", "c1", "c3").canBeApplied());
    EXPECT_FALSE(EffectHerdMove("noHerd", "noFromCamp", "noToCamp").canBeApplied());
    EffectHerdMove("deer", "c1", "c3").apply();
    // The source camp keeps an entry of 0 instead of losing it, and c3's empty herd takes the 5
    // deer.
    EXPECT_EQ(camp("c1").getNumAnimals("deer"), 0);
    EXPECT_EQ(camp("c3").getNumAnimals("deer"), 5);
    // With no such destination the 3 turtles are gone: c1 drops to 0 and no other camp gains an
    // entry.
    EffectHerdMove("turtle", "c1", "noToCamp").apply();
    EXPECT_EQ(camp("c1").getNumAnimals("turtle"), 0);
    EXPECT_EQ(camp("c2").getNumAnimals("turtle"), -1);
    EXPECT_EQ(camp("c3").getNumAnimals("turtle"), -1);
}

TEST_F(EffectTest, MoveCostChangesMatchingCampsWithoutBounds) {
    EXPECT_TRUE(EffectMoveCost("all", 1).canBeApplied());
    EXPECT_TRUE(EffectMoveCost("all", -1).canBeApplied());
    EffectMoveCost("c3", -2).apply();
    // 1 - 2 = -1: applying does not stop at zero.
    EXPECT_EQ(camp("c3").getFoodReq(), -1);
    EXPECT_FALSE(EffectMoveCost("all", -1).canBeApplied());  // c3 is below 1
    // Only the named camp is examined, so c1 at 2 may still be lowered. With "all", a single camp
    // below 1 is enough to refuse, unlike the inventory check, where one match is enough to allow.
    EXPECT_TRUE(EffectMoveCost("c1", -1).canBeApplied());
    EffectMoveCost("all", 3).apply();
    EXPECT_EQ(camp("c1").getFoodReq(), 5);
    EXPECT_EQ(camp("c2").getFoodReq(), 7);
    // The gain starts from the negative cost: -1 + 3 = 2.
    EXPECT_EQ(camp("c3").getFoodReq(), 2);
}

struct MaxFoodCase {
    int maxFood, value;
    bool applicable;
};

TEST_F(EffectTest, MaxFoodCutsOnlyWhileTheLimitStaysAboveSix) {
    // Only a value above 0 skips the test of the resulting limit, so 2 + 1 = 3 passes. Otherwise
    // the result must exceed 6: 12 - 5 = 7 passes and 11 - 5 = 6 fails. A value of 0 is tested
    // too, which separates 7 from 6.
    const MaxFoodCase cases[] = {
        {2, 1, true}, {12, -5, true}, {11, -5, false}, {2, -5, false}, {7, 0, true}, {6, 0, false},
    };
    for (const auto& c : cases) {
        group().setMaxFood(c.maxFood);
        EXPECT_EQ(EffectMaxFood(c.value).canBeApplied(), c.applicable)
            << c.maxFood << " by " << c.value;
    }
}

TEST_F(EffectTest, MaxFoodBringsFoodDownToTheNewLimitButNeverBelowZero) {
    group().setMaxFood(12);
    group().setFood(12);
    EffectMaxFood(-5).apply();
    EXPECT_EQ(group().getMaxFood(), 7);
    EXPECT_EQ(group().getFood(), 7);
    EffectMaxFood(3).apply();
    EXPECT_EQ(group().getMaxFood(), 10);
    // Raising the limit from 7 to 10 makes room but adds no food.
    EXPECT_EQ(group().getFood(), 7);
    // Applied unchecked, a cut past 0 still leaves no negative food.
    EffectMaxFood(-15).apply();
    // The limit would come to 10 - 15 = -5, so cutting food to the limit alone would give -5; it
    // stops at 0.
    EXPECT_EQ(group().getFood(), 0);
}

}  // namespace
