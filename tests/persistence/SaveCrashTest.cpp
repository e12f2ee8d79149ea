// A process killed at any instant of storeState leaves the previous or the new saved game, whole.
#include <gtest/gtest.h>

#include <signal.h>    // Required for: kill, SIGKILL
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, _exit, usleep

#include <chrono>  // Required for: the writer's time limit
#include <random>  // Required for: the moments of the kills
#include <string>  // Required for: std::string

#include "engine/core/FileUtils.h"
#include "tests/persistence/ChildProcess.h"
#include "tests/persistence/PersistenceFixture.h"
#include "tests/support/PlatformSkips.h"

namespace {

using test::PersistenceFixture;

// A state that tells its own number k through every part the save carries: food, inventory,
// current camp, goals, blocks, herds, statistics records and the event history. Goals and lists
// only grow with k, as in play: a shorter list saved later would leave stale keys behind.
void applyNumberedState(int k) {
    auto& group = Veyrun::Group::getInstance();
    auto& world = Veyrun::World::getInstance();
    auto& data = Veyrun::UserData::getInstance();
    group.setFood(k);
    group.setResource("wood", k);
    group.setResource("stone", k % 97);
    group.setTool("axe", k % 13);
    group.setCurrentCamp(group.getCamps()[static_cast<size_t>(k % 3)].get());
    while (group.getAchievedGoals().size() < static_cast<size_t>(k / 700) &&
           group.getCurrentGoal() != nullptr) {
        group.markCurrentGoalAchieved();
    }
    for (auto& camp : group.getCamps()) {
        camp->setHerd("deer", k % 21);
        camp->setHerd("bison", (k / 21) % 21);
        if (k % 2 == 0) {
            camp->block("rocks");
        } else {
            camp->unblock();
        }
    }
    while (data.getMigrationStats().size() < static_cast<size_t>(1 + k / 500)) {
        // A record left behind keeps a fixed count, so that the state depends on k alone.
        data.increaseStat("actionsTaken", 7 - data.getStat("actionsTaken"));
        data.newMigration();
    }
    data.increaseStat("actionsTaken", k - data.getStat("actionsTaken"));
    while (world.getEventHistory().size() < static_cast<size_t>(k / 50)) {
        world.addToHistory("gift");
    }
}

// In a fresh process: continues the saved game and checks it is state k for some k, whole.
TEST(SaveCrashChild, ContinueAndCheckWhole) {
    const char* storeFile = std::getenv("VEYRUN_SAVE_STORE");
    const char* assets = std::getenv("VEYRUN_SAVE_ASSETS");
    const char* out = std::getenv("VEYRUN_SAVE_OUT");
    if (!storeFile || !assets || !out) {
        GTEST_SKIP() << "run by SaveCrashTest in a fresh process";
    }
    engine::KeyValueStore::getInstance().open(storeFile);
    engine::FileUtils::getInstance().setAssetRoot(assets);
    auto& world = Veyrun::World::getInstance();
    auto& data = Veyrun::UserData::getInstance();
    world.load(data.getCurrentStory());
    data.loadState();
    const std::string loaded = test::dumpState();
    const int k = Veyrun::Group::getInstance().getFood();

    // The same state built directly from k.
    world.load(data.getCurrentStory());
    data.newMigration();
    applyNumberedState(k);
    EXPECT_EQ(loaded, test::dumpState()) << "state " << k << " is not whole";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(out, std::to_string(k)));
}

class SaveCrashTest : public PersistenceFixture {};

TEST_F(SaveCrashTest, AKillDuringStoreStateLeavesThePreviousOrTheNewStateWhole) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    startNewGame();
    applyNumberedState(1);
    ASSERT_TRUE(data().storeState());
    int previous = 1;
    int roundsWithANewSave = 0;
    std::mt19937 moments(2024);
    std::uniform_int_distribution<int> delayMicroseconds(200, 30000);
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = 100 * (round + 1);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Saves state after state until killed; gives up after a few seconds in any case.
            auto start = std::chrono::steady_clock::now();
            for (int k = first; k < first + 100; ++k) {
                applyNumberedState(k);
                Veyrun::UserData::getInstance().storeState();
            }
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
                usleep(1000);
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(moments)));
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string out = dir_.path() + "/k.txt";
        ASSERT_EQ(test::runTestInFreshProcess("SaveCrashChild.ContinueAndCheckWhole",
                                              {{"VEYRUN_SAVE_STORE", storePath()},
                                               {"VEYRUN_SAVE_ASSETS", assetRoot()},
                                               {"VEYRUN_SAVE_OUT", out}}),
                  0);
        const int k = std::stoi(test::readFile(out));
        // Either no save of this round was complete, or one of this round's states is.
        EXPECT_TRUE(k == previous || (k >= first && k < first + 100)) << "loaded state " << k;
        roundsWithANewSave += k != previous ? 1 : 0;
        previous = k;
    }
    // The kills must also have landed after complete saves, not only before the first one.
    EXPECT_GT(roundsWithANewSave, 0);
}

}  // namespace
