// One changed byte in the value of any kind of key a player's store holds (settings, progress,
// grades, every family of the saved game, the stratigraphy): the store tells the damage by its
// checksum and goes back to the previous generation whole, never serving the changed value.
#include <gtest/gtest.h>

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/persistence/PersistenceFixture.h"
#include "tests/support/TempDir.h"

namespace {

class CorruptedByteTest : public test::PersistenceFixture {};

// The text with one byte of the value under <key>key</key> changed; "" when the key is absent.
std::string changeOneByte(std::string text, const std::string& key) {
    const std::string tag = "<key>" + key + "</key>";
    const size_t at = text.find(tag);
    if (at == std::string::npos) {
        return "";
    }
    const size_t open = text.find('<', at + tag.size());
    const size_t inner = text.find('>', open) + 1;
    char& byte = text[text[inner - 2] == '/' ? open + 2 : inner];  // <true/>: its 'r'
    byte = byte >= '0' && byte <= '8' ? static_cast<char>(byte + 1)
           : byte == '9'              ? '0'
           : byte == 'r'              ? 'x'
                                      : static_cast<char>(byte ^ 0x01);
    return text;
}

TEST_F(CorruptedByteTest, EveryKindOfKeyFallsBackToThePreviousGeneration) {
    data().setLanguage("es");
    data().setSound(false);
    startNewGame();
    playMidGame();
    store().setString("saveTest_score", "B");
    store().setInteger("progress", 2);
    store().setInteger("saveTest_numLayers", 4);
    store().setFloat("saveTest_strata_0_height", 0.125f);
    store().setString("saveTest_strata_0_decoration_0", "strata_vein_2.png");
    ASSERT_TRUE(data().storeState());
    // The last save differs from the one before it in food only.
    group().setFood(group().getFood() - 1);
    ASSERT_TRUE(data().storeState());
    const std::string whole = test::readFile(storePath());
    const std::string previous = test::readFile(storePath() + ".previous");

    const std::vector<std::string> keys = {"language",
                                           "sound",
                                           "progress",
                                           "currentStory",
                                           "currentStoryOrder",
                                           "saveTest_score",
                                           "saveTest_inventory_food",
                                           "saveTest_currentCamp",
                                           "saveTest_inventory_wood",
                                           "saveTest_goal_g1",
                                           "saveTest_innovation_spear",
                                           "saveTest_block_c2",
                                           "saveTest_herd_c1_deer",
                                           "saveTest_stats_0_actionsTaken",
                                           "saveTest_area_forest_wood",
                                           "saveTest_event_discarded_0",
                                           "saveTest_event_history_0",
                                           "saveTest_numLayers",
                                           "saveTest_strata_0_height",
                                           "saveTest_strata_0_decoration_0"};
    int tried = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const std::string damaged = changeOneByte(whole, key);
        ASSERT_FALSE(damaged.empty()) << "the save holds no such key";
        ASSERT_NE(damaged, whole);
        test::TempDir folder;
        folder.write("store.plist", damaged);
        folder.write("store.plist.previous", previous);
        engine::LogCapture capture;
        engine::KeyValueStore damagedStore(folder.path() + "/store.plist");
        engine::KeyValueStore previousStore(storePath() + ".previous");
        EXPECT_EQ(damagedStore.getRecovery(), engine::KeyValueStore::Recovery::FromPrevious);
        for (const std::string& other : keys) {
            EXPECT_EQ(damagedStore.getString(other, "absent"), previousStore.getString(other, "?"))
                << other;
        }
        ++tried;
    }
    RecordProperty("keysTried", tried);
    EXPECT_EQ(tried, static_cast<int>(keys.size()));
}

}  // namespace
