// Requirements of every kind, goals and the goal chain.
#include <gtest/gtest.h>

#include <memory>  // Required for: std::make_unique

#include "Classes/model/RequirementEvent.h"
#include "Classes/model/RequirementInnovation.h"
#include "Classes/model/RequirementMove.h"
#include "Classes/model/RequirementPrey.h"
#include "Classes/model/RequirementResource.h"
#include "Classes/model/RequirementTool.h"
#include "Classes/model/RequirementUnblock.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

// Checks when each kind of requirement holds and what consuming it takes from the group, then how
// goals built from requirements are reached one after another. Requirements and goals read the
// shared Group and World at the moment they are asked, so a test changes that state and asks the
// same object again. The fixture clears the world around every test. Counted and other kinds run
// on the base story, while the goal tests each load a story of their own.
class RequirementTest : public test::StoryFixture {
protected:
    void SetUp() override {
        // The fixture must run first: it points the asset root at the temporary folder, where
        // loadBase writes the story and loads it by id.
        StoryFixture::SetUp();
        loadBase();
    }
};

// One row: the group holds `held` of an item and the requirement asks for `value`. With `exact`
// the two must be equal, otherwise `held` may be larger: 3 held against 2 fails the first way and
// passes the second. A value of -1 holds even with 0 held.
struct CountedCase {
    const char* kind;
    int held, value;
    bool exact, expected;
};

TEST_F(RequirementTest, CountedKindsCompareAtLeastOrExactly) {
    const CountedCase cases[] = {
        {"tool", 2, 2, true, true},       {"tool", 3, 2, true, false},
        {"tool", 3, 2, false, true},      {"tool", 1, 2, false, false},
        {"prey", 0, 0, false, true},      {"prey", 1, 2, false, false},
        {"resource", 5, 5, false, true},  {"resource", 4, 5, false, false},
        {"resource", 0, -1, false, true},
    };
    // The rows share one group, so each sets its own count before asking. The setters replace the
    // count rather than add to it, or the row with 1 tool after 3 would still hold.
    for (const auto& c : cases) {
        std::string kind = c.kind;
        std::unique_ptr<Requirement> requirement;
        if (kind == "tool") {
            group().setTool("axe", c.held);
            requirement = std::make_unique<RequirementTool>("axe", c.value, c.exact);
        } else if (kind == "prey") {
            group().setPrey("axe", c.held);
            requirement = std::make_unique<RequirementPrey>("axe", c.value, c.exact);
        } else {
            group().setResource("axe", c.held);
            requirement = std::make_unique<RequirementResource>("axe", c.value, c.exact);
        }
        EXPECT_EQ(requirement->getType(), kind);
        EXPECT_EQ(requirement->isCompleted(), c.expected)
            << kind << " held " << c.held << " value " << c.value << " exact " << c.exact;
    }
    // An entry the group does not hold counts as 0.
    EXPECT_FALSE(RequirementTool("nothing", 1, false).isCompleted());
    EXPECT_TRUE(RequirementTool("nothing", 0, true).isCompleted());
}

TEST_F(RequirementTest, FoodRequirementHoldsAndConsumesThroughTheFoodRule) {
    group().setFood(5);
    // The name "food" reads the group's food, not an entry among the resources.
    RequirementResource food("food", 5, false);
    EXPECT_TRUE(food.isCompleted());
    food.consume();
    EXPECT_EQ(group().getFood(), 0);
    EXPECT_FALSE(food.isCompleted());
    // A value lowered below 0 always holds and adds on consumption.
    food.getValue() = -1;
    EXPECT_TRUE(food.isCompleted());
    // Consuming subtracts the value, so 0 - (-1) leaves 1, well under the story's limit of 12.
    food.consume();
    EXPECT_EQ(group().getFood(), 1);
}

TEST_F(RequirementTest, ConsumeTakesCountsAndNonCountedKindsTakeNothing) {
    group().setTool("spear", 3);
    RequirementTool(std::string("spear"), 2, false).consume();
    EXPECT_EQ(group().getTools().at("spear"), 1);
    group().setPrey("deer", 1);
    // Consuming does not ask first whether the requirement holds: taking 4 from 1 stops at 0
    // instead of leaving -3.
    RequirementPrey("deer", 4, false).consume();
    EXPECT_EQ(group().getPreys().at("deer"), 0);

    auto toolsBefore = group().getTools();
    auto resourcesBefore = group().getResources();
    int foodBefore = group().getFood();
    RequirementMove("c1").consume();
    RequirementUnblock("c2").consume();
    RequirementInnovation("fire").consume();
    RequirementEvent("flood").consume();
    EXPECT_EQ(group().getTools(), toolsBefore);
    EXPECT_EQ(group().getResources(), resourcesBefore);
    EXPECT_EQ(group().getFood(), foodBefore);
}

TEST_F(RequirementTest, MoveUnblockInnovationAndEventKinds) {
    RequirementMove atC2("c2");
    EXPECT_FALSE(atC2.isCompleted());
    // The move works although "river" still blocks c2, and being there does not unblock it, as the
    // unblock check below shows.
    group().move("c2");
    EXPECT_TRUE(atC2.isCompleted());
    // Only the present camp counts, so a past visit to c2 no longer satisfies the requirement.
    group().move("c1");
    EXPECT_FALSE(atC2.isCompleted());
    // Without a current camp the requirement is simply open.
    group().setCurrentCamp(nullptr);
    EXPECT_FALSE(RequirementMove("c1").isCompleted());

    EXPECT_FALSE(RequirementUnblock("c2").isCompleted());
    // A camp that has no block in the story counts as unblocked, while an unknown camp does not.
    EXPECT_TRUE(RequirementUnblock("c1").isCompleted());
    EXPECT_FALSE(RequirementUnblock("atlantis").isCompleted());
    camp("c2").unblock();
    EXPECT_TRUE(RequirementUnblock("c2").isCompleted());

    EXPECT_FALSE(RequirementEvent("flood").isCompleted());
    world().addToHistory("flood");
    EXPECT_TRUE(RequirementEvent("flood").isCompleted());

    RequirementInnovation fire("fire");
    EXPECT_FALSE(fire.isCompleted());
    group().addInnovation(std::make_unique<Innovation>("fire", "b"));
    EXPECT_FALSE(fire.isCompleted());  // known, not developed
    group().innovate("fire");
    EXPECT_TRUE(fire.isCompleted());
}

class GoalTest : public test::StoryFixture {};

// The goals are listed out of order on purpose: `order` decides the chain, giving start, arrive,
// wood. The group starts with 5 wood against the 2 asked, so the last goal holds from the
// beginning and shows that a later goal must wait.
constexpr const char* kGoalStory = R"(
<story id="goals">
  <camps><camp name="c1"/><camp name="c2"/></camps>
  <goals>
    <goal id="arrive" order="1"><reqs><req type="move" option="c2"/></reqs></goal>
    <goal id="start" order="0"/>
    <goal id="wood" order="2"><reqs><req type="resource" option="wood" value="2"/></reqs></goal>
  </goals>
  <init maxFood="10" food="5" camp="c1"><resources><resource name="wood" value="5"/></resources></init>
</story>)";

TEST_F(GoalTest, GoalsAreReachedStrictlyInOrderAndCounted) {
    loadStory(kGoalStory, "", "goals");
    ASSERT_EQ(group().getPendingGoals().size(), 3u);
    EXPECT_EQ(group().getCurrentGoal()->getId(), "start");
    // A goal without requirements is reached at once.
    EXPECT_TRUE(group().checkGoal());
    EXPECT_EQ(group().getCurrentGoal()->getId(), "arrive");
    // "wood" already holds but is not current: nothing moves.
    EXPECT_FALSE(group().checkGoal());
    EXPECT_FALSE(group().goalAchieved("wood"));
    group().move("c2");
    // One call reaches at most one goal, so "wood" needs a second call even though nothing changes
    // in between.
    EXPECT_TRUE(group().checkGoal());
    EXPECT_TRUE(group().checkGoal());  // the chain goes on at once
    EXPECT_EQ(group().getCurrentGoal(), nullptr);
    EXPECT_TRUE(group().goalAchieved("arrive"));
    EXPECT_EQ(stats().getStat("goalsAchieved"), 3);
    // Goal requirements are never consumed.
    EXPECT_EQ(group().getResources().at("wood"), 5);
    // With the chain used up there is no current goal, so the check returns false and the count
    // stays at 3.
    EXPECT_FALSE(group().checkGoal());
    EXPECT_EQ(stats().getStat("goalsAchieved"), 3);
}

TEST_F(GoalTest, EmptyGoalListChecksFalseAndCountsNothing) {
    loadStory(R"(<story id="none"><camps><camp name="c1"/></camps><init camp="c1"/></story>)", "",
              "none");
    EXPECT_FALSE(group().checkGoal());
    EXPECT_EQ(stats().getStat("goalsAchieved"), 0);
}

TEST_F(GoalTest, GoalStopsAtFirstOpenRequirement) {
    loadStory(kGoalStory, "", "goals");
    // This goal stands outside the group's chain but still reads the loaded group, which has 5
    // wood and is at c1. The move requirement holds from the start, so the wood requirement alone
    // keeps the goal open until 9 are held.
    Goal goal("g");
    goal.addRequirement(std::make_unique<RequirementResource>("wood", 9, false));
    goal.addRequirement(std::make_unique<RequirementMove>("c1"));
    EXPECT_FALSE(goal.isCompleted());
    group().setResource("wood", 9);
    EXPECT_TRUE(goal.isCompleted());
    goal.addRequirement(nullptr);  // an unknown kind adds nothing
    EXPECT_EQ(goal.getRequirements().size(), 2u);
}

}  // namespace
