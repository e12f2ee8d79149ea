// The launcher's part in saving: every completed action is saved at once, and the player is
// told about the store by a slip over the running scene.
#include <gtest/gtest.h>

#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, _exit

#include <filesystem>  // Required for: remove
#include <functional>  // Required for: the action table
#include <string>      // Required for: std::string

#include "Classes/menus/UIStoreNotice.h"
#include "Classes/model/TurnRule.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/Translation.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "tests/model/StoryFixture.h"
#include "tests/support/PlatformSkips.h"

namespace {

using Veyrun::Launcher;
using Veyrun::UserData;

class LauncherSavesTest : public test::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        previousStore_ = store().getFilePath();
        store().open(storePath());
    }
    void TearDown() override {
        Veyrun::Group::getInstance().setProgressMade(nullptr);
        store().open(previousStore_);
        StoryFixture::TearDown();
    }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    std::string storePath() const { return storeDir_.path() + "/store.plist"; }
    // What a fresh launch would read now.
    int onDisk(const std::string& key) const {
        return engine::KeyValueStore(storePath()).getInteger(key, -1);
    }
    // The base story with one event file, as a new game starts it.
    void launch() {
        // The slip's font and texts, from the game's own assets.
        for (const char* file :
             {"fonts/antecessor.ttf", "lang/base_en.plist", "lang/base_es.plist"}) {
            assets_.write(file, test::readFile(std::string(VEYRUN_BUILT_ASSETS) + "/" + file));
        }
        ASSERT_TRUE(launcher_.applicationDidFinishLaunching());
        std::string story = test::kBaseStory;
        story.replace(story.find("<animals>"), 0,
                      "<events frequency=\"100\" file=\"testEvents\"/>"
                      "<innovations><innovation id=\"fire\" branch=\"tech\"/></innovations>");
        // One event of every cost, each offered alone: any pick offers one.
        std::string events = "<events>";
        for (int cost = -2; cost <= 2; ++cost) {
            events += "<event id=\"gift" + std::to_string(cost + 2) + "\" cost=\"" +
                      std::to_string(cost) +
                      "\" canPair=\"false\"><effect type=\"inventory\" itemType=\"resource\" "
                      "name=\"wood\" value=\"2\"/></event>";
        }
        loadStory(story, events + "</events>");
        UserData::getInstance().setCurrentStory("test", 0);
        ASSERT_TRUE(UserData::getInstance().storeState());
    }

    engine::HeadlessApp app;
    test::TempDir storeDir_;
    std::string previousStore_;
    Launcher launcher_{[] { return engine::Scene::create(); }};
};

TEST_F(LauncherSavesTest, EveryCompletedActionIsOnDiskAtOnce) {
    launch();
    struct Case {
        const char* action;
        std::function<void()> run;
    };
    Veyrun::Group& tribe = group();
    const Case cases[] = {
        {"gather", [&] { tribe.gather("forest"); }},
        {"make", [&] { tribe.make("spear"); }},
        {"hunt", [&] { tribe.hunt(2, "deer"); }},
        {"butcher", [&] { tribe.butcher("deer", false); }},
        {"move", [&] { tribe.move("c3"); }},
        {"innovate", [&] { tribe.innovate("fire"); }},
    };
    int actions = onDisk("test_stats_0_actionsTaken");
    ASSERT_EQ(actions, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const int counted = UserData::getInstance().getStat("actionsTaken");
        c.run();
        if (UserData::getInstance().getStat("actionsTaken") == counted) {
            continue;  // the story's rules did not let it happen: nothing to save
        }
        ++actions;
        EXPECT_EQ(onDisk("test_stats_0_actionsTaken"), actions);
        EXPECT_EQ(onDisk("test_inventory_food"), tribe.getFood());
        EXPECT_FALSE(store().hasUnflushedWrites());
    }
    EXPECT_GE(actions, 4);
}

TEST_F(LauncherSavesTest, AnEventTakenIsOnDiskAtOnce) {
    launch();
    Veyrun::TurnRule rule(world(), group(), UserData::getInstance().getStatistics());
    // Offer the pool's first two events as the info panel would, and take the first.
    ASSERT_TRUE(world().pickEvents());
    ASSERT_FALSE(world().getEvents().empty());
    const Veyrun::TurnStep step = rule.runEvent(0);
    ASSERT_NE(step.eventRun, nullptr);
    EXPECT_EQ(engine::KeyValueStore(storePath()).getString("test_event_history_0", "none"),
              step.eventRun->getId());
}

TEST_F(LauncherSavesTest, FailingSavesAreToldOncePerStreak) {
    launch();
    UserData& data = UserData::getInstance();
    while (data.takeStoreNotice() != UserData::StoreNotice::None) {
    }
    // A folder that cannot be made: every flush fails, as on a full or read-only disk.
    const std::string blocker = storeDir_.write("blocker", "a file, not a folder");
    store().open(blocker + "/store.plist");
    engine::LogCapture quiet;
    group().gather("forest");
    EXPECT_TRUE(store().hasUnflushedWrites());
    EXPECT_EQ(data.takeStoreNotice(), UserData::StoreNotice::SaveFailing);
    group().gather("forest");
    EXPECT_FALSE(data.storeState());
    EXPECT_EQ(data.takeStoreNotice(), UserData::StoreNotice::None) << "one notice per streak";

    // The disk has room again: the next save works and ends the streak.
    std::filesystem::remove(blocker);
    EXPECT_TRUE(data.storeState());
    EXPECT_EQ(data.takeStoreNotice(), UserData::StoreNotice::None);
    EXPECT_EQ(engine::KeyValueStore(blocker + "/store.plist").getInteger("test_inventory_food"),
              group().getFood());
    // A new streak is told again.
    std::filesystem::remove_all(blocker);
    storeDir_.write("blocker", "a file again");
    group().setFood(3);
    EXPECT_FALSE(data.storeState());
    EXPECT_EQ(data.takeStoreNotice(), UserData::StoreNotice::SaveFailing);
}

TEST_F(LauncherSavesTest, NoticeShowsAsASlipOverTheRunningSceneInTheGamesLanguage) {
    launch();
    UserData& data = UserData::getInstance();
    while (data.takeStoreNotice() != UserData::StoreNotice::None) {
    }
    const std::string blocker = storeDir_.write("blocker", "a file, not a folder");
    store().open(blocker + "/store.plist");
    engine::LogCapture quiet;
    group().gather("forest");

    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildByName("storeNotice"), nullptr);
    // The watcher looks every half second.
    app.stepSeconds(0.6f);
    engine::Node* slip = scene->getChildByName("storeNotice");
    ASSERT_NE(slip, nullptr);
    auto* text = dynamic_cast<engine::Label*>(slip->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    const std::string expected = Veyrun::Translation::create("noticeSaveFailing", "base");
    EXPECT_EQ(text->getString(), expected);
    EXPECT_NE(expected, "noticeSaveFailing") << "the text is in the language files";
    // It goes by itself, and is not shown again for the same streak.
    app.stepSeconds(Veyrun::UIStoreNotice::kShownSeconds + 3 * Veyrun::UIStoreNotice::kFadeSeconds);
    EXPECT_EQ(scene->getChildByName("storeNotice"), nullptr);
    group().gather("forest");
    app.stepSeconds(1.0f);
    EXPECT_EQ(scene->getChildByName("storeNotice"), nullptr);
}

TEST_F(LauncherSavesTest, SecondInstanceSaysSoAndDoesNotWrite) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    launch();
    const std::string before = test::readFile(storePath());
    pid_t child = fork();
    if (child == 0) {
        // A second launch on the same data folder, while this one runs.
        engine::LogCapture quiet;
        engine::KeyValueStore second(storePath(), engine::KeyValueStore::Lock::Exclusive);
        second.setInteger("test_inventory_food", 1);
        _exit(second.isWriterElsewhere() && !second.flush() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(test::readFile(storePath()), before);
}

}  // namespace
