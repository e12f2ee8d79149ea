// The launcher: view, design resolution, search paths, language, first scene, background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/shell/Launcher.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/model/StoryFixture.h"

namespace {

using Veyrun::Launcher;

// Launches change process-wide state: the open store, the search paths, the audio backend and the
// director. The fixture points the store at a temporary folder and records the sound calls, so a
// test can read back what a launch saved and count what it asked of the player.
class LauncherTest : public test::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Read before open, which replaces the path that TearDown needs.
        previousStore_ = engine::KeyValueStore::getInstance().getFilePath();
        engine::KeyValueStore::getInstance().open(storeDir_.path() + "/store.plist");
        previousSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::AudioPlayer::getInstance().setBackend(
            std::make_unique<engine::RecordingAudioBackend>());
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed below; otherwise
        // the machine's own locale could decide the device language instead of Spanish.
        setenv("LANG", "es_ES.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    void TearDown() override {
        // A launch adds folders to the search paths, which would otherwise pile up from test to
        // test. The store must also leave the temporary folder here, because storeDir_ is
        // destroyed after TearDown.
        engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        engine::KeyValueStore::getInstance().open(previousStore_);
        StoryFixture::TearDown();
    }

    // A launcher whose first scene is a plain scene named "first".
    static Launcher makeLauncher() {
        // The function only runs when the launcher asks for its first scene; the name lets a test
        // recognise that scene as the running one.
        return Launcher([] {
            auto* scene = engine::Scene::create();
            scene->setName("first");
            return scene;
        });
    }

    engine::HeadlessApp app;
    test::TempDir storeDir_;
    std::string previousStore_;
    std::vector<std::string> previousSearchPaths_;
};

TEST_F(LauncherTest, LaunchSetsUpTheStageAndRunsTheFirstScene) {
    engine::Director& director = app.director();
    // A shell may have left another interval; the launch sets the engine's frame time.
    director.setAnimationInterval(0.5);
    Launcher launcher = makeLauncher();
    ASSERT_TRUE(launcher.applicationDidFinishLaunching());
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->getTitle(), "Veyrun");
    EXPECT_EQ(director.getAnimationInterval(), static_cast<double>(engine::Director::kFrameTime));
    EXPECT_EQ(director.getWinSize().width, 1080);
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "first");
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    // Only the last two entries and their order are checked, so other paths may stand before them.
    EXPECT_EQ(paths[paths.size() - 2], "lang/");
    EXPECT_EQ(paths.back(), "audio/");
}

TEST_F(LauncherTest, AnExistingViewIsKeptWithItsTitle) {
    // The RefPtr holds the view for the whole test, so the pointer and title can still be compared
    // after the launch.
    engine::RefPtr<engine::View> view = engine::View::create("shell window");
    app.director().setView(view.get());
    Launcher launcher = makeLauncher();
    launcher.applicationDidFinishLaunching();
    EXPECT_EQ(app.director().getView(), view.get());
    EXPECT_EQ(view->getTitle(), "shell window");
    // The director lets go of the view before this test's reference ends, and a later launch does
    // not find it and keep it.
    app.director().setView(nullptr);
}

TEST_F(LauncherTest, FirstLaunchStoresTheDeviceLanguageAndLaterOnesKeepTheStoredOne) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // An empty stored value counts as none, so the device's "es" is taken. "en" and "fr" both
    // differ from the device language, which shows that a stored choice wins.
    for (const Case& c : {Case{"", "es"}, Case{"en", "en"}, Case{"fr", "fr"}}) {
        SCOPED_TRACE(c.stored);
        engine::KeyValueStore::getInstance().setString("language", c.stored);
        Launcher launcher = makeLauncher();
        launcher.applicationDidFinishLaunching();
        EXPECT_EQ(Veyrun::UserData::getInstance().getLanguage(), c.expected);
        // Each case launches from a reset director, not on top of the scene the previous launch
        // left running.
        app.director().reset();
    }
    // Stored for good: a fresh reader of the file sees it.
    engine::KeyValueStore fresh(storeDir_.path() + "/store.plist");
    EXPECT_EQ(fresh.getString("language"), "fr");
}

TEST(LauncherHeight, PercentageFollowsTheScreenShape) {
    struct Case {
        float width, height, expected;
    };
    // The result is 1920 divided by the height the screen has at a width of 1080. A tall 1080 by
    // 2340 screen gives about 0.82; a squat 1080 by 1440 one gives about 1.33, so the value is not
    // capped at 1.
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{1080, 2340, 1920.0f / 2340},
                          Case{1080, 1440, 1920.0f / 1440}}) {
        EXPECT_FLOAT_EQ(Launcher::heightPercentage(c.width, c.height), c.expected);
    }
}

TEST_F(LauncherTest, LaunchStoresTheHeightPercentageOfTheScreen) {
    // A launcher keeps a view that is already set, and the factory below would then not be used.
    app.director().setView(nullptr);
    engine::View::setFactory([](const std::string& title) {
        // Scaled by 1.5 to the design width, 720 by 1560 becomes 1080 by 2340, hence the expected
        // 1920 / 2340.
        auto* view = engine::createObject<engine::View>(title, engine::Size{720, 1560});
        return view;
    });
    Launcher launcher = makeLauncher();
    launcher.applicationDidFinishLaunching();
    // The factory is global, so it is emptied before the checks; later launches would otherwise
    // get this odd screen size.
    engine::View::setFactory({});
    EXPECT_FLOAT_EQ(Veyrun::UserData::getInstance().getHeightPercentage(), 1920.0f / 2340);
    app.director().setView(nullptr);
}

TEST_F(LauncherTest, BackgroundStopsTimePausesSoundAndSavesEachTime) {
    loadBase();
    // The save is filed under the current story's id, which is where the "test" in
    // test_inventory_food comes from.
    Veyrun::UserData::getInstance().setCurrentStory("test", 0);
    Launcher launcher = makeLauncher();
    launcher.applicationDidFinishLaunching();
    auto* audio = engine::AudioPlayer::getInstance().getRecording();
    ASSERT_NE(audio, nullptr);
    // Drops whatever the launch itself played or paused, so the counts below start from zero.
    audio->clear();

    launcher.applicationDidEnterBackground();
    EXPECT_FALSE(app.director().isAnimating());
    // A new store object reads the file, not the values held in memory. The default of -1 tells a
    // key that was not written from a stored 0.
    EXPECT_EQ(engine::KeyValueStore(storeDir_.path() + "/store.plist")
                  .getInteger("test_inventory_food", -1),
              10);
    // The food changes with no return to the foreground in between, so the second save must write
    // again although the game is already paused.
    group().setFood(7);
    launcher.applicationDidEnterBackground();
    EXPECT_EQ(engine::KeyValueStore(storeDir_.path() + "/store.plist")
                  .getInteger("test_inventory_food", -1),
              7);
    EXPECT_EQ(audio->callsOf("pauseBackgroundMusic").size(), 2u);
    EXPECT_EQ(audio->callsOf("pauseAllEffects").size(), 2u);

    launcher.applicationWillEnterForeground();
    EXPECT_TRUE(app.director().isAnimating());
    // Pauses do not nest: after two trips to the background, one return resumes the sound once.
    EXPECT_EQ(audio->callsOf("resumeBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->callsOf("resumeAllEffects").size(), 1u);
}

}  // namespace
