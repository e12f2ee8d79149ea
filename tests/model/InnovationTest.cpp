// Innovations (prerequisites, requirements, development) and each improvement.
#include <gtest/gtest.h>

#include <memory>  // Required for: std::make_unique

#include "Classes/model/ImprovementCost.h"
#include "Classes/model/ImprovementHuntDistance.h"
#include "Classes/model/ImprovementHuntEfficiency.h"
#include "Classes/model/ImprovementHuntResistance.h"
#include "Classes/model/ImprovementMaxFood.h"
#include "Classes/model/ImprovementOutcome.h"
#include "Classes/model/RequirementResource.h"
#include "Classes/model/RequirementTool.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

// The gaps in this story matter as much as its numbers: the hare has no butcher tools or yields,
// the cave gives no food or wood, and the basket needs no wood. They show what an improvement does
// where an entry is missing. Order counts too: fire comes before cooking, and its wood requirement
// before its food.
constexpr const char* kInnovationStory = R"(
<story id="inno">
  <innovations>
    <innovation id="fire" branch="craft">
      <improvs><improv type="maxFood" value="5"/></improvs>
      <reqs><req type="resource" option="wood" value="2"/><req type="resource" option="food" value="3"/></reqs>
    </innovation>
    <innovation id="cooking" branch="craft">
      <prereqs><pre id="fire"/></prereqs>
      <reqs><req type="tool" option="spear" value="1"/></reqs>
    </innovation>
  </innovations>
  <animals>
    <animal name="deer" resistance="2"><hunt><tool name="spear" value="3"/><food value="4"/></hunt>
      <butcher><tool name="knife" value="2"/></butcher><resources><resource name="skin" value="1"/></resources></animal>
    <animal name="hare" resistance="1"><hunt><food value="0"/></hunt></animal>
  </animals>
  <areas>
    <area name="forest"><reqs><food value="2"/></reqs><resources><resource name="food" value="3"/><resource name="wood" value="1"/></resources></area>
    <area name="cave"><resources><resource name="stone" value="1"/></resources></area>
  </areas>
  <tools>
    <tool name="spear"><resources><resource name="wood" value="3"/><resource name="food" value="2"/></resources></tool>
    <tool name="knife"><resources><resource name="wood" value="1"/></resources></tool>
    <tool name="basket"><resources><resource name="fibre" value="2"/></resources></tool>
  </tools>
  <camps><camp name="c1" foodReq="3"/><camp name="c2" foodReq="1"/></camps>
  <init maxFood="10" food="8" camp="c1" distHunting="0.05" effectHunter="0.85">
    <resources><resource name="wood" value="5"/></resources>
  </init>
</story>)";

// The story is loaded again for every test because improvements change the loaded tools, animals,
// areas and camps themselves.
class InnovationTest : public test::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        loadStory(kInnovationStory, "", "inno");
    }
};

TEST_F(InnovationTest, DevelopingConsumesRequirementsAppliesAndMoves) {
    EXPECT_FALSE(group().canInnovate("cooking"));  // fire not developed yet
    ASSERT_TRUE(group().canInnovate("fire"));
    int calls = 0;
    group().setInnovateDone([&] { ++calls; });
    // Takes the requirements, 2 of 5 wood and 3 of 8 food, then raises the food limit from 10 to
    // 15 and moves "fire" to the developed innovations. That leaves "cooking" alone in the other
    // list.
    group().innovate("fire");
    EXPECT_EQ(group().getResources().at("wood"), 3);
    EXPECT_EQ(group().getFood(), 5);
    EXPECT_EQ(group().getMaxFood(), 15);
    EXPECT_EQ(stats().getStat("innovationsDeveloped"), 1);
    EXPECT_EQ(stats().getStat("actionsTaken"), 1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(group().getDevelopedInnovations().size(), 1u);
    EXPECT_EQ(group().getDevelopedInnovations()[0]->getId(), "fire");
    ASSERT_EQ(group().getInnovations().size(), 1u);
    EXPECT_TRUE(group().canInnovate("fire"));      // no longer among the undeveloped
    EXPECT_FALSE(group().canInnovate("cooking"));  // prerequisite met, no spear
    // The last thing "cooking" still lacked, now that "fire" is developed.
    group().setTool("spear", 1);
    EXPECT_TRUE(group().canInnovate("cooking"));
}

TEST_F(InnovationTest, CostImprovementsLowerCostsNotBelowZero) {
    // With "all" every tool that needs wood gets cheaper: the spear 3 - 2 = 1, the knife 1 - 2,
    // cut to 0. The basket must not gain a wood entry.
    ImprovementCost("make", "all", "resource", "wood", 2).apply();
    EXPECT_EQ(world().getTools().at("spear").resources.at("wood"), 1);
    EXPECT_EQ(world().getTools().at("knife").resources.at("wood"), 0);
    EXPECT_EQ(world().getTools().at("basket").resources.count("wood"), 0u);
    // For food the category alone decides, and the name is left empty: 2 - 5 is cut to 0.
    ImprovementCost("make", "spear", "food", "", 5).apply();
    EXPECT_EQ(world().getTools().at("spear").resources.at("food"), 0);
    ImprovementCost("hunt", "deer", "tool", "spear", 1).apply();
    EXPECT_EQ(world().getAnimals().at("deer").huntTools.at("spear"), 2);
    // An animal's hunting food is a value of its own: the deer's goes from 4 to 1, the hare's
    // stays at 0.
    ImprovementCost("hunt", "all", "food", "", 3).apply();
    EXPECT_EQ(world().getAnimals().at("deer").food, 1);
    EXPECT_EQ(world().getAnimals().at("hare").food, 0);
    ImprovementCost("butcher", "all", "tool", "knife", 5).apply();
    EXPECT_EQ(world().getAnimals().at("deer").butcherTools.at("knife"), 0);
    EXPECT_EQ(world().getAnimals().at("hare").butcherTools.count("knife"), 0u);
    // Moving looks at neither the target nor the category: c1 goes from 3 to 1 although c2 is
    // named, and c2 from 1 to 0.
    ImprovementCost("move", "c2", "whatever", "", 2).apply();  // every camp
    EXPECT_EQ(camp("c1").getFoodReq(), 1);
    EXPECT_EQ(camp("c2").getFoodReq(), 0);
}

// "all" works as a target but not as a category: hunting, making and innovating then stay as they
// were. Moving ignores the category, so there c1 still drops from 3 to 2.
TEST_F(InnovationTest, CostImprovementsWithAllCategoryChangeOnlyMoving) {
    // A copy, not a reference, or the comparison below would hold the map against itself.
    auto tools = world().getTools().at("spear").resources;
    auto deer = world().getAnimals().at("deer").huntTools;
    ImprovementCost("hunt", "all", "all", "spear", 1).apply();
    ImprovementCost("make", "all", "all", "wood", 1).apply();
    ImprovementCost("innovate", "all", "all", "wood", 1).apply();
    ImprovementCost("gather", "all", "food", "", 1).apply();
    EXPECT_EQ(world().getTools().at("spear").resources, tools);
    EXPECT_EQ(world().getAnimals().at("deer").huntTools, deer);
    EXPECT_EQ(group().getInnovations()[0]->getRequirements()[0]->getValue(), 2);
    ImprovementCost("move", "all", "all", "", 1).apply();
    EXPECT_EQ(camp("c1").getFoodReq(), 2);
}

// Unlike the other costs, requirements are not cut at zero: 3 - 4 becomes -1 and 2 - 5 becomes -3.
TEST_F(InnovationTest, InnovateCostsLowerRequirementsWithoutBound) {
    ImprovementCost("innovate", "all", "food", "", 4).apply();
    // A reference to the live list, so the wood value read after the second improvement shows its
    // effect.
    const auto& fire = group().getInnovations()[0]->getRequirements();
    EXPECT_EQ(fire[1]->getValue(), -1);  // food 3 - 4
    EXPECT_EQ(fire[0]->getValue(), 2);   // wood untouched
    ImprovementCost("innovate", "fire", "resource", "wood", 5).apply();
    EXPECT_EQ(fire[0]->getValue(), -3);
    ImprovementCost("innovate", "cooking", "tool", "spear", 1).apply();
    EXPECT_EQ(group().getInnovations()[1]->getRequirements()[0]->getValue(), 0);
    // A food requirement below 0 holds and adds food when consumed.
    group().setFood(0);
    group().setResource("wood", 0);
    EXPECT_TRUE(group().canInnovate("fire"));
    // Consuming subtracts the negative values, which adds: 0 + 1 food and 0 + 3 wood.
    group().innovate("fire");
    EXPECT_EQ(group().getFood(), 1);
    EXPECT_EQ(group().getResources().at("wood"), 3);
}

TEST_F(InnovationTest, OutcomeImprovementsRaiseYields) {
    // The deer yielded no food before, so the improvement creates the entry with 2.
    ImprovementOutcome("butcher", "all", "food", "", 2).apply();
    EXPECT_EQ(world().getAnimals().at("deer").resources.at("food"), 2);
    // Raises the skin from 1 to 4 for the deer alone; the hare gets no entry.
    ImprovementOutcome("butcher", "deer", "resource", "skin", 3).apply();
    EXPECT_EQ(world().getAnimals().at("deer").resources.at("skin"), 4);
    EXPECT_EQ(world().getAnimals().at("hare").resources.count("skin"), 0u);
    // A missing yield is never raised: the forest goes from 1 to 3 wood, while the cave ends up
    // with an entry of 0.
    ImprovementOutcome("gather", "all", "resource", "wood", 2).apply();
    EXPECT_EQ(world().getAreas().at("forest").resources.at("wood"), 3);
    EXPECT_EQ(world().getAreas().at("cave").resources.at("wood"), 0);  // yields none: stays 0
    // For food the forest goes from 3 to 5, but the cave gets no entry at all. Butchering differs:
    // there missing food is added.
    ImprovementOutcome("gather", "all", "food", "", 2).apply();
    EXPECT_EQ(world().getAreas().at("forest").resources.at("food"), 5);
    EXPECT_EQ(world().getAreas().at("forest").foodReq, 2);  // the cost is not raised
    EXPECT_EQ(world().getAreas().at("cave").resources.count("food"), 0u);
}

TEST_F(InnovationTest, HuntAndFoodLimitImprovements) {
    // A percentage off the present value: 2 becomes 1.5 and the hare's 1 becomes 0.75.
    ImprovementHuntResistance("all", 25).apply();
    EXPECT_FLOAT_EQ(world().getAnimals().at("deer").resistance, 1.5f);
    EXPECT_FLOAT_EQ(world().getAnimals().at("hare").resistance, 0.75f);
    // Works on the value already lowered, so improvements compound: half of 1.5 is 0.75.
    ImprovementHuntResistance("deer", 50).apply();
    EXPECT_FLOAT_EQ(world().getAnimals().at("deer").resistance, 0.75f);
    // The effect is divided by 1 + 0.25: 0.85 / 1.25 = 0.68. A smaller number means stronger
    // slowing.
    ImprovementHuntEfficiency(0.25f).apply();
    EXPECT_FLOAT_EQ(group().getEffectHunter(), 0.68f);
    // A plain factor, 0.05 x 2.
    ImprovementHuntDistance(2.0f).apply();
    EXPECT_FLOAT_EQ(group().getDistHunting(), 0.1f);
    // 10 - 12 would be negative, so the limit stops at 0.
    ImprovementMaxFood(-12).apply();
    EXPECT_EQ(group().getMaxFood(), 0);
}

// Applying without innovate raises the food limit and marks "fire" as developed, but takes no
// resources and counts nothing.
TEST_F(InnovationTest, ApplyInnovationAsTheSavedGameDoes) {
    Innovation& fire = *group().getInnovations()[0];
    group().applyInnovation(fire);
    EXPECT_EQ(group().getMaxFood(), 15);
    EXPECT_EQ(group().getResources().at("wood"), 5);  // nothing consumed
    EXPECT_EQ(stats().getStat("innovationsDeveloped"), 0);
    EXPECT_TRUE(group().isInnovationDeveloped("fire"));
}

}  // namespace
