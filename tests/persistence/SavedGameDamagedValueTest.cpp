// A saved game whose store holds a value of the wrong type under one of its keys (a hand-edited
// or damaged file) is not restored at all: the player gets the story as a new game, never half
// of the old one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "tests/persistence/PersistenceFixture.h"

namespace {

class SavedGameDamagedValue : public test::PersistenceFixture {
protected:
    // Replaces the value under `key` in the store file and reopens the store on it.
    void damage(const std::string& key, engine::Value value) {
        store().flush();
        std::optional<engine::Value> root = engine::parsePropertyList(test::readFile(storePath()));
        ASSERT_TRUE(root && root->getType() == engine::Value::Type::Map);
        ASSERT_TRUE(root->asValueMap().count(key)) << key;
        root->asValueMap()[key] = std::move(value);
        dir_.write("store.plist", engine::writePropertyList(*root));
        store().open(storePath());
    }
};

TEST_F(SavedGameDamagedValue, WrongTypeUnderAnyFamilyLoadsNothingOfTheSave) {
    struct Case {
        const char* key;
        engine::Value value;
    };
    const Case cases[] = {
        {"saveTest_inventory_food", engine::Value(engine::ValueMap{})},
        {"saveTest_currentCamp", engine::Value(engine::ValueVector{engine::Value(1)})},
        {"saveTest_stats_0_actionsTaken", engine::Value("many")},
        {"saveTest_event_history_0", engine::Value(engine::ValueMap{{"a", engine::Value(1)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        startNewGame();
        const std::string fresh = test::dumpState();
        playMidGame();
        ASSERT_TRUE(data().storeState());
        damage(c.key, c.value);

        engine::LogCapture capture;
        continueGame();
        EXPECT_TRUE(capture.contains(std::string("UserData::loadState - error, saved game value "
                                                 "under ") +
                                     c.key + " is damaged, saved game not loaded"));
        EXPECT_EQ(test::dumpState(), fresh);
    }
}

TEST_F(SavedGameDamagedValue, ValuesThatStillConvertAndKeysOutsideTheSaveDoNotCount) {
    startNewGame();
    playMidGame();
    ASSERT_TRUE(data().storeState());
    continueGame();
    const std::string saved = test::dumpState();
    // Numeric text reads as the number; a grade and a layer name share the prefix but are not
    // part of the saved game.
    damage("saveTest_inventory_food", engine::Value(std::to_string(group().getFood())));
    store().setString("saveTest_strata_0_decoration_0", "fossil_small_1.png");
    store().setString("saveTest_score", "B");
    engine::LogCapture capture;
    continueGame();
    EXPECT_FALSE(capture.contains("damaged"));
    EXPECT_EQ(test::dumpState(), saved);
}

}  // namespace
