// The event picker (costs, pairing, prerequisites), running events and the unique rule.
#include <gtest/gtest.h>

#include <cstdint>  // Required for: uint32_t
#include <set>      // Required for: std::set
#include <string>   // Required for: std::string

#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

// The story around the events under test: area "forest" yields 2 wood, camp c1 holds 5 deer and c2
// none, g1 is the one goal, and the group starts with 10 food under a limit of 20. The frequency
// goes between two raw strings, so its quotes sit at the end of the first and the start of the
// second. Later tests rely on these numbers, so a change here changes what they expect.
std::string storyWithEvents(int frequency = 50) {
    return R"(<story id="events" species="antecessor">
  <events frequency=")" +
           std::to_string(frequency) + R"(" file="testEvents"/>
  <areas><area name="forest"><resources><resource name="wood" value="2"/></resources></area></areas>
  <camps><camp name="c1"><herds><herd name="deer" number="5"/></herds></camp><camp name="c2"/></camps>
  <goals><goal id="g1" order="0"/></goals>
  <init maxFood="20" food="10" camp="c1"><resources><resource name="wood" value="2"/></resources></init>
</story>)";
}

class EventTest : public test::StoryFixture {
protected:
    // Wraps the event elements in their root and loads them beside the story; the last argument
    // repeats the story's id.
    void loadEvents(const std::string& events) {
        loadStory(storyWithEvents(), "<events>" + events + "</events>", "events");
    }

    // Picks with many picker seeds; returns the sets of ids offered together, "" when none.
    std::multiset<std::string> pickMany(int picks) {
        std::multiset<std::string> offers;
        for (int i = 0; i < picks; ++i) {
            // One seed per round drives both the picker and the engine's generator, so a failing
            // offer can be reproduced from its round number.
            uint32_t seed = static_cast<uint32_t>(i + 1);
            // Captured by value because the world keeps the source after this round's variable is
            // gone.
            world().setPickerSeedSource([seed] { return seed; });
            engine::Random::seed(seed);
            // A failed pick may leave the previous events in place, so they must not be read here;
            // the round counts as "".
            if (!world().pickEvents()) {
                offers.insert("");
                continue;
            }
            std::string offer;
            for (const Event* event : world().getEvents()) {
                // Ids are joined in the order offered, so one pair can appear as "a+b" or as
                // "b+a".
                offer += (offer.empty() ? "" : "+") + event->getId();
            }
            offers.insert(offer);
        }
        return offers;
    }
};

TEST_F(EventTest, CostsOutsideTheDrawnRangeAreNeverOffered) {
    loadEvents(R"(<event id="far" cost="5" canPair="false"/>
                  <event id="low" cost="-3" canPair="false"/>)");
    // Neither 5 nor -3 can be drawn, so this fails whatever the seed and needs no loop.
    EXPECT_FALSE(world().pickEvents());
    EXPECT_TRUE(world().getEvents().empty());
    loadEvents(R"(<event id="far" cost="5" canPair="false"/>
                  <event id="near" cost="2" canPair="false"/>)");
    // A single seed may draw a cost that no event has; 60 of them give cost 2 its turn.
    auto offers = pickMany(60);
    EXPECT_EQ(offers.count("far"), 0u);
    EXPECT_GT(offers.count("near"), 0u);
}

// Holds the offers of 200 seeds against a closed list, so that a wrong pair or a wrong single
// event fails under its own name. The counts at the end show that the good offers really occur.
TEST_F(EventTest, PairingRules) {
    // "solo" cannot pair: offered alone. "lonely" can pair but has no partner of its cost.
    // "twin" twice under one id: never offered together. "a" and "b" pair with each other.
    loadEvents(R"(<event id="solo" cost="0" canPair="false"/>
                  <event id="lonely" cost="1"/>
                  <event id="twin" cost="-1"/><event id="twin" cost="-1"/>
                  <event id="a" cost="2"/><event id="b" cost="2"/>
                  <event id="nopair" cost="2" canPair="false"/>)");
    auto offers = pickMany(200);
    // "" belongs here because a draw can land on cost 1 or -1, where no event may be offered.
    // "nopair" shares cost 2 with "a" and "b" but must come alone.
    std::set<std::string> allowed = {"", "solo", "a+b", "b+a", "nopair"};
    for (const auto& offer : offers) {
        EXPECT_EQ(allowed.count(offer), 1u) << "offered " << offer;
    }
    EXPECT_GT(offers.count("solo"), 0u);
    EXPECT_GT(offers.count("a+b") + offers.count("b+a"), 0u);
    EXPECT_EQ(offers.count("lonely"), 0u);
}

// Opens the conditions one after the other: first none holds, then the goal, then the event
// history. The herd effect stays impossible throughout, as no camp has bison to lose.
TEST_F(EventTest, PrerequisitesDecideTheCandidates) {
    loadEvents(
        R"(<event id="afterGoal" cost="0" canPair="false"><prereq type="goal" name="g1"/></event>
                  <event id="afterEvent" cost="1" canPair="false"><prereq type="event" name="afterGoal"/></event>
                  <event id="needsBison" cost="2" canPair="false"><effect type="herd" name="bison" value="-1"/></event>)");
    EXPECT_FALSE(world().pickEvents());
    // g1 states no requirements, so one check fulfils it and opens "afterGoal".
    group().checkGoal();
    auto offers = pickMany(40);
    for (const auto& offer : offers) {
        EXPECT_TRUE(offer.empty() || offer == "afterGoal") << offer;
    }
    // Written straight into the history; the prerequisite asks only whether the id is recorded,
    // not whether the event was picked and run.
    world().addToHistory("afterGoal");
    offers = pickMany(40);
    EXPECT_GT(offers.count("afterEvent"), 0u);
    EXPECT_EQ(offers.count("needsBison"), 0u);
}

// Needs a successful pick first, since only a list with something in it can show that a later
// failure leaves it alone.
TEST_F(EventTest, FailedPickWithoutCandidatesKeepsThePickedEvents) {
    loadEvents(
        R"(<event id="solo" cost="0" canPair="false"><prereq type="goal" name="g1"/></event>)");
    group().checkGoal();
    world().setPickerSeedSource([] { return 1u; });
    bool picked = false;
    // A seed that draws a cost other than 0 finds nothing, so seeds are tried until one succeeds.
    for (uint32_t seed = 1; seed < 50 && !picked; ++seed) {
        world().setPickerSeedSource([seed] { return seed; });
        picked = world().pickEvents();
    }
    ASSERT_TRUE(picked);
    ASSERT_EQ(world().getEvents().size(), 1u);
    // Now nothing qualifies (the goal prerequisite is gone with a fresh group): false, unchanged.
    group().clear();
    EXPECT_FALSE(world().pickEvents());
    EXPECT_EQ(world().getEvents().size(), 1u);
}

// Both events cost 0 and neither pairs, so the seed decides which one is offered. "rain" is unique
// and must leave the pool once run, while "wind" must stay.
TEST_F(EventTest, RunningAnEventAppliesItRecordsItAndUniqueOnesLeave) {
    loadEvents(R"(<event id="rain" cost="0" canPair="false" unique="true">
                    <effect type="area" area="forest" resource="wood" value="3"/>
                    <effect type="inventory" itemType="resource" name="food" value="-4"/>
                  </event>
                  <event id="wind" cost="0" canPair="false"/>)");
    Event* rain = nullptr;
    for (uint32_t seed = 1; seed < 200 && rain == nullptr; ++seed) {
        world().setPickerSeedSource([seed] { return seed; });
        engine::Random::seed(seed);
        // The pick has to succeed before element 0 is read: after a failure the list may be empty.
        if (world().pickEvents() && world().getEvents()[0]->getId() == "rain") {
            rain = world().getEvents()[0];
        }
    }
    ASSERT_NE(rain, nullptr);
    world().runEvent(1);  // outside the picked events: nothing happens
    EXPECT_EQ(world().getEvents().size(), 1u);
    EXPECT_TRUE(world().getEventHistory().empty());
    // One run applies the effects, empties the picked events, records the id and, as "rain" is
    // unique, moves it from the pool to the discarded ones.
    world().runEvent(0);
    EXPECT_TRUE(world().getEvents().empty());
    // The area effect adds to the yield: 2 + 3. The inventory effect takes food from the group: 10
    // - 4 = 6.
    EXPECT_EQ(world().getAreas().at("forest").resources.at("wood"), 5);
    EXPECT_EQ(group().getFood(), 6);
    EXPECT_TRUE(world().eventHappened("rain"));
    EXPECT_EQ(world().getDiscardedEvents(), std::vector<std::string>{"rain"});
    ASSERT_EQ(world().getEventPool().size(), 1u);
    EXPECT_EQ(world().getEventPool()[0]->getId(), "wind");
    EXPECT_EQ(rain->getId(), "rain");  // still alive for whoever held it

    // Only "wind" is left, and it can come again and again.
    for (int i = 0; i < 3; ++i) {
        bool picked = false;
        for (uint32_t seed = 1; seed < 50 && !picked; ++seed) {
            world().setPickerSeedSource([seed] { return seed; });
            picked = world().pickEvents();
        }
        ASSERT_TRUE(picked);
        EXPECT_EQ(world().getEvents()[0]->getId(), "wind");
        world().runEvent(0);
    }
    // One "rain" and three times "wind": repeats are recorded each time.
    EXPECT_EQ(world().getEventHistory().size(), 4u);
    EXPECT_EQ(world().getEventPool().size(), 1u);
}

// Only the name has an entry in the dictionary, so one event shows both a found text and the
// fallback.
TEST_F(EventTest, TextsComeFromTheEventsDictionary) {
    assets_.write("lang/events_en.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>wind_name</key><string>Wind</string></dict></plist>)");
    loadEvents(R"(<event id="wind" cost="0"/>)");
    const Event& wind = *world().getEventPool()[0];
    // The name comes back in capitals although the dictionary holds "Wind".
    EXPECT_EQ(wind.getName(), "WIND");
    EXPECT_EQ(wind.getDescr(), "wind_descr");  // no text: the key itself
    EXPECT_EQ(wind.getEffect(), "wind_effect");
}

TEST_F(EventTest, ClearEmptiesEveryEventContainer) {
    loadEvents(R"(<event id="wind" cost="0" canPair="false" unique="true"/>)");
    // The discarded list and the history are filled by hand, so that clearing them has something
    // to remove.
    world().discardEvent("wind");
    world().addToHistory("wind");
    EXPECT_EQ(world().getEventFrequency(), 50);
    world().clear();
    // Clearing puts a fixed id in place of the story's own, and reaches past the world into the
    // statistics and the group's camps.
    EXPECT_EQ(world().getId(), "storyCleared");
    EXPECT_TRUE(world().getEventPool().empty());
    EXPECT_TRUE(world().getEventHistory().empty());
    EXPECT_TRUE(world().getDiscardedEvents().empty());
    EXPECT_TRUE(stats().getMigrationStats().empty());
    EXPECT_TRUE(group().getCamps().empty());
}

}  // namespace
