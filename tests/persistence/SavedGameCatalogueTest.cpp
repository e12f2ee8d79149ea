// The inventory of a saved game beyond the story's starting inventory: entries that play creates
// (gathering, making, hunting, butchering, migrating, innovating, clearing a route) come back on
// continue; ids the story does not name, or names for two categories, are not created; a new
// game leaves none of them behind.
#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "engine/core/PropertyList.h"
#include "tests/persistence/ChildProcess.h"
#include "tests/persistence/PersistenceFixture.h"
#include "tests/support/PlatformSkips.h"
#include "tests/support/TempDir.h"

namespace {

// Starts with wood only: everything else the group comes to hold is made in play. "turtle" is
// both an animal and a marsh yield, so its inventory key cannot say which of the two it counts.
const char* const kCatalogueStory = R"(
<story id="catalogueTest" species="antecessor">
  <innovations>
    <innovation id="paint" branch="art"><reqs><req type="resource" option="ochre" value="0"/></reqs></innovation>
  </innovations>
  <animals>
    <animal name="deer">
      <resources><resource name="food" value="6"/><resource name="hide" value="1"/><resource name="bone" value="2"/></resources>
      <butcher><tool name="flake" value="1"/></butcher>
    </animal>
    <animal name="turtle"/>
  </animals>
  <areas>
    <area name="beach"><resources><resource name="food" value="3"/><resource name="shell" value="2"/></resources></area>
    <area name="quarry"><resources><resource name="flint" value="2"/></resources></area>
    <area name="marsh"><resources><resource name="turtle" value="1"/></resources></area>
  </areas>
  <blocks><block name="scree"><tool name="hammer" value="1"/></block></blocks>
  <tools><tool name="flake"><resources><resource name="flint" value="1"/></resources></tool></tools>
  <camps>
    <camp name="c1"><herds><herd name="deer" number="5"/></herds>
      <areas><area name="beach"/><area name="quarry"/></areas></camp>
    <camp name="c2" block="scree"/>
  </camps>
  <goals><goal id="g1" order="0"/></goals>
  <scores A="3" B="5" C="8"/>
  <init maxFood="40" food="20" camp="c1">
    <resources><resource name="wood" value="3"/></resources>
  </init>
</story>)";

const char* const kStory = "catalogueTest";

class SavedGameCatalogueTest : public test::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        dir_.write("assets/stories/catalogueTest.xml", kCatalogueStory);
    }

    void startCatalogueGame() {
        data().setCurrentStory(kStory, 0);
        world().load(kStory);
        data().resetStoredData(kStory);
        data().newMigration();
    }

    // Every way play creates an inventory entry the story does not start with.
    void playMidGame() {
        group().gather("beach");   // shell
        group().gather("quarry");  // flint
        group().make("flake");     // a tool, paid in flint
        group().make("flake");
        group().hunt(2, "deer");        // a prey
        group().butcher("deer", true);  // hide and bone, one flake spent
        group().migrate();              // more bone
        data().newMigration();
        group().innovate("paint");  // an ochre entry at 0, as its cost is taken
        group().unblock("c2");      // a hammer entry at 0, as the block's tool is spent
    }

    engine::ValueMap onDisk() const {
        std::optional<engine::Value> root = engine::parsePropertyList(test::readFile(storePath()));
        return root ? root->asValueMap() : engine::ValueMap{};
    }
};

TEST_F(SavedGameCatalogueTest, ItemsMadeInPlayComeBackInAFreshProcess) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    startCatalogueGame();
    playMidGame();
    // The mid-game really holds entries the starting inventory lacks.
    ASSERT_EQ(group().getResources().at("shell"), 2);
    ASSERT_EQ(group().getResources().at("flint"), 0);
    ASSERT_EQ(group().getResources().at("hide"), 1);
    ASSERT_EQ(group().getResources().at("bone"), 6);
    ASSERT_EQ(group().getResources().count("ochre"), 1u);
    ASSERT_EQ(group().getTools().at("flake"), 1);
    ASSERT_EQ(group().getTools().count("hammer"), 1u);
    ASSERT_EQ(group().getPreys().at("deer"), 1);
    const std::string before = test::dumpState();
    ASSERT_TRUE(data().storeState());

    // The child of the saved-game tests continues the current story and dumps what it holds.
    const std::string out = dir_.path() + "/dump.txt";
    ASSERT_EQ(test::runTestInFreshProcess("SavedGameChild.ContinueAndDump",
                                          {{"VEYRUN_SAVE_STORE", storePath()},
                                           {"VEYRUN_SAVE_ASSETS", assetRoot()},
                                           {"VEYRUN_SAVE_OUT", out}}),
              0);
    EXPECT_EQ(test::readFile(out), before);

    world().load(kStory);
    data().loadState();
    EXPECT_EQ(test::dumpState(), before);
}

TEST_F(SavedGameCatalogueTest, OnlyIdsOfOneCategoryOfTheStoryAreCreated) {
    struct Case {
        const char* id;
        int resource, prey, tool;  // the count expected in each category, -1 for no entry
    };
    const Case cases[] = {
        {"shell", 4, -1, -1},      // an area yield
        {"bone", 5, -1, -1},       // a butchering yield
        {"flint", 6, -1, -1},      // a tool's cost
        {"ochre", 7, -1, -1},      // an innovation's cost
        {"deer", -1, 2, -1},       // a catalogue animal
        {"flake", -1, -1, 3},      // a catalogue tool
        {"hammer", -1, -1, 1},     // a tool a block spends
        {"turtle", -1, -1, -1},    // an animal and a yield: the key cannot tell which
        {"flintlock", -1, -1, -1}  // not in the story at all
    };
    startCatalogueGame();
    for (const Case& c : cases) {
        int saved = c.resource >= 0 ? c.resource : c.prey >= 0 ? c.prey : c.tool >= 0 ? c.tool : 9;
        store().setInteger(std::string(kStory) + "_inventory_" + c.id, saved);
    }
    // A starting entry whose key a save lacks (the new game wrote one).
    store().remove(std::string(kStory) + "_inventory_wood");
    world().load(kStory);
    data().loadState();
    auto countIn = [](const Veyrun::Counts& counts, const std::string& id) {
        auto found = counts.find(id);
        return found == counts.end() ? -1 : found->second;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countIn(group().getResources(), c.id), c.resource) << c.id;
        EXPECT_EQ(countIn(group().getPreys(), c.id), c.prey) << c.id;
        EXPECT_EQ(countIn(group().getTools(), c.id), c.tool) << c.id;
    }
    // A story id without a saved key gets no entry; a starting entry without one reads 0.
    EXPECT_EQ(countIn(group().getResources(), "hide"), -1);
    EXPECT_EQ(countIn(group().getResources(), "wood"), 0);
}

TEST_F(SavedGameCatalogueTest, ANewGameLeavesNoItemOfTheLastGameBehind) {
    startCatalogueGame();
    playMidGame();
    ASSERT_TRUE(data().storeState());
    startCatalogueGame();
    for (const char* id : {"shell", "flint", "hide", "bone", "ochre", "deer", "flake", "hammer"}) {
        EXPECT_EQ(onDisk().count(std::string(kStory) + "_inventory_" + id), 0u) << id;
    }
    // The new game saved before it made anything continues with the starting inventory only.
    const std::string fresh = test::dumpState();
    ASSERT_TRUE(data().storeState());
    world().load(kStory);
    data().loadState();
    EXPECT_EQ(test::dumpState(), fresh);
}

}  // namespace
