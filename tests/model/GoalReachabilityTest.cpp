// A story can become one that never ends: the rule that says so must name only real dead ends
// (a goal that still has a way must never be called dead) and must find the ones the content
// can produce: the last animals of a kind that does not grow hunted and eaten, a herd emptied
// for good, an event gone that a goal waits for.
#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "Classes/model/Goal.h"
#include "Classes/model/GoalReachability.h"
#include "Classes/model/Requirement.h"
#include "tests/model/StoryFixture.h"

namespace {

using Veyrun::GoalReachability;

// Turtles around c1 and c2, deer around c1; goals: two turtles as preys, then the event
// "visit", then the innovation "fire", which needs a deer prey.
std::string reachStory(const std::string& id, int turtlesC1, int turtlesC2, int deer) {
    return R"(<story id=")" + id + R"(" species="antecessor">
  <events frequency="0" file="reachEvents"/>
  <animals>
    <animal name="deer"><resources><resource name="food" value="6"/></resources></animal>
    <animal name="turtle"><resources><resource name="food" value="2"/></resources></animal>
  </animals>
  <camps>
    <camp name="c1" foodReq="1"><herds><herd name="turtle" number=")" +
           std::to_string(turtlesC1) + R"("/><herd name="deer" number=")" + std::to_string(deer) +
           R"("/></herds></camp>
    <camp name="c2" foodReq="1"><herds><herd name="turtle" number=")" +
           std::to_string(turtlesC2) + R"("/></herds></camp>
  </camps>
  <innovations>
    <innovation id="fire" branch="crafts"><reqs><req type="prey" option="deer" value="1"/></reqs></innovation>
  </innovations>
  <goals>
    <goal id="g_shells" order="0"><reqs><req type="prey" option="turtle" value="2"/></reqs></goal>
    <goal id="g_visit" order="1"><reqs><req type="event" option="visit"/></reqs></goal>
    <goal id="g_fire" order="2"><reqs><req type="innovation" option="fire"/></reqs></goal>
  </goals>
  <scores A="1" B="2" C="3"/>
  <init maxFood="10" food="8" camp="c1">
    <preys><prey name="turtle" value="0"/><prey name="deer" value="0"/></preys>
  </init>
</story>)";
}

// "visit" waits in the pool unless left out; `extra` adds more events.
std::string reachEvents(bool visit, const std::string& extra = "") {
    return std::string("<events>") +
           (visit ? R"(<event id="visit" cost="0" canPair="false" unique="true">
      <effect type="maxFood" value="1"/></event>)"
                  : "") +
           extra + "</events>";
}

class GoalReachabilityTest : public test::StoryFixture {
protected:
    void load(const std::string& id, int turtlesC1, int turtlesC2, int deer, bool visit = true,
              const std::string& extra = "") {
        loadStory(reachStory(id, turtlesC1, turtlesC2, deer), reachEvents(visit, extra), id,
                  "reachEvents");
    }
    static const Veyrun::Requirement& requirementOf(size_t goal) {
        return *group().getPendingGoals().at(goal)->getRequirements().front();
    }
    static bool dead(size_t goal) {
        return GoalReachability::canNeverHold(requirementOf(goal), group(), world());
    }
    static std::string firstDead() {
        const Veyrun::Goal* goal = GoalReachability::firstDeadGoal(group(), world());
        return goal == nullptr ? "" : goal->getId();
    }
};

struct PreyCase {
    const char* what;
    const char* story;  // "antecessor1": turtles never grow there
    int turtlesC1, turtlesC2, held;
    const char* events;  // besides "visit"
    bool dead;
    long long most;  // mostPreysObtainable("turtle"), -1 for no bound
};

const PreyCase kPreyCases[] = {
    {"enough turtles left that never grow", "antecessor1", 1, 1, 0, "", false, 2},
    {"too few turtles left that never grow", "antecessor1", 1, 0, 0, "", true, 1},
    {"preys held count with the herds", "antecessor1", 1, 0, 1, "", false, 2},
    {"a living herd that grows", "test", 1, 0, 0, "", false, -1},
    {"every herd empty, even where they grow", "test", 0, 0, 1, "", true, 1},
    {"an event in the pool brings turtles back", "antecessor1", 0, 0, 0,
     R"(<event id="sun" cost="1" canPair="false"><effect type="herd" name="turtle" value="1"/></event>)",
     false, -1},
    {"an event for every herd", "test", 0, 0, 0,
     R"(<event id="spring" cost="1" canPair="false"><effect type="herd" name="all" value="2"/></event>)",
     false, -1},
    {"an event that only thins them", "antecessor1", 0, 0, 0,
     R"(<event id="foxes" cost="1" canPair="false"><effect type="herd" name="turtle" value="-1"/></event>)",
     true, 0},
    {"an event for another animal", "antecessor1", 0, 0, 0,
     R"(<event id="deer" cost="1" canPair="false"><effect type="herd" name="deer" value="3"/></event>)",
     true, 0},
    {"an event that gives preys", "antecessor1", 0, 0, 0,
     R"(<event id="gift" cost="1" canPair="false"><effect type="inventory" itemType="prey" name="turtle" value="1"/></event>)",
     false, -1},
};

TEST_F(GoalReachabilityTest, PreysOfAnAnimalThatCannotComeBackAreCounted) {
    for (const PreyCase& c : kPreyCases) {
        load(c.story, c.turtlesC1, c.turtlesC2, 3, true, c.events);
        group().updatePrey("turtle", c.held);
        EXPECT_EQ(dead(0), c.dead) << c.what;
        EXPECT_EQ(GoalReachability::mostPreysObtainable("turtle", group(), world()), c.most)
            << c.what;
        EXPECT_EQ(firstDead(), c.dead ? "g_shells" : "") << c.what;
    }
}

TEST_F(GoalReachabilityTest, HuntingAndEatingTheLastOnesMakesTheGoalDead) {
    load("antecessor1", 2, 0, 3);
    EXPECT_EQ(firstDead(), "");
    group().hunt(2, "turtle");
    EXPECT_EQ(firstDead(), "");  // two held: the goal holds
    group().butcher("turtle", false);
    EXPECT_EQ(firstDead(), "g_shells");
    // Migrating grows nothing that is gone.
    group().migrate();
    EXPECT_EQ(firstDead(), "g_shells");
}

TEST_F(GoalReachabilityTest, AnEventTheGoalWaitsForMustStillBeAbleToCome) {
    load("test", 3, 3, 3, false);
    EXPECT_TRUE(dead(1)) << "no such event in the pool";
    EXPECT_EQ(firstDead(), "g_visit");

    load("test", 3, 3, 3, true);
    EXPECT_FALSE(dead(1));
    // The picker draws from its own generator: a fixed seed, so the pick always comes.
    world().setPickerSeedSource([] { return 7u; });
    const bool picked = world().pickEvents();
    world().setPickerSeedSource({});
    ASSERT_TRUE(picked);
    world().runEvent(0);  // unique: it leaves the pool, and it happened
    EXPECT_FALSE(dead(1));
    EXPECT_EQ(firstDead(), "");
}

TEST_F(GoalReachabilityTest, AnInnovationTheGoalNeedsCarriesItsOwnDeadEnds) {
    load("test", 3, 3, 1);
    EXPECT_FALSE(dead(2));
    group().hunt(1, "deer");
    group().butcher("deer", false);
    EXPECT_TRUE(dead(2)) << "no deer left anywhere for the innovation";
    EXPECT_EQ(firstDead(), "g_fire");
    // A requirement lowered to nothing always holds.
    load("test", 3, 3, 0);
    for (const auto& innovation : group().getInnovations()) {
        innovation->getRequirements().front()->getValue() = 0;
    }
    EXPECT_FALSE(dead(2));
}

}  // namespace
