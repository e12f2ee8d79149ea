// Reading story documents: defaults of every attribute table, section order, goal order passes,
// the event file, and files that are missing, malformed or named unsafely.
#include <gtest/gtest.h>

#include "Classes/model/EffectBlock.h"
#include "Classes/shell/AudioRepository.h"
#include "engine/core/Log.h"
#include "tests/model/StoryFixture.h"

namespace {

using namespace Veyrun;

// Loads small inline stories and checks the state they leave in the world, the group, the
// statistics and the audio repository. Each test hands the story text, the event text and an id to
// loadStory, with an event file name where one matters, and then reads the result back through the
// game's own getters. Several tests load more than once, which shows what a load replaces and what
// it leaves standing. The expected defaults are written out as numbers here, so changing a default
// in the loader means changing it in these tests as well.
class StoryLoaderTest : public test::StoryFixture {};

// Keeps the order of the pending list, so one comparison checks both which goals were taken and in
// what sequence.
std::vector<std::string> goalIds() {
    std::vector<std::string> ids;
    for (const auto& goal : Group::getInstance().getPendingGoals()) {
        ids.push_back(goal->getId());
    }
    return ids;
}

TEST_F(StoryLoaderTest, MissingMalformedOrUnsafeFilesGiveAnEmptyStory) {
    // Besides unreadable text, the list has a well-formed document with the wrong root element,
    // which must be treated the same way.
    const char* const broken[] = {"", "<story id=\"x\"", "not xml at all", "<other id=\"x\"/>"};
    for (const char* content : broken) {
        // Sets a value other than 0 first, so that the 0 expected below proves the failed load
        // reset it.
        world().setEventFrequency(40);
        loadStory(content, "", "broken");
        EXPECT_EQ(world().getId(), "") << content;
        EXPECT_EQ(world().getSpecies(), "");
        EXPECT_EQ(world().getEventFrequency(), 0);
        EXPECT_TRUE(group().getCamps().empty());
        EXPECT_EQ(group().getCurrentCamp(), nullptr);
        EXPECT_EQ(group().getFood(), 0);
        EXPECT_EQ(group().getMaxFood(), 0);
        EXPECT_EQ(stats().getScoreThresholds(), (std::vector<int>{0, 0, 0, 0, 0}));
    }
    world().load("absent");
    EXPECT_EQ(world().getId(), "");

    // A story id that would leave the stories folder is refused before any file is opened.
    assets_.write("secret.xml", R"(<story id="secret"/>)");
    // The file secret.xml really exists one level above the stories folder, so "../secret" would
    // find it if the name were let through. The other names try an absolute path and a backslash.
    for (const char* unsafe : {"../secret", "/etc/passwd", "a\\b", ""}) {
        // A new capture for each name, so a message logged for the previous one cannot satisfy the
        // check. The message matters because a file that is merely missing would leave the same
        // empty id.
        engine::LogCapture capture;
        world().load(unsafe);
        EXPECT_EQ(world().getId(), "") << unsafe;
        EXPECT_TRUE(capture.contains("StoryLoader::readDocument - error, refused file name"))
            << unsafe;
    }
}

// The scores are also given out of line with their storage: A, B and C fill the last three of five
// slots in reverse, and the two grades not given stay 0, hence 0, 0, 8, 5, 3.
TEST_F(StoryLoaderTest, SectionsApplyInTheirFixedOrderWhateverTheFileOrder) {
    // "init" comes first in the file but still finds the camp read after it.
    loadStory(R"(<story id="order" species="neanderthal">
      <init camp="second" food="20" maxFood="15" distHunting="0.1" effectHunter="0.5"/>
      <scores A="3" B="5" C="8"/>
      <camps><camp name="first"/><camp name="second"/><camp name="second"/></camps>
    </story>)",
              "", "order");
    EXPECT_EQ(world().getId(), "order");
    EXPECT_EQ(world().getSpecies(), "neanderthal");
    ASSERT_EQ(group().getCamps().size(), 3u);  // same-named camps are two camps
    ASSERT_NE(group().getCurrentCamp(), nullptr);
    // Compares addresses, because two camps share the name "second" and a name check could not
    // tell them apart. The first match wins, index 1 and not 2.
    EXPECT_EQ(group().getCurrentCamp(), group().getCamps()[1].get());
    EXPECT_EQ(group().getFood(), 20);  // above the limit until the first update
    // A change of 0 is enough to apply the limit: 20 drops to the maximum of 15.
    group().updateFood(0);
    EXPECT_EQ(group().getFood(), 15);
    EXPECT_FLOAT_EQ(group().getDistHunting(), 0.1f);
    EXPECT_FLOAT_EQ(group().getEffectHunter(), 0.5f);
    EXPECT_EQ(stats().getScoreThresholds(), (std::vector<int>{0, 0, 8, 5, 3}));
}

// Pairs sparse records with full ones in each catalogue, so defaults and given values are checked
// from a single load.
TEST_F(StoryLoaderTest, CatalogueDefaults) {
    loadStory(R"(<story id="d">
      <animals>
        <animal name="deer"/>
        <animal name="bison" maxVelocity="70" acceleration="2" resistance="3" anchorY="0.5">
          <hunt><tool name="spear" value="2"/><food value="3"/><food value="9"/></hunt>
          <butcher><tool name="knife" value="1"/></butcher>
          <resources><resource name="food" value="8"/><resource value="2"/><resource name="food" value="9"/></resources>
        </animal>
        <animal name="deer" resistance="5"/>
      </animals>
      <areas><area name="a"/><area name="b"><reqs><food value="2"/><tool name="basket" value="1"/></reqs>
        <resources><resource name="wood" value="0x10"/><resource name="bad" value="many"/></resources></area></areas>
      <blocks><block name="river"><food value="3"/><tool name="rope" value="1"/><prey name="deer" value="2"/></block><block/></blocks>
      <tools><tool name="spear"><resources><resource name="wood" value="2"/></resources></tool><tool/></tools>
    </story>)",
              "", "d");
    const Animal& deer = world().getAnimals().at("deer");
    // The second "deer" gives only a resistance, so 50, 1 and the anchor of 1 below are the
    // defaults. Had the two records been merged, this test would not notice, as the first one
    // gives nothing but its name.
    EXPECT_FLOAT_EQ(deer.maxVelocity, 50);
    EXPECT_FLOAT_EQ(deer.acceleration, 1);
    EXPECT_FLOAT_EQ(deer.resistance, 5);  // the later record replaces the earlier whole
    EXPECT_FLOAT_EQ(deer.anchorY, 1);
    EXPECT_EQ(deer.food, 0);
    EXPECT_TRUE(deer.resources.empty());
    const Animal& bison = world().getAnimals().at("bison");
    EXPECT_FLOAT_EQ(bison.maxVelocity, 70);
    EXPECT_FLOAT_EQ(bison.anchorY, 0.5f);
    EXPECT_EQ(bison.food, 3);  // the first "food" of "hunt"
    EXPECT_EQ(bison.huntTools, (Counts{{"spear", 2}}));
    EXPECT_EQ(bison.butcherTools, (Counts{{"knife", 1}}));
    // Named lists keep the last value of a repeated name, 9 over 8, whereas the food of "hunt"
    // above keeps the first, 3 over 9.
    EXPECT_EQ(bison.resources, (Counts{{"", 2}, {"food", 9}}));  // nameless entry, later wins
    EXPECT_EQ(world().getAreas().at("a").foodReq, 0);
    EXPECT_EQ(world().getAreas().at("b").foodReq, 2);
    EXPECT_EQ(world().getAreas().at("b").tools, (Counts{{"basket", 1}}));
    // "0x10" is read as hexadecimal, 16. "many" is no number and reads as 0, but its entry is
    // still stored.
    EXPECT_EQ(world().getAreas().at("b").resources, (Counts{{"bad", 0}, {"wood", 16}}));
    const Block& river = world().getBlocks().at("river");
    EXPECT_EQ(river.food, 3);
    EXPECT_EQ(river.tools, (Counts{{"rope", 1}}));
    EXPECT_EQ(river.preys, (Counts{{"deer", 2}}));
    // A block without a name is kept under an empty key instead of being dropped; the nameless
    // tool below behaves the same way.
    EXPECT_EQ(world().getBlocks().count(""), 1u);
    EXPECT_EQ(world().getTools().at("spear").resources, (Counts{{"wood", 2}}));
    EXPECT_EQ(world().getTools().count(""), 1u);
}

TEST_F(StoryLoaderTest, CampDefaultsAndInitCounts) {
    loadStory(R"(<story id="c">
      <camps>
        <camp name="bare"/>
        <camp name="full" x="0.3" y="0.7" foodReq="4" background="valley" canSnow="no" canRain="0" block="river">
          <activities><activity name="gather" x="0.2" y="0.5"/><activity name="hunt" scale="1.5"/></activities>
          <herds><herd name="deer" number="4"/><herd name="deer" number="7"/><herd name="hare"/></herds>
          <areas><area name="forest"/><area name="forest"/><area/></areas>
        </camp>
      </camps>
      <init camp="full" maxFood="10">
        <resources><resource name="wood" value="0"/><resource name="flint" value="-2"/></resources>
        <tools><tool name="spear" value="2"/></tools><preys><prey name="deer" value="0"/></preys>
      </init>
    </story>)",
              "", "c");
    const Camp& bare = camp("bare");
    // Snow and rain are allowed unless a camp turns them off.
    EXPECT_TRUE(bare.canSnow());
    EXPECT_TRUE(bare.canRain());
    EXPECT_FALSE(bare.isBlocked());
    EXPECT_EQ(bare.getFoodReq(), 0);
    EXPECT_EQ(bare.getBackground(), "");
    const Camp& full = camp("full");
    EXPECT_FLOAT_EQ(full.getX(), 0.3f);
    EXPECT_FLOAT_EQ(full.getY(), 0.7f);
    EXPECT_EQ(full.getFoodReq(), 4);
    EXPECT_EQ(full.getBackground(), "valley");
    // The file writes "no" for snow and "0" for rain; both read as false.
    EXPECT_FALSE(full.canSnow());
    EXPECT_FALSE(full.canRain());
    EXPECT_EQ(full.getBlock(), "river");
    ASSERT_EQ(full.getActivities().size(), 2u);
    EXPECT_EQ(full.getActivities()[0].name, "gather");
    // An absent scale reads as 0, not 1, and an absent position as 0 too, so "gather" and "hunt"
    // each show the default of what they leave out.
    EXPECT_FLOAT_EQ(full.getActivities()[0].scale, 0);
    EXPECT_FLOAT_EQ(full.getActivities()[1].x, 0);
    EXPECT_FLOAT_EQ(full.getActivities()[1].scale, 1.5f);
    // Herds are stored by name, so the second "deer" replaces 4 with 7 instead of adding to it,
    // and "hare" without a number is present with 0.
    EXPECT_EQ(full.getHerds(), (Counts{{"deer", 7}, {"hare", 0}}));
    // Areas are a plain list, unlike herds: the repeated "forest" and the nameless area both stay,
    // in file order.
    EXPECT_EQ(full.getAreas(), (std::vector<std::string>{"forest", "forest", ""}));
    // Init lists are stored as written: 0 entries exist, nothing is clamped.
    EXPECT_EQ(group().getResources(), (Counts{{"flint", -2}, {"wood", 0}}));
    EXPECT_EQ(group().getTools(), (Counts{{"spear", 2}}));
    EXPECT_EQ(group().getPreys(), (Counts{{"deer", 0}}));
    // The init element sets a maximum of 10 but no food, and the maximum does not fill the store.
    EXPECT_EQ(group().getFood(), 0);
}

// There is no falling back to the first camp, so code that asks for the current camp has to expect
// null after such a story.
TEST_F(StoryLoaderTest, InitCampThatMatchesNothingLeavesNoCurrentCamp) {
    loadStory(R"(<story id="n"><camps><camp name="a"/></camps><init camp="b"/></story>)", "", "n");
    EXPECT_EQ(group().getCurrentCamp(), nullptr);
}

// Goals are taken by order number, from 0 up to one less than the number of goals in the file.
// Here three goals give the orders 0 to 2, so all are taken, sorted.
TEST_F(StoryLoaderTest, GoalOrderPasses) {
    loadStory(R"(<story id="g"><goals>
      <goal id="two" order="2"/><goal id="zero" order="0"/><goal id="one" order="1"/>
    </goals></story>)",
              "", "g");
    EXPECT_EQ(goalIds(), (std::vector<std::string>{"zero", "one", "two"}));
    // Goal "b" gives no order and is still taken, right after "a".
    loadStory(R"(<story id="g"><goals>
      <goal id="a" order="0"/><goal id="b"/><goal id="late" order="5"/><goal id="neg" order="-1"/>
    </goals></story>)",
              "", "g");
    // Four goals: orders 0..3 are read; 5 and -1 never are.
    EXPECT_EQ(goalIds(), (std::vector<std::string>{"a", "b"}));
    // Goals with the same order keep their file order. Three goals allow the orders 0 to 2, so 5
    // is left out. The result holds nothing from the load before, which shows that pending goals
    // are replaced and not added to.
    loadStory(R"(<story id="g"><goals>
      <goal id="x" order="0"/><goal id="y" order="0"/><goal id="drop" order="5"/>
    </goals></story>)",
              "", "g");
    EXPECT_EQ(goalIds(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(StoryLoaderTest, RequirementsOfGoalsAndInnovations) {
    loadStory(R"(<story id="r">
      <goals><goal id="g" order="0"><reqs>
        <req type="resource" option="wood"/>
        <req type="tool" option="spear" value="2" exact="true"/>
        <req type="prey" option="deer" value="1"/>
        <req type="unblock" option="c2" value="9"/>
        <req type="innovation" option="fire"/>
        <req type="move" option="c1"/>
        <req type="event" option="flood"/>
        <req type="weather" option="rain"/>
      </reqs></goal></goals>
      <innovations><innovation id="fire" branch="craft">
        <improvs><improv type="cost" activity="move" value="1"/><improv type="magic"/><improv type="huntDistance" value="2"/></improvs>
        <reqs><req type="resource" option="food" value="3"/></reqs>
        <prereqs><pre id="spark"/><pre/></prereqs>
      </innovation><innovation/></innovations>
    </story>)",
              "", "r");
    const auto& requirements = group().getPendingGoals()[0]->getRequirements();
    // Stops the test on a wrong size, because the loop below indexes an array of seven names by
    // position.
    ASSERT_EQ(requirements.size(), 7u);  // the unknown type is skipped
    const char* const types[] = {"resource",   "tool", "prey", "unblock",
                                 "innovation", "move", "event"};
    for (size_t i = 0; i < requirements.size(); ++i) {
        EXPECT_EQ(requirements[i]->getType(), types[i]);
    }
    EXPECT_EQ(requirements[0]->getValue(), 0);
    EXPECT_TRUE(requirements[0]->isCompleted());  // no value: holding 0 or more
    EXPECT_TRUE(requirements[1]->isExact());
    EXPECT_EQ(requirements[1]->getValue(), 2);
    EXPECT_EQ(requirements[3]->getValue(), 0);  // not a counted kind
    // The innovation without any attribute counts as well; its id is simply empty.
    ASSERT_EQ(group().getInnovations().size(), 2u);
    const Innovation& fire = *group().getInnovations()[0];
    EXPECT_EQ(fire.getBranch(), "craft");
    // Three improvements are listed, but the unknown "magic" is skipped, which leaves two without
    // disturbing the one after it.
    EXPECT_EQ(fire.getImprovements().size(), 2u);
    EXPECT_EQ(fire.getRequirements().size(), 1u);
    // A prerequisite without an id is kept as an empty entry. Only unknown types are dropped, not
    // incomplete records.
    EXPECT_EQ(fire.getPrerequisites(), (std::vector<std::string>{"spark", ""}));
    EXPECT_EQ(group().getInnovations()[1]->getId(), "");
}

TEST_F(StoryLoaderTest, EventFileAndItsDefaults) {
    // The name in the file attribute has to match the last argument of loadStory, or the events
    // would not be found. The init element makes "c2" the current camp, while the herd lives in
    // "c1".
    loadStory(R"(<story id="e"><events frequency="35" file="eventsOfE"/>
      <camps><camp name="c1"><herds><herd name="deer" number="3"/></herds></camp><camp name="c2"/></camps>
      <init camp="c2"/></story>)",
              R"(<events>
        <event id="plain"/>
        <event id="rich" category="weather" cost="-2" canPair="false" unique="yes">
          <effect type="herd"/><effect type="block"/><effect type="teleport"/>
          <prereq type="goal" name="g"/><prereq type="event" name="plain"/><prereq type="moon" name="x"/>
        </event>
      </events>)",
              "e", "eventsOfE");
    EXPECT_EQ(world().getEventFrequency(), 35);
    const auto& pool = world().getEventPool();
    // Asserted, not just expected, since both events are reached by index below.
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0]->getId(), "plain");
    // The event "plain" has only an id, so this and the next checks show the defaults: no cost,
    // may be paired, may repeat.
    EXPECT_EQ(pool[0]->getCost(), 0);
    EXPECT_TRUE(pool[0]->canPair());
    EXPECT_FALSE(pool[0]->unique());
    EXPECT_TRUE(pool[0]->getEffects().empty());
    const Event& rich = *pool[1];
    EXPECT_EQ(rich.getCategory(), "weather");
    // A negative cost is stored as written, not raised to 0.
    EXPECT_EQ(rich.getCost(), -2);
    EXPECT_FALSE(rich.canPair());
    EXPECT_TRUE(rich.unique());
    // The unknown "teleport" is skipped and the other two keep their file order.
    ASSERT_EQ(rich.getEffects().size(), 2u);
    EXPECT_EQ(rich.getEffects()[0]->getType(), "herd");
    EXPECT_EQ(rich.getEffects()[1]->getType(), "block");
    // Prerequisites are sorted by type into two separate lists, and the unknown "moon" goes into
    // neither.
    EXPECT_EQ(rich.getGoalPrereqs(), std::vector<std::string>{"g"});
    EXPECT_EQ(rich.getEventPrereqs(), std::vector<std::string>{"plain"});
    // A herd effect without name reaches every herd of every camp.
    rich.getEffects()[0]->apply();
    // The herd starts with 3 animals and the absent value reads as 0, so applying the effect
    // leaves the count alone.
    EXPECT_EQ(camp("c1").getNumAnimals("deer"), 3);  // value 0
    // The block placeholders name nothing.
    rich.getEffects()[1]->apply();
    EXPECT_FALSE(camp("c1").isBlocked());
}

TEST_F(StoryLoaderTest, MissingOrUnsafeEventFileGivesNoEvents) {
    loadStory(R"(<story id="e"><events frequency="20" file="none"/></story>)", "", "e");
    // The frequency comes from the story file, so it is set even when the event file cannot be
    // read.
    EXPECT_EQ(world().getEventFrequency(), 20);
    EXPECT_TRUE(world().getEventPool().empty());
    // A well-formed file with one event, placed where "../stories/evil" leads from the events
    // folder. An empty pool therefore means that the name was refused, not that there was nothing
    // to read.
    assets_.write("stories/evil.xml", "<events><event id=\"x\"/></events>");
    // Created after the first load, so the message has to come from the second.
    engine::LogCapture capture;
    loadStory(R"(<story id="e"><events frequency="20" file="../stories/evil"/></story>)", "", "e");
    EXPECT_TRUE(world().getEventPool().empty());
    EXPECT_TRUE(capture.contains("StoryLoader::readDocument - error, refused file name"));
}

TEST_F(StoryLoaderTest, CharactersRegisterNamesPortraitsAndVoices) {
    loadStory(R"(<story id="ch"><characters>
      <character activity="mentor" name="Aru" voice="old" portrait="aru"/>
      <character activity="hunt" name="Bo" voice="deep"/>
      <character activity="gather" name="Ona" voice="v1" portrait="p1"/>
      <character activity="gather" name="Ita" voice="v2" portrait="p2"/>
      <character activity="make" name="Kel" portrait="k"/>
    </characters></story>)",
              "", "ch");
    EXPECT_EQ(world().getMentorName(), "Aru");
    // Without a portrait, "hunt" registers neither portrait nor name, yet its voice is stored all
    // the same, as checked below.
    EXPECT_FALSE(world().activityPortraitExists("hunt"));
    EXPECT_EQ(world().getNameForActivity("hunt"), "");
    EXPECT_TRUE(world().activityPortraitExists("gather"));
    // Two characters share "gather", and the later one replaces name, portrait and voice together.
    EXPECT_EQ(world().getNameForActivity("gather"), "Ita");
    EXPECT_EQ(world().getPortraitForActivity("gather"), "p2");
    const auto& voices = AudioRepository::getInstance().getVoices();
    // at() throws for a missing key, so these lines also prove that each activity was registered;
    // for "make" that is the point of the check.
    EXPECT_EQ(voices.at("hunt"), "deep");
    EXPECT_EQ(voices.at("gather"), "v2");
    EXPECT_EQ(voices.at("make"), "");  // registered even when empty
    // The mentor's name stays until a later story names another mentor.
    loadStory(R"(<story id="other"/>)", "", "other");
    EXPECT_EQ(world().getMentorName(), "Aru");
    // Portraits, unlike the mentor's name, do not outlast the story that registered them.
    EXPECT_FALSE(world().activityPortraitExists("gather"));
}

TEST_F(StoryLoaderTest, WorldIdsThroughItsLife) {
    world().clear();
    // A cleared world has an id of its own, different from the empty one a failed load leaves, so
    // the two states can be told apart.
    EXPECT_EQ(world().getId(), "storyCleared");
    loadBase();
    EXPECT_EQ(world().getId(), "test");
    EXPECT_EQ(stats().getNumMigrations(), 0);
}

}  // namespace
