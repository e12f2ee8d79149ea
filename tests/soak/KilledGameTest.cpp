// Run by scripts/kill-soak.sh after each game it killed: the store the killed game left opens
// whole, and continuing from it restores exactly the last save (saving the continued game again
// writes the same saved game). The continued game's state is handed on for the game itself to
// continue and play to its end.
#include <gtest/gtest.h>

#include <cstdlib>     // Required for: std::getenv
#include <filesystem>  // Required for: copy_file, exists
#include <fstream>     // Required for: std::ofstream
#include <map>         // Required for: std::map
#include <string>      // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/GameStateReport.h"
#include "desktop/Autoplayer.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The saved game's own keys of `story`, each as text.
std::map<std::string, std::string> savedGame(const engine::KeyValueStore& store,
                                             const std::string& story) {
    static const char* const kFamilies[] = {
        "inventory_", "currentCamp", "goal_", "innovation_",      "block_",
        "herd_",      "stats_",      "area_", "event_discarded_", "event_history_"};
    std::map<std::string, std::string> keys;
    for (const char* family : kFamilies) {
        for (const std::string& key : store.keysWithPrefix(story + "_" + family)) {
            keys[key] = store.getString(key);
        }
    }
    return keys;
}

TEST(KilledGameChild, ContinueRestoresTheLastSave) {
    const char* data = std::getenv("VEYRUN_KILLED_DATA");
    const char* stateFile = std::getenv("VEYRUN_KILLED_STATE");
    if (data == nullptr || stateFile == nullptr) {
        GTEST_SKIP() << "run by scripts/kill-soak.sh on the data folder of a killed game";
    }
    // The evidence stays as the kill left it: the check works on a copy.
    test::TempDir copy;
    const std::string killed = std::string(data) + "/store.plist";
    if (!fs::exists(killed)) {
        std::ofstream(stateFile) << "none\n";  // killed before the game's first write
        return;
    }
    for (const char* name : {"store.plist", "store.plist.previous"}) {
        if (fs::exists(std::string(data) + "/" + name)) {
            fs::copy_file(std::string(data) + "/" + name, copy.path() + "/" + name);
        }
    }
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    engine::LogCapture capture;
    store.open(copy.path() + "/store.plist");
    ASSERT_EQ(store.getRecovery(), engine::KeyValueStore::Recovery::None)
        << "a kill left a damaged store";
    Veyrun::UserData& user = Veyrun::UserData::getInstance();
    const std::string story = user.getCurrentStory();
    if (story.empty()) {
        std::ofstream(stateFile) << "none\n";  // no game to continue: the menu offers none
        return;
    }
    const std::map<std::string, std::string> last = savedGame(store, story);
    ASSERT_FALSE(last.empty()) << "a story to continue without its saved game";

    Veyrun::World& world = Veyrun::World::getInstance();
    Veyrun::Group& group = Veyrun::Group::getInstance();
    world.load(story);
    user.loadState();
    ASSERT_NE(group.getCurrentCamp(), nullptr);
    ASSERT_FALSE(user.getMigrationStats().empty());
    EXPECT_FALSE(capture.contains("no saved game")) << capture.lines()[0];
    EXPECT_FALSE(capture.contains("damaged"));
    const std::string state = desktop::Autoplayer::stateWithoutScene(
        Veyrun::GameStateReport::describe("", world, group, user));

    test::TempDir fresh;
    store.open(fresh.path() + "/store.plist");
    ASSERT_TRUE(user.storeState());
    const std::map<std::string, std::string> again = savedGame(store, story);
    for (const auto& [key, value] : last) {
        const auto found = again.find(key);
        ASSERT_NE(found, again.end()) << key << " was saved but not restored";
        EXPECT_EQ(found->second, value) << key;
    }
    for (const auto& [key, value] : again) {
        // The continue gives every camp every animal of the story; the ones it lacked at 0.
        if (last.count(key) == 0) {
            EXPECT_TRUE(key.rfind(story + "_herd_", 0) == 0 && value == "0")
                << key << " = " << value << " came from nowhere";
        }
    }
    std::ofstream(stateFile) << state << "\n";
}

}  // namespace
