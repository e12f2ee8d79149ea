// The storyteller scenes: when each narration line appears and rises, when the intro and the
// ending leave, the skip hint and the skip, and that a skip leaves only once (also when it falls
// just before the automatic exit, and after the loading screen has popped).
#include <gtest/gtest.h>

#include <fstream>  // Required for: copying the font
#include <string>   // Required for: std::string
#include <vector>   // Required for: the lines

#include "Classes/menus/UIFinish.h"
#include "Classes/menus/UIIntro.h"
#include "Classes/menus/UILoadScreen.h"
#include "Classes/shell/StoryImages.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/TextureCache.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::UIFinish;
using Veyrun::UIIntro;
using Veyrun::UserData;

// An asset tree holding only the font and the texts a narration reads: `lines` opening lines
// of "tale" and of "antecessor1", one ending line of "tale".
class NarrationAssets {
public:
    explicit NarrationAssets(int lines) {
        for (const char* face : {"fonts/antecessor.ttf", "fonts/antecessor-text.ttf"}) {
            std::ifstream font(std::string(VEYRUN_BUILT_ASSETS) + "/" + face, std::ios::binary);
            dir_.write(face, std::string(std::istreambuf_iterator<char>(font), {}));
        }
        std::string stories;
        for (int i = 1; i <= lines; ++i) {
            for (const char* story : {"tale", "antecessor1"}) {
                stories += entry(std::string(story) + "_" + std::to_string(i), "LINE");
            }
        }
        stories += entry("tale_finish_1", "THE END");
        dir_.write("lang/stories_en.plist", plist(stories));
        dir_.write("lang/base_en.plist", plist(entry("tapToSkip", "TAP AGAIN TO SKIP")));
        engine::FileUtils& files = engine::FileUtils::getInstance();
        previous_ = files.getAssetRoot();
        files.setAssetRoot(dir_.path());
    }
    ~NarrationAssets() { engine::FileUtils::getInstance().setAssetRoot(previous_); }

private:
    static std::string entry(const std::string& key, const std::string& text) {
        return "<key>" + key + "</key><string>" + text + "</string>\n";
    }
    static std::string plist(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
               entries + "</dict>\n</plist>\n";
    }
    test::TempDir dir_;
    std::string previous_;
};

class StoryTellerTest : public ::testing::TestWithParam<engine::Size> {
protected:
    StoryTellerTest() : stage_(GetParam()) {}

    // The intro of `story` with `lines` lines, run as the menu runs it (replacing a scene).
    void openIntro(const std::string& story, int lines) {
        assets_.reset();  // the previous tree restores its root first
        assets_ = std::make_unique<NarrationAssets>(lines);
        Veyrun::World::getInstance().setId(story);
        UserData::getInstance().setCurrentStory(story, 0);
        stage_.director().runWithScene(UIIntro::createScene());
    }
    // Seconds from now until the scene asks for the next one (a push or a fade).
    float secondsUntilLeaving(float limit) {
        float elapsed = 0;
        while (elapsed < limit && stage_.director().getSceneCount() == 1 &&
               !stage_.director().isInTransition()) {
            stage_.app().step();
            elapsed += engine::HeadlessApp::kFrameTime;
        }
        return elapsed;
    }
    engine::Node* line(int i) { return stage_.find("text_" + std::to_string(i)); }
    UIIntro* intro() { return dynamic_cast<UIIntro*>(stage_.running()); }

    test::MenuFixture stage_;
    std::unique_ptr<NarrationAssets> assets_;
};

TEST_P(StoryTellerTest, LinesAppearSixSecondsApartAndRiseOffTheScreen) {
    openIntro("tale", 3);
    ASSERT_EQ(stage_.runningName(), "intro");
    ASSERT_NE(stage_.find("background"), nullptr);
    ASSERT_NE(line(3), nullptr);
    EXPECT_EQ(line(4), nullptr);
    const float height = stage_.director().getVisibleSize().height;
    const float startY = line(1)->getPositionY();
    EXPECT_NEAR(startY, UserData::getInstance().getHeightPercentage() * 0.6f * height, 0.5f);
    struct Moment {
        float at;
        int line;
        bool shown;
    };
    float now = 0;
    for (const Moment& m :
         {Moment{0.95f, 1, false}, Moment{1.6f, 1, true}, Moment{6.95f, 2, false},
          Moment{7.6f, 2, true}, Moment{12.95f, 3, false}, Moment{13.6f, 3, true}}) {
        SCOPED_TRACE(m.at);
        stage_.app().stepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(line(m.line)->getOpacity() > 0, m.shown);
    }
    // Line 1 rises from 5 s for 15 s, faded out after 6 s of it (at 11 s).
    EXPECT_EQ(line(1)->getOpacity(), 0);
    EXPECT_GT(line(1)->getPositionY(), startY);
    stage_.app().stepSeconds(20.1f - now);
    ASSERT_EQ(stage_.runningName(), "intro");
    EXPECT_NEAR(line(1)->getPositionY(), startY + height, 1.0f);
}

TEST_P(StoryTellerTest, TheIntroLeavesWhenItsLinesAreTold) {
    struct Case {
        const char* story;
        int lines;
        float leaves;  // seconds
    };
    for (const Case& c : {Case{"tale", 3, 22}, Case{"tale", 0, 4}, Case{"antecessor1", 3, 19},
                          Case{"antecessor1", 0, 1}}) {
        SCOPED_TRACE(std::string(c.story) + " " + std::to_string(c.lines));
        stage_.director().end();
        openIntro(c.story, c.lines);
        EXPECT_TRUE(engine::Device::isKeepScreenOn());
        EXPECT_NEAR(secondsUntilLeaving(30), c.leaves, 0.05f);
        EXPECT_EQ(intro()->getNext(),
                  std::string(c.story) == "tale" ? UIIntro::Camp : UIIntro::Prologue);
        EXPECT_FALSE(engine::Device::isKeepScreenOn());
        stage_.app().stepSeconds(0.6f);
        EXPECT_EQ(stage_.runningName(), "loadScreen");
    }
}

TEST_P(StoryTellerTest, OneTapShowsTheHintAndASecondWithinFiveSecondsSkips) {
    openIntro("tale", 3);
    stage_.app().stepSeconds(2);
    stage_.app().tap({540, 960});
    ASSERT_NE(stage_.find("tapToSkip"), nullptr);
    EXPECT_TRUE(intro()->isSkipArmed());
    // After 5 s the hint is gone and the next tap only shows it again.
    stage_.app().stepSeconds(5.1f);
    EXPECT_EQ(stage_.find("tapToSkip"), nullptr);
    EXPECT_FALSE(intro()->isSkipArmed());
    stage_.app().tap({540, 960});
    EXPECT_NE(stage_.find("tapToSkip"), nullptr);
    EXPECT_EQ(stage_.director().getSceneCount(), 1u);
    stage_.app().stepSeconds(1);
    stage_.app().tap({540, 960});
    EXPECT_EQ(intro()->getNext(), UIIntro::Camp);
    EXPECT_FALSE(intro()->isScheduled("start"));
    EXPECT_FALSE(engine::Device::isKeepScreenOn());
    stage_.app().stepSeconds(0.6f);
    EXPECT_EQ(stage_.runningName(), "loadScreen");
}

TEST_P(StoryTellerTest, ASkipJustBeforeTheAutomaticExitLeavesOnce) {
    openIntro("tale", 3);  // leaves by itself at 22 s
    stage_.app().stepSeconds(21.2f);
    stage_.app().tap({540, 960});
    stage_.app().stepSeconds(0.5f);
    stage_.app().tap({540, 960});  // skips 0.3 s before the exit, its fade runs past it
    stage_.app().stepSeconds(1.5f);
    EXPECT_EQ(stage_.runningName(), "loadScreen");
    EXPECT_EQ(stage_.director().getSceneCount(), 2u);
}

TEST_P(StoryTellerTest, AfterTheLoadingScreenTheIntroOpensTheCampOnce) {
    // The real story and its pictures: the path a new game takes.
    Veyrun::World::getInstance().load("antecessor2");
    UserData::getInstance().setCurrentStory("antecessor2", 1);
    UserData::getInstance().newMigration();
    stage_.director().runWithScene(UIIntro::createScene());
    stage_.app().stepSeconds(1);
    stage_.app().tap({540, 960});
    stage_.app().tap({540, 960});
    stage_.app().stepSeconds(0.6f);
    ASSERT_EQ(stage_.runningName(), "loadScreen");
    auto* loading = dynamic_cast<Veyrun::UILoadScreen*>(stage_.running());
    ASSERT_TRUE(stage_.stepUntil([&] { return !loading->isLoading(); }, 30));
    stage_.app().tap({540, 960});
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "camp"; }, 4));
    EXPECT_EQ(stage_.director().getSceneCount(), 1u);
    // The intro's own exit, due at its 34th second, must not bring a loading screen back (the
    // camp may open its own messages meanwhile).
    EXPECT_FALSE(stage_.stepUntil([&] { return stage_.runningName() == "loadScreen"; }, 40));
}

TEST_P(StoryTellerTest, TheStorysPicturesDecodeWhileItsLinesAreToldAndTheLoadingScreenFindsThem) {
    Veyrun::World::getInstance().load("neanderthal2");
    UserData::getInstance().setCurrentStory("neanderthal2", 3);
    UserData::getInstance().newMigration();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    const std::vector<std::string> images =
        Veyrun::StoryImages::textures("neanderthal", "neanderthal2");
    auto allCached = [&] {
        for (const std::string& image : images) {
            if (!cache.getTextureForKey(image)) {
                return false;
            }
        }
        return true;
    };
    // Opened as the menu opens it, with a fade from the scene before.
    stage_.director().runWithScene(engine::Scene::create());
    stage_.app().step();
    stage_.director().replaceScene(
        engine::TransitionFade::create(0.5f, UIIntro::createScene(), {0, 0, 0}));
    stage_.app().stepSeconds(0.3f);
    // Nothing is asked for while the scene before still fades out: its pictures go first.
    EXPECT_TRUE(stage_.director().isInTransition());
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    ASSERT_TRUE(stage_.stepUntil(allCached, 5)) << "the pictures did not come during the intro";
    EXPECT_EQ(stage_.runningName(), "intro");
    EXPECT_TRUE(intro()->hasAskedForPictures());
    std::vector<engine::Texture2D*> early;
    for (const std::string& image : images) {
        early.push_back(cache.getTextureForKey(image));
    }

    stage_.app().tap({540, 960});
    stage_.app().tap({540, 960});
    stage_.app().stepSeconds(0.6f);
    ASSERT_EQ(stage_.runningName(), "loadScreen");
    auto* loading = dynamic_cast<Veyrun::UILoadScreen*>(stage_.running());
    ASSERT_TRUE(stage_.stepUntil([&] { return !loading->isLoading(); }, 10));
    // Every picture was there before the loading screen's fade ended, the very ones the intro
    // read: its clean-up of unused pictures kept them.
    EXPECT_EQ(loading->getFramesBeyondFade(), 0u);
    EXPECT_EQ(loading->getLoaded(), static_cast<int>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(cache.getTextureForKey(images[i]), early[i]) << images[i];
    }
}

TEST_P(StoryTellerTest, TheEndingTellsTheStoryLastFinishedThenOpensTheMenu) {
    assets_ = std::make_unique<NarrationAssets>(0);
    UserData& data = UserData::getInstance();
    data.setCurrentStory("tale", 0);
    data.storyFinished();
    data.setCurrentStory("other", 1);
    stage_.director().runWithScene(UIFinish::createScene());
    EXPECT_EQ(stage_.runningName(), "finish");
    ASSERT_NE(line(1), nullptr);
    EXPECT_EQ(line(2), nullptr);
    // One line: n = 2, the ending leaves at 10 s.
    EXPECT_NEAR(secondsUntilLeaving(15), 10, 0.05f);
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "mainMenu"; }, 1));
}

TEST_P(StoryTellerTest, ASkippedEndingOpensTheMenuOnce) {
    assets_ = std::make_unique<NarrationAssets>(0);
    UserData& data = UserData::getInstance();
    data.setCurrentStory("tale", 0);
    data.storyFinished();
    stage_.director().runWithScene(UIFinish::createScene());
    stage_.app().stepSeconds(9.2f);
    stage_.app().tap({540, 960});
    stage_.app().stepSeconds(0.5f);
    stage_.app().tap({540, 960});
    stage_.app().stepSeconds(0.2f);
    engine::Node* first = nullptr;
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "mainMenu"; }, 1));
    first = stage_.running();
    stage_.app().stepSeconds(2);
    EXPECT_EQ(stage_.running(), first);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryTellerTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340}),
                         test::shapeName);

}  // namespace
