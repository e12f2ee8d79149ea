// The saved game: stored, read back in a fresh process, cleared for a new game; what an older or
// damaged save gives.
#include <gtest/gtest.h>

#include <cstdlib>     // Required for: std::getenv
#include <filesystem>  // Required for: std::filesystem::exists

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "tests/persistence/ChildProcess.h"
#include "tests/persistence/PersistenceFixture.h"
#include "tests/support/PlatformSkips.h"
#include "tests/support/TempDir.h"

namespace {

using test::PersistenceFixture;

// Most tests below edit either the running game or single store keys, continue the game and then
// check what came back. Keys set by hand stand for saves that play would not easily produce, such
// as gaps in a list or ids the story lacks.
class SavedGameTest : public PersistenceFixture {
protected:
    // The keys and values the store's file holds on disk.
    engine::ValueMap onDisk() const {
        // Reads the file and not the open store, so a write still pending in memory does not show
        // up here. A file that does not parse gives an empty map, on which `at` throws.
        std::optional<engine::Value> root = engine::parsePropertyList(test::readFile(storePath()));
        return root ? root->asValueMap() : engine::ValueMap{};
    }
};

// The other half of the round trip: run alone in a fresh process by the tests below.
TEST(SavedGameChild, ContinueAndDump) {
    const char* storeFile = std::getenv("VEYRUN_SAVE_STORE");
    const char* assets = std::getenv("VEYRUN_SAVE_ASSETS");
    const char* out = std::getenv("VEYRUN_SAVE_OUT");
    // getenv gives null for an unset variable, so an ordinary run of the whole test program skips
    // this body.
    if (!storeFile || !assets || !out) {
        GTEST_SKIP() << "run by the saved-game tests in a fresh process";
    }
    // The order matters: the current story's id is read from the store, and loading that story
    // needs the asset root.
    engine::KeyValueStore::getInstance().open(storeFile);
    engine::FileUtils::getInstance().setAssetRoot(assets);
    Veyrun::World::getInstance().load(Veyrun::UserData::getInstance().getCurrentStory());
    // Comes after the world's load because the saved values are laid over a loaded story; with an
    // empty world id loadState logs an error and changes nothing.
    Veyrun::UserData::getInstance().loadState();
    std::string dump = test::dumpState();
    // The parent sees no more of this process than its exit status, so the dump travels back
    // through a file.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(out, dump));
}

// Continues the saved game in a fresh process and gives what it holds then.
std::string continueInFreshProcess(const std::string& storeFile, const std::string& assets,
                                   const std::string& scratch) {
    const std::string out = scratch + "/dump.txt";
    // The string must match the suite and test name declared above. SavedGameCatalogueTest starts
    // the same child by this name, so a rename has to reach both.
    int status = test::runTestInFreshProcess("SavedGameChild.ContinueAndDump",
                                             {{"VEYRUN_SAVE_STORE", storeFile},
                                              {"VEYRUN_SAVE_ASSETS", assets},
                                              {"VEYRUN_SAVE_OUT", out}});
    // An ASSERT cannot be used in a function that returns a value, so after a failed child the
    // code still goes on to read the file.
    EXPECT_EQ(status, 0);
    return test::readFile(out);
}

TEST_F(SavedGameTest, AMidGameComesBackWholeInAFreshProcess) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    startNewGame();
    playMidGame();
    // The mid-game really holds what the save must carry.
    ASSERT_EQ(world().getDiscardedEvents().size(), 3u);
    ASSERT_EQ(group().getAchievedGoals().size(), 2u);
    ASSERT_EQ(group().getDevelopedInnovations().size(), 1u);
    ASSERT_EQ(data().getNumMigrations(), 1);
    ASSERT_EQ(group().getMaxFood(), 35);
    ASSERT_EQ(group().findCamp("c2")->getFoodReq(), 2);
    // A new game saves 1 stone for the river, so 3 proves that the area has moved away from its
    // starting yield.
    ASSERT_EQ(world().getAreas().at("river").resources.at("stone"), 3);
    const std::string before = test::dumpState();

    ASSERT_TRUE(data().storeState());
    // The child opens the file on its own, so a write held back in this process would be missing
    // from its state.
    EXPECT_FALSE(store().hasUnflushedWrites());
    EXPECT_EQ(continueInFreshProcess(storePath(), assetRoot(), dir_.path()), before);

    // The same in this process, from a freshly loaded story.
    continueGame();
    EXPECT_EQ(test::dumpState(), before);
}

TEST_F(SavedGameTest, WritesEveryKeyOfTheStateAndFlushesOnce) {
    startNewGame();
    // One gather gives the numbers expected below: the forest yields 5 food and 2 wood, so food
    // goes from 20 to 25, and the first stay counts one action taken.
    group().gather("forest");
    data().storeState();
    // The whole map is compared, so a surplus key fails just as a missing one does, and a new kind
    // of saved key needs its entry here. Zero counts, undeveloped innovations, pending goals and
    // open camps (an empty block) are written too. A herd the camp does not have, such as bison in
    // c3, gets no key.
    const engine::ValueMap expected = {
        {"currentStory", engine::Value("saveTest")},
        {"currentStoryOrder", engine::Value(0)},
        {"saveTest_numLayers", engine::Value(0)},
        {"saveTest_inventory_food", engine::Value(25)},
        {"saveTest_currentCamp", engine::Value("c1")},
        {"saveTest_inventory_bone", engine::Value(0)},
        {"saveTest_inventory_stone", engine::Value(0)},
        {"saveTest_inventory_wood", engine::Value(5)},
        {"saveTest_inventory_deer", engine::Value(0)},
        {"saveTest_inventory_axe", engine::Value(1)},
        {"saveTest_goal_g1", engine::Value(false)},
        {"saveTest_goal_g2", engine::Value(false)},
        {"saveTest_goal_g3", engine::Value(false)},
        {"saveTest_innovation_fire", engine::Value(false)},
        {"saveTest_innovation_spear", engine::Value(false)},
        {"saveTest_innovation_basket", engine::Value(false)},
        {"saveTest_block_c1", engine::Value("")},
        {"saveTest_herd_c1_deer", engine::Value(5)},
        {"saveTest_herd_c1_turtle", engine::Value(3)},
        {"saveTest_block_c2", engine::Value("rocks")},
        {"saveTest_herd_c2_bison", engine::Value(7)},
        {"saveTest_block_c3", engine::Value("")},
        {"saveTest_herd_c3_horse", engine::Value(2)},
        {"saveTest_stats_0_actionsTaken", engine::Value(1)},
        {"saveTest_stats_0_animalsHunted", engine::Value(0)},
        {"saveTest_stats_0_campsMoved", engine::Value(0)},
        {"saveTest_stats_0_goalsAchieved", engine::Value(0)},
        {"saveTest_stats_0_innovationsDeveloped", engine::Value(0)},
        {"saveTest_stats_0_toolsMade", engine::Value(0)},
        {"saveTest_area_forest_food", engine::Value(5)},
        {"saveTest_area_forest_wood", engine::Value(2)},
        {"saveTest_area_river_stone", engine::Value(1)},
    };
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(SavedGameTest, WithoutAStoryEverLoadedNothingIsWritten) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    // "noStory" is the world's id only before any story was loaded in this run.
    ASSERT_EQ(test::runTestInFreshProcess("SavedGameNoStoryChild.StoresNothing",
                                          {{"VEYRUN_SAVE_STORE", storePath()}}),
              0);
    // The child's storeState reports success and still creates no file. This check needs the
    // parent to leave its own store unwritten up to here.
    EXPECT_FALSE(std::filesystem::exists(storePath()));
}

TEST_F(SavedGameTest, GoingToTheBackgroundWithoutAStoryPersistsAPendingTutorialFlag) {
    // Both ids stand for no story: the one a world has before its first load, and the empty one.
    for (const char* id : {"noStory", ""}) {
        SCOPED_TRACE(std::string("world id \"") + id + "\"");
        world().setId(id);
        // Pending, as a write from the menus may be when the phone sends the game away.
        store().setBool("gather_showTutorial", std::string(id).empty());
        EXPECT_TRUE(data().storeState());  // what going to the background does
        EXPECT_FALSE(store().hasUnflushedWrites());
        const engine::ValueMap disk = onDisk();
        ASSERT_EQ(disk.count("gather_showTutorial"), 1u);
        EXPECT_EQ(disk.at("gather_showTutorial").asBool(), std::string(id).empty());
        for (const auto& entry : disk) {
            // Saved keys are built as story id, underscore, rest. A state written under the empty
            // id would therefore start with an underscore.
            EXPECT_NE(entry.first.front(), '_') << entry.first;
        }
    }
}

TEST(SavedGameNoStoryChild, StoresNothing) {
    const char* storeFile = std::getenv("VEYRUN_SAVE_STORE");
    // This child takes the store path alone, as it loads no story and hands nothing back but its
    // exit status.
    if (!storeFile) {
        GTEST_SKIP() << "run by SavedGameTest in a fresh process";
    }
    engine::KeyValueStore::getInstance().open(storeFile);
    // Guards the premise: any story loaded earlier in this process would have changed the id.
    ASSERT_EQ(Veyrun::World::getInstance().getId(), "noStory");
    EXPECT_TRUE(Veyrun::UserData::getInstance().storeState());
    EXPECT_FALSE(engine::KeyValueStore::getInstance().hasUnflushedWrites());
}

TEST_F(SavedGameTest, ListsEndAtTheFirstAbsentIndex) {
    startNewGame();
    // Stale keys beyond a gap belong to no list.
    store().setInteger("saveTest_stats_0_actionsTaken", 4);
    store().setInteger("saveTest_stats_1_actionsTaken", 5);
    store().setInteger("saveTest_stats_2_toolsMade", 9);
    store().setInteger("saveTest_stats_2_actionsTaken", 6);
    store().setInteger("saveTest_stats_4_actionsTaken", 8);
    store().setString("saveTest_event_history_0", "gift");
    store().setString("saveTest_event_history_2", "herdsGrow");
    store().setString("saveTest_event_discarded_1", "flood");
    continueGame();
    ASSERT_EQ(data().getMigrationStats().size(), 3u);
    EXPECT_EQ(data().getStat("actionsTaken", 2), 6);
    EXPECT_EQ(data().getStat("toolsMade", 2), 9);
    // A record that exists but lacks one of its keys reads 0 for that statistic.
    EXPECT_EQ(data().getStat("animalsHunted", 1), 0);
    EXPECT_EQ(world().getEventHistory(), std::vector<std::string>{"gift"});
    EXPECT_TRUE(world().getDiscardedEvents().empty());
    // All five events stay in the pool, since the flood behind the gap was not taken as discarded.
    EXPECT_EQ(world().getEventPool().size(), 5u);
}

TEST_F(SavedGameTest, GoalsComeBackAsAPrefixOfTheStoryOrder) {
    startNewGame();
    store().setBool("saveTest_goal_g1", true);
    store().setBool("saveTest_goal_g2", false);
    // g3 is marked achieved behind the unachieved g2. Reading ends at g2, so g3 comes back as
    // pending and the achieved goals have no hole.
    store().setBool("saveTest_goal_g3", true);
    continueGame();
    ASSERT_EQ(group().getAchievedGoals().size(), 1u);
    EXPECT_EQ(group().getAchievedGoals()[0]->getId(), "g1");
    ASSERT_EQ(group().getPendingGoals().size(), 2u);
    EXPECT_EQ(group().getPendingGoals()[0]->getId(), "g2");
}

TEST_F(SavedGameTest, InnovationsAreDevelopedInStoryOrderWithTheirImprovements) {
    startNewGame();
    // Set in the reverse of the story's order, so that the order checked below cannot come from
    // the order of writing.
    store().setBool("saveTest_innovation_basket", true);
    store().setBool("saveTest_innovation_fire", true);
    continueGame();
    ASSERT_EQ(group().getDevelopedInnovations().size(), 2u);
    EXPECT_EQ(group().getDevelopedInnovations()[0]->getId(), "fire");
    EXPECT_EQ(group().getDevelopedInnovations()[1]->getId(), "basket");
    // Of the three innovations, fire, spear and basket, the spear remains to be developed.
    ASSERT_EQ(group().getInnovations().size(), 1u);
    // The food limit starts at 40; the two developed innovations bring it to 50, although the
    // limit itself is not among the saved keys.
    EXPECT_EQ(group().getMaxFood(), 50);
}

TEST_F(SavedGameTest, HerdsAndBlocksComeFromTheSaveForEveryCatalogueAnimal) {
    startNewGame();
    store().setInteger("saveTest_herd_c3_bison", 6);  // c3 had no bison at the start
    store().setString("saveTest_block_c1", "rocks");
    // Keys a new game wrote, gone as from a save of an older version of the story.
    store().remove("saveTest_herd_c3_horse");
    store().remove("saveTest_block_c2");
    continueGame();
    const Veyrun::Camp& c3 = *group().findCamp("c3");
    EXPECT_EQ(c3.getNumAnimals("bison"), 6);
    EXPECT_EQ(c3.getNumAnimals("horse"), 0);  // not saved: 0, not the story's 2
    // After loading, a camp has a herd entry for each catalogue animal, with 0 where the save
    // names none.
    EXPECT_EQ(c3.getHerds().size(), world().getAnimals().size());
    EXPECT_EQ(group().findCamp("c1")->getBlock(), "rocks");
    // The story starts with c2 blocked by rocks, so an open camp shows that a missing key does not
    // fall back to the story's block.
    EXPECT_FALSE(group().findCamp("c2")->isBlocked());  // no key: open
}

TEST_F(SavedGameTest, ADiscardedEventReplaysOnlyItsLastingEffects) {
    startNewGame();
    store().setString("saveTest_event_discarded_0", "flood");
    store().setString("saveTest_event_discarded_1", "unknownEvent");
    store().setInteger("saveTest_herd_c1_deer", 5);
    continueGame();
    // The river starts with 1 stone and the replayed flood raises it to 3. The herds already have
    // their own saved counts, so replaying a herd effect would apply it twice.
    EXPECT_EQ(world().getAreas().at("river").resources.at("stone"), 3);  // area: replayed
    EXPECT_EQ(group().findCamp("c1")->getNumAnimals("deer"), 5);         // herd: not
    // An id that matches no event stays in the list and keeps its place.
    EXPECT_EQ(world().getDiscardedEvents(), (std::vector<std::string>{"flood", "unknownEvent"}));
    for (const auto& event : world().getEventPool()) {
        EXPECT_NE(event->getId(), "flood");
    }
    // Five events less the flood; the unknown id takes nothing out of the pool.
    EXPECT_EQ(world().getEventPool().size(), 4u);
}

TEST_F(SavedGameTest, ReplayedCutsOfTheFoodLimitKeepTheSavedFood) {
    // The limit starts at 40; the events already ran when the food was saved.
    dir_.write("assets/events/saveTestEvents.xml", R"(<events>
  <event id="drought" cost="-1" unique="true"><effect type="maxFood" value="-5"/></event>
  <event id="rains" cost="1" unique="true"><effect type="maxFood" value="5"/></event>
</events>)");
    struct Case {
        const char* what;
        std::vector<std::string> discarded;
        int savedFood;
        int maxFood;
        int food;
    };
    // In the first case the limit goes 40, 35, 40. Were the food cut along with it, the saved 40
    // would come back as 35. The second case goes 40, 45, 40, and the third ends at 35 with the
    // food exactly at the limit.
    const Case cases[] = {
        {"a cut, then a raise back", {"drought", "rains"}, 40, 40, 40},
        {"a raise, then a cut", {"rains", "drought"}, 40, 40, 40},
        {"a cut alone, food at its limit", {"drought"}, 35, 35, 35},
    };
    for (const Case& c : cases) {
        // A new game per case also clears the discarded keys of the last one. Otherwise the third
        // case, which sets index 0 alone, would still find drought at index 1 and cut the limit
        // twice.
        startNewGame();
        for (size_t i = 0; i < c.discarded.size(); ++i) {
            store().setString("saveTest_event_discarded_" + std::to_string(i), c.discarded[i]);
        }
        store().setInteger("saveTest_inventory_food", c.savedFood);
        continueGame();
        EXPECT_EQ(group().getMaxFood(), c.maxFood) << c.what;
        EXPECT_EQ(group().getFood(), c.food) << c.what;
    }
}

TEST_F(SavedGameTest, ASaveOfAnOlderStoryLoadsWithDefaults) {
    startNewGame();
    // Ids this version of the story no longer has, and none of the ids it has now; the food,
    // as every save writes it.
    for (const std::string& key : store().keysWithPrefix("saveTest_")) {
        if (key != "saveTest_numLayers") {
            store().remove(key);
        }
    }
    // The story starts with 20 food, so a 0 after loading can be told from a starting value.
    store().setInteger("saveTest_inventory_food", 0);
    store().setString("saveTest_currentCamp", "oldCamp");
    store().setInteger("saveTest_inventory_flint", 7);
    store().setBool("saveTest_goal_oldGoal", true);
    store().setBool("saveTest_innovation_oldInnovation", true);
    store().setInteger("saveTest_herd_oldCamp_mammoth", 3);
    store().setString("saveTest_event_discarded_0", "oldEvent");
    store().setString("saveTest_event_history_0", "oldEvent");
    continueGame();
    // A camp the story does not know falls back to c1, where a new game starts.
    EXPECT_EQ(group().getCurrentCamp()->getName(), "c1");
    EXPECT_EQ(group().getFood(), 0);
    EXPECT_EQ(group().getResources().count("flint"), 0u);
    // Wood belongs to the starting inventory, so its entry exists, but without a key it reads 0
    // and not the starting amount. Flint is not in the story and gets no entry at all.
    EXPECT_EQ(group().getResources().at("wood"), 0);
    EXPECT_TRUE(group().getAchievedGoals().empty());
    EXPECT_TRUE(group().getDevelopedInnovations().empty());
    EXPECT_EQ(group().findCamp("c1")->getNumAnimals("deer"), 0);
    EXPECT_EQ(world().getEventPool().size(), 5u);
    // The history is kept as plain ids, so an event the story no longer has still stays in it.
    EXPECT_EQ(world().getEventHistory(), std::vector<std::string>{"oldEvent"});
    EXPECT_TRUE(data().getMigrationStats().empty());
}

TEST_F(SavedGameTest, UnsafeIdsReadBackAreLoggedAndTreatedAsAbsent) {
    startNewGame();
    data().storeState();
    // c3 is a real camp. Ending up in c1 shows that the id is dropped as a whole and not trimmed
    // to its last part.
    store().setString("saveTest_currentCamp", "../c3");
    store().setString("saveTest_block_c2", "/etc/rocks");
    // Has to exist before the game is continued, since the errors are logged during the load. It
    // stays open for the story id check at the end.
    engine::LogCapture capture;
    continueGame();
    EXPECT_EQ(group().getCurrentCamp()->getName(), "c1");
    EXPECT_FALSE(group().findCamp("c2")->isBlocked());
    EXPECT_TRUE(capture.contains(
        "UserData::loadState - error, unsafe id ../c3 under saveTest_currentCamp"));
    EXPECT_TRUE(capture.contains("unsafe id /etc/rocks under saveTest_block_c2"));

    store().setString("currentStory", "../../home/story");
    // An unsafe story id reads as the empty string, the same as having no story.
    EXPECT_EQ(data().getCurrentStory(), "");
    EXPECT_TRUE(capture.contains("UserData::getCurrentStory - error, unsafe id"));
}

TEST_F(SavedGameTest, LoadingWithoutAStoryLogsAndChangesNothing) {
    startNewGame();
    world().setId("");
    // Taken after the id is emptied, so that this change does not itself count as a difference.
    const std::string before = test::dumpState();
    engine::LogCapture capture;
    data().loadState();
    EXPECT_TRUE(capture.contains("UserData::loadState - error loading state without story?"));
    EXPECT_EQ(test::dumpState(), before);
}

TEST_F(SavedGameTest, ANewGameDeletesEverySavedKeyOfItsStoryOnly) {
    startNewGame();
    playMidGame();
    data().storeState();
    store().setInteger("otherStory_inventory_food", 3);
    store().flush();
    // The story is loaded first because resetStoredData also stores the new game, and that has to
    // be the starting state and not the mid-game still in memory.
    world().load("saveTest");
    data().resetStoredData("saveTest");
    EXPECT_FALSE(store().hasUnflushedWrites());
    engine::ValueMap expected = {
        {"currentStory", engine::Value("saveTest")},
        {"currentStoryOrder", engine::Value(0)},
        {"saveTest_numLayers", engine::Value(0)},
        {"otherStory_inventory_food", engine::Value(3)},
    };
    // In the same flush the new game is stored whole: what a first save of a fresh start
    // writes, on a store of its own, and nothing of the game before it.
    const engine::ValueMap disk = onDisk();
    {
        // The disk map is already a copy, so the store can be pointed at a second file to produce
        // the reference save.
        test::TempDir fresh;
        store().open(fresh.path() + "/store.plist");
        world().load("saveTest");
        data().newMigration();
        ASSERT_TRUE(data().storeState());
        for (const std::string& key : store().keysWithPrefix("saveTest_")) {
            // Read as strings whatever their type, which is why the comparison below uses asString
            // on both sides.
            expected[key] = engine::Value(store().getString(key));
        }
        // Back to the fixture's file before the temporary directory goes out of scope.
        store().open(storePath());
    }
    // Equal sizes, together with each expected key being found, mean that no key of the old game
    // is left over.
    ASSERT_EQ(disk.size(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_EQ(disk.count(key), 1u) << key;
        EXPECT_EQ(disk.at(key).asString(), value.asString()) << key;
    }
    EXPECT_EQ(disk.at("saveTest_inventory_food").asInt(), 20);
    EXPECT_EQ(disk.count("saveTest_stats_1_actionsTaken"), 0u);
    EXPECT_EQ(disk.count("saveTest_event_discarded_0"), 0u);
    EXPECT_FALSE(disk.at("saveTest_goal_g1").asBool());
}

TEST_F(SavedGameTest, KilledBeforeTheFirstSaveContinuesIntoAFreshStart) {
    // The intro and the prologue come before any save: what is on disk at that moment is all
    // that a killed game leaves.
    startNewGame();
    playMidGame();
    ASSERT_TRUE(data().storeState());
    // The new game starts over a stored mid-game and storeState is not called again, so the file
    // holds just what starting a game put there.
    startNewGame();
    const std::string fresh = test::dumpState();
    test::TempDir killed;
    // Opening a copy of the file leaves behind whatever this process holds in memory alone, as a
    // kill would.
    store().open(killed.write("store.plist", test::readFile(storePath())));
    // Drops the story in memory, so that the id checked next has to come from the file.
    world().clear();
    ASSERT_EQ(data().getCurrentStory(), "saveTest");
    continueGame();
    EXPECT_EQ(test::dumpState(), fresh);
    EXPECT_EQ(group().getFood(), 20);
    EXPECT_EQ(data().getNumMigrations(), 0);
    store().open(storePath());
}

TEST_F(SavedGameTest, AStoreWithAStoryButNoSavedGameOfItContinuesIntoAFreshStart) {
    // As earlier builds left it when killed before the first save: the story chosen, its old
    // keys deleted, nothing else.
    startNewGame();
    const std::string fresh = test::dumpState();
    for (const std::string& key : store().keysWithPrefix("saveTest_")) {
        if (key != "saveTest_numLayers") {
            store().remove(key);
        }
    }
    ASSERT_TRUE(store().flush());
    world().clear();
    engine::LogCapture capture;
    continueGame();
    // With no saved game at all, the story's starting values apply. This differs from a save that
    // merely lacks some keys, where a missing count reads 0.
    EXPECT_EQ(test::dumpState(), fresh);
    EXPECT_TRUE(capture.contains("UserData::loadState - error, no saved game of story saveTest"));
}

TEST_F(SavedGameTest, StatisticsOfANewGame) {
    startNewGame();
    // The first stay has a record but is not a migration, so the number of migrations is one less
    // than the number of records.
    EXPECT_EQ(data().getNumMigrations(), 0);
    data().newMigration();
    // Reading a stay that has no record adds none.
    EXPECT_EQ(data().getStat("toolsMade", 5), 0);
    // The first stay and the one added above; asking for index 5 gave 0 without growing the list.
    EXPECT_EQ(data().getMigrationStats().size(), 2u);
}

}  // namespace
