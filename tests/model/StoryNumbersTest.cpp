// Story numbers near the ends of the int range: every effect and improvement that adds to or
// subtracts from them holds the result at the largest (or lowest) story number instead of
// wrapping around, and the actions that use the results stay within the rules.
#include <gtest/gtest.h>

#include <functional>  // Required for: the table's steps
#include <memory>      // Required for: std::make_unique

#include "Classes/model/EffectArea.h"
#include "Classes/model/EffectHerd.h"
#include "Classes/model/EffectInventory.h"
#include "Classes/model/EffectMaxFood.h"
#include "Classes/model/EffectMoveCost.h"
#include "Classes/model/ImprovementCost.h"
#include "Classes/model/ImprovementMaxFood.h"
#include "Classes/model/ImprovementOutcome.h"
#include "Classes/model/Saturating.h"
#include "Classes/persistence/UserData.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

constexpr int kMost = kMostStoryNumber;

constexpr const char* kStory = R"(
<story id="numbers" species="antecessor">
  <innovations>
    <innovation id="fire"><reqs><req type="resource" option="wood" value="5"/></reqs></innovation>
  </innovations>
  <animals>
    <animal name="deer">
      <resources><resource name="food" value="10"/><resource name="skin" value="4"/></resources>
      <hunt><food value="2"/></hunt>
    </animal>
  </animals>
  <areas>
    <area name="forest">
      <resources><resource name="food" value="5"/><resource name="wood" value="2"/></resources>
    </area>
  </areas>
  <tools><tool name="spear"><resources><resource name="wood" value="2"/></resources></tool></tools>
  <camps><camp name="c1" foodReq="2"><herds><herd name="deer" number="5"/></herds></camp></camps>
  <init maxFood="12" food="10" camp="c1"><resources><resource name="wood" value="3"/></resources></init>
</story>)";

class StoryNumbersTest : public test::StoryFixture {};

struct NumberCase {
    const char* what;
    std::function<void()> apply;  // applied twice: the second must not wrap around
    std::function<int()> read;
    int expected;
};

Area& forest() {
    return World::getInstance().getAreas().at("forest");
}

Animal& deer() {
    return World::getInstance().getAnimals().at("deer");
}

TEST_F(StoryNumbersTest, ChangesStopAtTheEndsOfTheRange) {
    auto foodReq = [] { return Group::getInstance().findCamp("c1")->getFoodReq(); };
    auto requirementOfFire = [] {
        return Group::getInstance().getInnovations()[0]->getRequirements()[0]->getValue();
    };
    const NumberCase cases[] = {
        {"move cost up", [] { EffectMoveCost("all", kMost).apply(); }, foodReq, kMost},
        {"move cost down", [] { EffectMoveCost("c1", -kMost).apply(); }, foodReq, -kMost},
        {"area yield up", [] { EffectArea("forest", "wood", kMost).apply(); },
         [] { return forest().resources.at("wood"); }, kMost},
        {"area yield down", [] { EffectArea("forest", "wood", -kMost).apply(); },
         [] { return forest().resources.at("wood"); }, -kMost},
        {"food limit up", [] { EffectMaxFood(kMost).apply(); },
         [] { return Group::getInstance().getMaxFood(); }, kMost},
        {"butcher food outcome",
         [] { ImprovementOutcome("butcher", "all", "food", "", kMost).apply(); },
         [] { return deer().resources.at("food"); }, kMost},
        {"butcher resource outcome",
         [] { ImprovementOutcome("butcher", "deer", "resource", "skin", kMost).apply(); },
         [] { return deer().resources.at("skin"); }, kMost},
        {"gather food outcome",
         [] { ImprovementOutcome("gather", "all", "food", "", kMost).apply(); },
         [] { return forest().resources.at("food"); }, kMost},
        {"gather resource outcome",
         [] { ImprovementOutcome("gather", "forest", "resource", "wood", kMost).apply(); },
         [] { return forest().resources.at("wood"); }, kMost},
        // A negative lowering raises the cost.
        {"make cost raised",
         [] { ImprovementCost("make", "all", "resource", "wood", -kMost).apply(); },
         [] { return World::getInstance().getTools().at("spear").resources.at("wood"); }, kMost},
        {"move cost raised", [] { ImprovementCost("move", "all", "all", "", -kMost).apply(); },
         foodReq, kMost},
        {"hunt food raised", [] { ImprovementCost("hunt", "deer", "food", "", -kMost).apply(); },
         [] { return deer().food; }, kMost},
        {"innovation requirement lowered",
         [] { ImprovementCost("innovate", "fire", "resource", "wood", kMost).apply(); },
         requirementOfFire, -kMost},
        {"innovation requirement raised",
         [] { ImprovementCost("innovate", "fire", "resource", "wood", -kMost).apply(); },
         requirementOfFire, kMost},
        {"inventory up", [] { EffectInventory("resource", "wood", kMost).apply(); },
         [] { return Group::getInstance().getResources().at("wood"); }, kMost},
        {"inventory down", [] { EffectInventory("resource", "all", -kMost).apply(); },
         [] { return Group::getInstance().getResources().at("wood"); }, 0},
        {"food up", [] { EffectInventory("resource", "food", kMost).apply(); },
         [] { return Group::getInstance().getFood(); }, 12},
        {"herd up", [] { EffectHerd("all", kMost).apply(); },
         [] { return Group::getInstance().findCamp("c1")->getNumAnimals("deer"); }, Camp::kMaxHerd},
        {"herd down", [] { EffectHerd("deer", -kMost).apply(); },
         [] { return Group::getInstance().findCamp("c1")->getNumAnimals("deer"); }, 0},
        {"improved food limit up", [] { ImprovementMaxFood(kMost).apply(); },
         [] { return Group::getInstance().getMaxFood(); }, kMost},
        {"improved food limit down", [] { ImprovementMaxFood(-kMost).apply(); },
         [] { return Group::getInstance().getMaxFood(); }, 0},
        // A hand-edited store can put any int in a record.
        {"statistics",
         [] {
             UserData::getInstance().newMigration();
             UserData::getInstance().increaseStat("actionsTaken", kMost);
             UserData::getInstance().increaseStat("actionsTaken", kMost);
         },
         [] { return UserData::getInstance().getGlobalStat("actionsTaken"); }, kMost},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        loadStory(kStory, "", "numbers");
        c.apply();
        c.apply();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(StoryNumbersTest, ActionsOnSaturatedNumbersStayWithinTheRules) {
    loadStory(kStory, "", "numbers");
    // Gathering a yield at the top adds to what is held without wrapping.
    EffectArea("forest", "wood", kMost).apply();
    group().gather("forest");
    EXPECT_EQ(group().getResources().at("wood"), kMost);
    group().gather("forest");
    EXPECT_EQ(group().getResources().at("wood"), kMost);

    // A move cost at the bottom gives food, up to the limit.
    EffectMoveCost("c1", -kMost).apply();
    EffectMoveCost("c1", -kMost).apply();
    group().setFood(1);
    group().move("c1");
    EXPECT_EQ(group().getFood(), 12);

    // An innovation whose requirement was lowered to the bottom holds, and consuming it adds
    // the amount to the inventory, up to the largest count.
    ImprovementCost("innovate", "fire", "resource", "wood", kMost).apply();
    ImprovementCost("innovate", "fire", "resource", "wood", kMost).apply();
    ASSERT_TRUE(group().canInnovate("fire"));
    group().innovate("fire");
    EXPECT_EQ(group().getResources().at("wood"), kMost);

    // A hunt whose food cost was raised to the top empties the food and no more.
    ImprovementCost("hunt", "deer", "food", "", -kMost).apply();
    EXPECT_FALSE(group().canHunt("deer", 3));
    group().prepareHunt("deer", 3);
    EXPECT_EQ(group().getFood(), 0);

    // A food limit at the top still takes more without wrapping.
    EffectMaxFood(kMost).apply();
    group().updateMaxFood(kMost);
    EXPECT_EQ(group().getMaxFood(), kMost);
}

TEST(SaturatingTest, HoldsResultsWithinTheStoryRange) {
    EXPECT_EQ(saturatingAdd(kMost, 1), kMost);
    EXPECT_EQ(saturatingAdd(-kMost, -kMost), -kMost);
    EXPECT_EQ(saturatingSubtract(-kMost, kMost), -kMost);
    EXPECT_EQ(saturatingSubtract(2, -kMost), kMost);
    EXPECT_EQ(saturatingMultiply(kMost, -kMost), -kMost);
    EXPECT_EQ(saturatingMultiply(-3, 4), -12);
    // The lowest int has no negation: it is never a result.
    EXPECT_EQ(saturated(static_cast<long long>(-kMost) - 1), -kMost);
}

}  // namespace
