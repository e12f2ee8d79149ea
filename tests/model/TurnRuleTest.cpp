// What happens between two actions: the food check and migration with its new statistics record,
// the goal chain, the event roll and the event taken, step by step and as a whole turn.
#include <gtest/gtest.h>

#include <cstdint>  // Required for: uint32_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "Classes/model/TurnRule.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

// Two camps; three goals: wood 2, wood 2 again (it chains at once), then arriving at c2.
std::string turnStory(int frequency, int maxFood = 10) {
    return R"(<story id="turns" species="antecessor">
  <events frequency=")" +
           std::to_string(frequency) + R"(" file="turnEvents"/>
  <camps>
    <camp name="c1" foodReq="2"><herds><herd name="deer" number="5"/></herds></camp>
    <camp name="c2" foodReq="1"/>
  </camps>
  <goals>
    <goal id="wood" order="0"><reqs><req type="resource" option="wood" value="2"/></reqs></goal>
    <goal id="moreWood" order="1"><reqs><req type="resource" option="wood" value="2"/></reqs></goal>
    <goal id="arrive" order="2"><reqs><req type="move" option="c2"/></reqs></goal>
  </goals>
  <init maxFood=")" +
           std::to_string(maxFood) + R"(" food="6" camp="c1"/>
</story>)";
}

// One event at every cost the picker draws, none pairing: every pick succeeds at once. Each
// changes the food by `food`.
std::string eventsChangingFood(int food) {
    std::string events = "<events>";
    for (int cost = -2; cost <= 2; ++cost) {
        events += "<event id=\"e" + std::to_string(cost + 2) + "\" cost=\"" + std::to_string(cost) +
                  "\" canPair=\"false\"><effect type=\"inventory\" itemType=\"resource\" "
                  "name=\"food\" value=\"" +
                  std::to_string(food) + "\"/></event>";
    }
    return events + "</events>";
}

class TurnRuleTest : public test::StoryFixture {
protected:
    void loadTurns(int frequency, int eventFood = 1, int maxFood = 10) {
        loadStory(turnStory(frequency, maxFood), eventsChangingFood(eventFood), "turns",
                  "turnEvents");
    }
    TurnRule rule() { return TurnRule(world(), group(), stats().getStatistics()); }
    // An action that finds nothing still counts as having acted.
    static void act() { group().gather("nowhere"); }
    static int takeFirst(const std::vector<Event*>&) { return 0; }
};

struct TurnCase {
    const char* what;
    int frequency;
    int eventFood;  // the food every event changes
    int food;
    int wood;
    bool acted;
    TurnRule::Entry entry;
    // Expected.
    int migrations;
    std::vector<std::string> goals;
    int events;
    int foodAfter;
};

TEST_F(TurnRuleTest, TurnsFollowTheCampScenesOrder) {
    using Entry = TurnRule::Entry;
    const TurnCase cases[] = {
        {"food 0 migrates", 0, 1, 0, 0, true, Entry::AfterAction, 1, {}, 0, 7},
        {"a new game opens on the goals, not the food",
         0,
         1,
         0,
         0,
         true,
         Entry::Opening,
         0,
         {},
         0,
         0},
        {"goals chain in order",
         0,
         1,
         5,
         2,
         true,
         Entry::AfterAction,
         0,
         {"wood", "moreWood"},
         0,
         5},
        {"acted and the roll allows: one event",
         100,
         1,
         5,
         0,
         true,
         Entry::AfterAction,
         0,
         {},
         1,
         6},
        {"not acted: no roll", 100, 1, 5, 0, false, Entry::AfterAction, 0, {}, 0, 5},
        {"frequency 0: no event", 0, 1, 5, 0, true, Entry::AfterAction, 0, {}, 0, 5},
        // The event leaves food 0: migration (7), and the next camp scene rolls again (7 - 5).
        {"an event that empties the food", 100, -5, 3, 0, true, Entry::AfterAction, 1, {}, 2, 2},
        // The group migrated, so it has acted: the new camp scene rolls.
        {"the camp after a migration rolls", 100, 1, 0, 0, false, Entry::AfterAction, 1, {}, 1, 8},
        {"goals before the event, and again after it",
         100,
         1,
         5,
         2,
         true,
         Entry::AfterAction,
         0,
         {"wood", "moreWood"},
         1,
         6},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        loadTurns(c.frequency, c.eventFood);
        group().setFood(c.food);
        group().setResource("wood", c.wood);
        if (c.acted) {
            act();
        } else {
            group().resetAct();
        }
        const size_t recordsBefore = stats().getMigrationStats().size();

        TurnReport report = rule().playTurn(takeFirst, c.entry);

        EXPECT_EQ(report.migrations, c.migrations);
        EXPECT_EQ(stats().getMigrationStats().size(), recordsBefore + c.migrations);
        EXPECT_EQ(report.goalsAchieved, c.goals);
        EXPECT_FALSE(report.storyFinished);
        EXPECT_EQ(report.eventsRun.size(), static_cast<size_t>(c.events));
        EXPECT_EQ(world().getEventHistory().size(), static_cast<size_t>(c.events));
        EXPECT_EQ(group().getFood(), c.foodAfter);
        EXPECT_EQ(report.foodChange, c.foodAfter - c.food);
        // The player may act again, and nothing is left on offer.
        EXPECT_FALSE(group().hasActed());
        EXPECT_TRUE(world().getEvents().empty());
    }
}

TEST_F(TurnRuleTest, MigrationStartsOneNewRecordAndKeepsTheStayLeft) {
    loadTurns(0);
    act();
    act();
    group().setFood(0);
    TurnRule turns = rule();
    ASSERT_TRUE(turns.mustMigrate());
    TurnStep step = turns.migrate();
    EXPECT_TRUE(step.migrated);
    EXPECT_EQ(step.foodChange, 7);
    EXPECT_EQ(group().getResources().at("bone"), 4);
    // The stay just left is still the last record: the migration scene shows it.
    ASSERT_EQ(stats().getMigrationStats().size(), 1u);
    EXPECT_EQ(stats().getStat("actionsTaken"), 2);
    turns.beginNewStay();
    ASSERT_EQ(stats().getMigrationStats().size(), 2u);
    EXPECT_EQ(stats().getNumMigrations(), 1);
    EXPECT_EQ(stats().getStat("actionsTaken"), 0);
    EXPECT_EQ(stats().getStat("actionsTaken", 0), 2);
    EXPECT_FALSE(turns.mustMigrate());
}

TEST_F(TurnRuleTest, GoalStepsReportEachGoalAndTheLastEndsTheStory) {
    loadTurns(0);
    TurnRule turns = rule();
    TurnStep open = turns.checkGoal();
    EXPECT_FALSE(open.goalAchieved);
    EXPECT_FALSE(open.storyFinished);

    group().setResource("wood", 2);
    TurnStep first = turns.checkGoal();
    EXPECT_TRUE(first.goalAchieved);
    EXPECT_EQ(first.achievedGoal, "wood");
    ASSERT_NE(first.nextGoal, nullptr);
    EXPECT_EQ(first.nextGoal->getId(), "moreWood");
    EXPECT_FALSE(first.storyFinished);
    EXPECT_EQ(turns.checkGoal().achievedGoal, "moreWood");
    EXPECT_FALSE(turns.checkGoal().goalAchieved);  // "arrive" waits for the move

    group().move("c2");
    TurnReport report = turns.playTurn(takeFirst);
    EXPECT_EQ(report.goalsAchieved, std::vector<std::string>{"arrive"});
    EXPECT_TRUE(report.storyFinished);
    EXPECT_EQ(stats().getStat("goalsAchieved"), 3);
    // Nothing is left to reach: a later check finds nothing and finishes nothing again.
    TurnStep after = turns.checkGoal();
    EXPECT_FALSE(after.goalAchieved);
    EXPECT_FALSE(after.storyFinished);
}

TEST_F(TurnRuleTest, AStoryWithoutGoalsNeverFinishes) {
    loadStory(
        R"(<story id="none"><camps><camp name="c1"/></camps><init camp="c1" maxFood="5" food="5"/></story>)",
        "", "none");
    act();
    TurnReport report = rule().playTurn(takeFirst);
    EXPECT_FALSE(report.storyFinished);
    EXPECT_TRUE(report.goalsAchieved.empty());
}

TEST_F(TurnRuleTest, RollingWithoutHavingActedDrawsNothing) {
    loadTurns(100);
    group().resetAct();
    engine::Random::seed(77);
    TurnStep roll = rule().rollEvent();
    EXPECT_FALSE(roll.eventRolled);
    EXPECT_TRUE(roll.eventsOffered.empty());
    const uint32_t next = engine::Random::raw();
    engine::Random::seed(77);
    EXPECT_EQ(next, engine::Random::raw()) << "the shared generator moved";

    act();
    roll = rule().rollEvent();
    EXPECT_TRUE(roll.eventRolled);
    ASSERT_EQ(roll.eventsOffered.size(), 1u);
    EXPECT_EQ(roll.eventsOffered, world().getEvents());
}

TEST_F(TurnRuleTest, RunningAnOfferedEventReportsItAndItsFood) {
    loadTurns(100, -4);
    act();
    TurnRule turns = rule();
    TurnStep roll = turns.rollEvent();
    ASSERT_EQ(roll.eventsOffered.size(), 1u);
    // A choice outside the offered events does nothing and keeps the offer.
    TurnStep outside = turns.runEvent(1);
    EXPECT_EQ(outside.eventRun, nullptr);
    EXPECT_EQ(group().getFood(), 6);
    ASSERT_EQ(world().getEvents().size(), 1u);

    TurnStep taken = turns.runEvent(0);
    EXPECT_EQ(taken.eventRun, roll.eventsOffered[0]);
    EXPECT_EQ(taken.foodChange, -4);
    EXPECT_EQ(group().getFood(), 2);
    EXPECT_TRUE(world().eventHappened(roll.eventsOffered[0]->getId()));
    EXPECT_TRUE(world().getEvents().empty());
}

TEST_F(TurnRuleTest, AFoodLimitBelowOneEndsTheTurnAfterABoundedNumberOfCamps) {
    // After every migration food is 0 (three quarters of 1), and every camp's event comes.
    loadTurns(100, -1, 1);
    group().setFood(0);
    act();
    TurnReport report = rule().playTurn(takeFirst);
    EXPECT_GT(report.migrations, 1);
    EXPECT_LT(report.migrations, 100);
    EXPECT_EQ(stats().getNumMigrations(), report.migrations);
    EXPECT_FALSE(group().hasActed());
}

class TurnReplayTest : public TurnRuleTest {
protected:
    // Ten turns after an action each, from a seed of the shared generator; the ids of the events
    // run, turn by turn. The picker's own seed stays the same, so what differs comes from the
    // roll and the shuffles.
    std::vector<std::string> playFromSeed(uint32_t seed) {
        loadStory(turnStory(50), R"(<events>
            <event id="a" cost="0"/><event id="b" cost="0"/><event id="c" cost="0"/>
            <event id="solo" cost="1" canPair="false"/><event id="lone" cost="-1" canPair="false"/>
          </events>)",
                  "turns", "turnEvents");
        engine::Random::seed(seed);
        world().setPickerSeedSource([] { return 1u; });
        std::vector<std::string> run;
        TurnRule turns = rule();
        for (int turn = 0; turn < 10; ++turn) {
            act();
            TurnReport report = turns.playTurn([](const std::vector<Event*>& offered) {
                return static_cast<int>(offered.size()) - 1;
            });
            run.insert(run.end(), report.eventsRun.begin(), report.eventsRun.end());
            run.push_back("|");
        }
        world().setPickerSeedSource({});
        return run;
    }
};

TEST_F(TurnReplayTest, ASeedReplaysTheSameTurns) {
    const std::vector<std::string> first = playFromSeed(3);
    EXPECT_EQ(playFromSeed(3), first);
    bool differs = false;
    for (uint32_t seed = 4; seed < 10 && !differs; ++seed) {
        differs = playFromSeed(seed) != first;
    }
    EXPECT_TRUE(differs) << "the turns ignore the seed";
}

}  // namespace
