// The menus as a person meets them, through the built game on play scripts: a story started,
// left through the info panel and continued; a restart in the middle of a game; a reset of all
// progress; and every menu scene rendered at both screen shapes.
#include <gtest/gtest.h>

#include <cstdio>   // Required for: std::fprintf
#include <sstream>  // Required for: the printed lines
#include <string>   // Required for: std::string
#include <vector>   // Required for: the states

#include <nlohmann/json.hpp>

#include "engine/core/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using PlayRun = test::GameRun;

// Runs the game on a menu script inside `data` (its save folder and where its shots go).
PlayRun play(const test::TempDir& data, const std::string& script, const std::string& extra = "") {
    return test::runGame(
        {"", data.path(),
         "--play '" + std::string(VEYRUN_MENU_SCRIPTS) + "/" + script + "' " + extra});
}

// A state as the camp shows it: a herd of no animals is no herd.
nlohmann::json shownState(nlohmann::json state) {
    for (auto& camp : state["herds"]) {
        for (auto herd = camp.begin(); herd != camp.end();) {
            herd = herd->get<int>() == 0 ? camp.erase(herd) : std::next(herd);
        }
    }
    return state;
}

// The save folder's store, opened for a moment in this process.
class StoreFile {
public:
    explicit StoreFile(const test::TempDir& data)
        : previous_(engine::KeyValueStore::getInstance().getFilePath()) {
        engine::KeyValueStore::getInstance().open(data.path() + "/store.plist");
    }
    ~StoreFile() {
        engine::KeyValueStore::getInstance().flush();
        engine::KeyValueStore::getInstance().open(previous_);
    }
    engine::KeyValueStore& operator*() { return engine::KeyValueStore::getInstance(); }
    engine::KeyValueStore* operator->() { return &engine::KeyValueStore::getInstance(); }

private:
    std::string previous_;
};

const char* const kStories[] = {"antecessor1", "antecessor2", "neanderthal1", "neanderthal2"};
const char* const kTutorials[] = {"move",   "moveAntecessor", "moveAntecessorPost",
                                  "hunt",   "butcher",        "innovate",
                                  "report", "make",           "gather"};

TEST(PlayScriptsTest, ContinueReturnsToTheSameCamp) {
    test::TempDir data;
    PlayRun run = play(data, "continue.play");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["scene"], "camp");
    EXPECT_EQ(run.states[0]["story"], "antecessor1");
    EXPECT_EQ(shownState(run.states[1]), shownState(run.states[0]));
}

TEST(PlayScriptsTest, ASeededPlayReplaysTheSameGameEveryTime) {
    // The menu's own draws, the pictures decoded on a worker and the events rolled in the camp
    // all come out the same: three runs of one seeded script print the same states.
    std::vector<std::string> printed;
    for (int run = 0; run < 3; ++run) {
        test::TempDir data;
        PlayRun played = play(data, "continue.play");
        ASSERT_EQ(played.status, 0) << played.err;
        printed.push_back(played.out);
    }
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_EQ(printed[2], printed[0]);
}

TEST(PlayScriptsTest, ARestartInTheMiddleOfAGameLosesNothing) {
    test::TempDir data;
    PlayRun first = play(data, "restart-play.play");
    ASSERT_EQ(first.status, 0) << first.err;
    PlayRun second = play(data, "restart-continue.play");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(first.states.size(), 1u);
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.states[0]["scene"], "camp");
    EXPECT_EQ(shownState(second.states[0]), shownState(first.states[0]));
}

TEST(PlayScriptsTest, ResetClearsProgressTheSavedStoryTutorialsAndEveryGrade) {
    test::TempDir data;
    {
        StoreFile store(data);
        store->setInteger("progress", 3);
        store->setString("currentStory", "antecessor2");
        store->setInteger("currentStoryOrder", 1);
        const char* grades[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            store->setString(std::string(kStories[i]) + "_score", grades[i]);
        }
        for (const char* tutorial : kTutorials) {
            store->setBool(std::string(tutorial) + "_showTutorial", false);
        }
    }
    PlayRun run = play(data, "reset.play");
    ASSERT_EQ(run.status, 0) << run.err;
    StoreFile store(data);
    EXPECT_EQ(store->getInteger("progress", -1), 0);
    EXPECT_EQ(store->getString("currentStory", "?"), "");
    for (const char* story : kStories) {
        EXPECT_EQ(store->getString(std::string(story) + "_score", "?"), "Unfinished") << story;
    }
    for (const char* tutorial : kTutorials) {
        EXPECT_TRUE(store->getBool(std::string(tutorial) + "_showTutorial", false)) << tutorial;
    }
}

class MenuShotsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuShotsTest, EveryMenuSceneRenders) {
    const std::string size = GetParam();
    test::TempDir data;
    PlayRun tour = play(data, "tour.play", "--offscreen --size " + size);
    ASSERT_EQ(tour.status, 0) << tour.err;
    PlayRun ending =
        play(data, "finish.play", "--scene finish --story antecessor2 --offscreen --size " + size);
    ASSERT_EQ(ending.status, 0) << ending.err;
    for (const char* shot : {"menu-logo", "menu-title", "menu-main", "menu-settings",
                             "menu-credits", "menu-stories", "menu-intro", "menu-loading",
                             "menu-loaded", "menu-camp", "menu-finish", "menu-gameover"}) {
        EXPECT_FALSE(test::readFile(data.path() + "/" + shot + ".png").empty()) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuShotsTest, ::testing::Values("1080x1920", "1080x2340"));

}  // namespace
