// The loading screen: the pictures of each story and species in their order, asked for all at
// once and counted in that order whatever order they arrive in, the end also when files are
// missing, and the touches it refuses.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::find
#include <chrono>     // Required for: the real-time bound of the loading
#include <string>     // Required for: std::string
#include <thread>     // Required for: std::this_thread::sleep_for
#include <vector>     // Required for: std::vector

#include "Classes/menus/UILoadScreen.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::StoryImages;
using Veyrun::UILoadScreen;

// Matches whole paths exactly, so a picture counts only with its folder and extension.
bool holds(const std::vector<std::string>& images, const std::string& image) {
    return std::find(images.begin(), images.end(), image) != images.end();
}

TEST(LoadScreenImagesTest, EachStoryLoadsItsSpeciesAndAnimals) {
    // The `without` lists name pictures that belong to other stories: the turtle is expected in
    // antecessor1 but must be absent from antecessor2, although both have the same species. This
    // shows that the story, and not just the species, decides the list.
    struct Case {
        const char* story;
        const char* species;
        std::vector<std::string> with;
        std::vector<std::string> without;
    };
    const Case cases[] = {
        {"antecessor1",
         "antecessor",
         {"gui/sprites/turtle.png", "gui/sprites/megaloceros.png",
          "gui/sprites/huntingBackground_antecessor.jpg", "gui/sprites/cave_antecessor.png"},
         {"gui/sprites/mammoth.png", "gui/sprites/whitePlains_neanderthal.png"}},
        {"antecessor2",
         "antecessor",
         {"gui/sprites/megaloceros.png"},
         {"gui/sprites/turtle.png", "gui/sprites/mammoth.png"}},
        {"neanderthal1",
         "neanderthal",
         {"gui/sprites/mammoth.png", "gui/sprites/whitePlains_neanderthal.png"},
         {"gui/sprites/woollyRhino.png", "gui/sprites/megaloceros.png"}},
        {"neanderthal2",
         "neanderthal",
         {"gui/sprites/mammoth.png", "gui/sprites/woollyRhino.png",
          "gui/sprites/whitePlains_neanderthal.png", "gui/sprites/river_neanderthal.png"},
         {"gui/sprites/turtle.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        const std::vector<std::string> images = StoryImages::textures(c.species, c.story);
        for (const std::string& image : c.with) {
            EXPECT_TRUE(holds(images, image)) << image;
        }
        for (const std::string& image : c.without) {
            EXPECT_FALSE(holds(images, image)) << image;
        }
        // front() and back() are undefined on an empty vector, so an empty list has to end the
        // test here.
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(images.front(), "gui/activities-0.png");
        EXPECT_EQ(images[6], "gui/camps-2.png");
        EXPECT_EQ(images.back(), "gui/sprites/run.png");
    }
    // The order within the species' places and after them.
    const std::vector<std::string> neanderthal =
        StoryImages::textures("neanderthal", "neanderthal2");
    const std::vector<std::string> expectedTail = {
        "gui/sprites/river_neanderthal.png", "gui/sprites/whitePlains_neanderthal.png",
        "gui/sprites/huntingBackground_neanderthal.jpg", "gui/sprites/block_rockfall.png"};
    // Finds the first expected picture and then compares four entries from there. They must follow
    // each other directly: one extra picture between the river and the white plains would fail the
    // comparison.
    auto at = std::find(neanderthal.begin(), neanderthal.end(), expectedTail.front());
    ASSERT_NE(at, neanderthal.end());
    EXPECT_TRUE(std::equal(expectedTail.begin(), expectedTail.end(), at));
}

class LoadScreenTest : public ::testing::TestWithParam<engine::Size> {
protected:
    // The stage gets its screen size at construction, so every test body starts with the shape
    // already in place.
    LoadScreenTest() : stage_(GetParam()) {}

    // Pushed over a plain scene, as the menu and the intro push it.
    UILoadScreen* push() {
        // The plain scene stays underneath the loading screen. That is why a finished screen, once
        // popped, leaves a scene count of 1 and an empty running name.
        stage_.director().runWithScene(engine::Scene::create());
        stage_.app().step();
        auto* screen = UILoadScreen::createScene();
        stage_.director().pushScene(screen);
        stage_.app().step();
        return screen;
    }

    // The continue is a lit button across the bottom, its word large and dark on the light.
    void expectLitContinue() {
        engine::Node* button = stage_.find("continueTap");
        ASSERT_NE(button, nullptr);
        auto* label = dynamic_cast<engine::Label*>(button->getChildByName("continueLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), Veyrun::Translation::create("continueTap", "base"));
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*label),
                  Veyrun::TypeScale::size(Veyrun::TypeRole::Title));
        const engine::Color3B light = button->getColor();
        const engine::Color4B text = label->getTextColor();
        EXPECT_GE(Veyrun::TypeScale::contrast({light.r, light.g, light.b, 255}, text),
                  Veyrun::TypeScale::kContrastNormal);
        // Brighter than the screen's dark background: lit.
        const engine::Color3B dark = stage_.find("background")->getColor();
        EXPECT_GE(Veyrun::TypeScale::contrast({light.r, light.g, light.b, 255},
                                              {dark.r, dark.g, dark.b, 255}),
                  Veyrun::TypeScale::kContrastNormal);
        const engine::Size screen = stage_.director().getVisibleSize();
        const engine::Rect box = button->getBoundingBox();
        EXPECT_GE(box.size.width, 0.75f * screen.width);
        EXPECT_GE(box.size.height, 120);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LT(box.getMaxY(), stage_.find("date")->getBoundingBox().getMinY());
        EXPECT_NEAR(box.getMidX(), 0.5f * screen.width, 1);
    }

    test::MenuFixture stage_;
};

TEST_P(LoadScreenTest, AsksForAllAtOnceThenWaitsForATouchAndPops) {
    Veyrun::World::getInstance().load("neanderthal2");
    UILoadScreen* screen = push();
    ASSERT_EQ(stage_.runningName(), "loadScreen");
    for (const char* text : {"funFact", "date", "species", "story", "loading", "background"}) {
        EXPECT_NE(stage_.find(text), nullptr) << text;
    }
    EXPECT_FALSE(stage_.find("continueTap")->isVisible());
    EXPECT_TRUE(holds(screen->getImages(), "gui/sprites/woollyRhino.png"));
    // The titles stack upwards from the date.
    EXPECT_GT(stage_.find("species")->getPositionY(), stage_.find("date")->getPositionY());
    EXPECT_GT(stage_.find("story")->getPositionY(), stage_.find("species")->getPositionY());

    // Touches while loading do nothing and do not count.
    const unsigned enteredAt = stage_.director().getFrameCount();
    size_t mostAtOnce = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (screen->isLoading() && std::chrono::steady_clock::now() < deadline) {
        mostAtOnce =
            std::max(mostAtOnce, engine::TextureCache::getInstance().getPendingAsyncCount());
        stage_.app().tap({540, 960});
        EXPECT_FALSE(screen->isTouched());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage_.app().step();
    }
    ASSERT_FALSE(screen->isLoading());
    // Pushed with no fade, every frame it waited counts beyond the fade.
    EXPECT_EQ(screen->getFramesBeyondFade(), stage_.director().getFrameCount() - enteredAt);
    EXPECT_GT(screen->getFramesBeyondFade(), 0u);
    EXPECT_GT(screen->getMsBeyondFade(), 0.0);
    // Every picture not yet cached was asked for at the first frame.
    EXPECT_GT(mostAtOnce, 1u);
    EXPECT_EQ(screen->getLoaded(), static_cast<int>(screen->getImages().size()));
    EXPECT_TRUE(stage_.find("continueTap")->isVisible());
    EXPECT_FALSE(stage_.find("loading")->isVisible());
    stage_.app().stepSeconds(0.4f);  // it has sprung to its size
    expectLitContinue();

    stage_.app().tap({540, 960});
    EXPECT_TRUE(screen->isTouched());
    EXPECT_TRUE(
        engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("gui/camps-2.plist"));
    stage_.app().stepSeconds(0.5f);
    stage_.app().tap({540, 960});  // a second touch changes nothing
    stage_.app().stepSeconds(1.2f);
    EXPECT_EQ(stage_.director().getSceneCount(), 1u);
    EXPECT_EQ(stage_.runningName(), "");
}

TEST_P(LoadScreenTest, PicturesAreCountedInTheirOrderWhateverOrderTheyArriveIn) {
    Veyrun::World::getInstance().load("neanderthal2");
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    const std::vector<std::string> images =
        StoryImages::textures(Veyrun::World::getInstance().getSpecies(), "neanderthal2");
    // Every picture but the first is in the cache already (its header read), held here so the
    // screen's cleanup of unused pictures keeps it: those call back at the next frame, while
    // the first page is still being decoded.
    std::vector<engine::RefPtr<engine::Texture2D>> held;
    for (size_t i = 1; i < images.size(); ++i) {
        held.emplace_back(cache.addImage(images[i]));
        ASSERT_NE(held.back().get(), nullptr) << images[i];
    }
    UILoadScreen* screen = push();
    bool sawOthersFirst = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (screen->isLoading() && std::chrono::steady_clock::now() < deadline) {
        stage_.app().step();
        if (!cache.getTextureForKey(images.front())) {
            // Nothing counts before the first picture, however many others have come.
            EXPECT_EQ(screen->getLoaded(), 0);
            sawOthersFirst = sawOthersFirst || cache.getPendingAsyncCount() == 1;
        }
    }
    EXPECT_TRUE(sawOthersFirst) << "the first page arrived before the cached pictures";
    EXPECT_EQ(screen->getLoaded(), static_cast<int>(images.size()));
    EXPECT_TRUE(stage_.find("continueTap")->isVisible());
}

TEST_P(LoadScreenTest, PicturesInBeforeTheFadeEndsAddNothingBeyondIt) {
    Veyrun::World::getInstance().load("neanderthal2");
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::vector<std::string> images =
        StoryImages::textures(Veyrun::World::getInstance().getSpecies(), "neanderthal2");
    std::vector<engine::RefPtr<engine::Texture2D>> held;  // kept through the screen's cleanup
    for (const std::string& image : images) {
        held.emplace_back(cache.addImage(image));
        ASSERT_NE(held.back().get(), nullptr) << image;
    }
    stage_.director().runWithScene(engine::Scene::create());
    stage_.app().step();
    auto* screen = UILoadScreen::createScene();
    stage_.director().pushScene(engine::TransitionFade::create(0.5f, screen, {40, 40, 40}));
    stage_.app().step();
    // Every picture is called back while the fade still runs...
    EXPECT_TRUE(stage_.stepUntil([&] { return !screen->isLoading(); }, 60));
    EXPECT_TRUE(stage_.director().isInTransition());
    EXPECT_EQ(screen->getFramesBeyondFade(), 0u);
    // ...so once it ends nothing is added.
    EXPECT_TRUE(stage_.stepUntil([&] { return !stage_.director().isInTransition(); }, 120));
    EXPECT_EQ(screen->getFramesBeyondFade(), 0u);
    EXPECT_EQ(screen->getMsBeyondFade(), 0.0);
}

TEST_P(LoadScreenTest, MissingPicturesStillEndTheChain) {
    test::TempDir empty;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getAssetRoot();
    // The asset root is shared by all tests and must be put back at the end. Only EXPECT checks
    // stand in between, so a failed one cannot skip the restore.
    files.setAssetRoot(empty.path());
    engine::TextureCache::getInstance().removeAllTextures();  // nothing read before counts
    // Id and species are set directly, since an empty root has no story file to load them from.
    Veyrun::World::getInstance().setId("antecessor1");
    Veyrun::World::getInstance().setSpecies("antecessor");
    UILoadScreen* screen = push();
    EXPECT_TRUE(stage_.stepUntil([&] { return !screen->isLoading(); }, 60));
    // A missing picture still advances the counter: it reaches the full list size while the
    // texture cache stays at 0.
    EXPECT_EQ(screen->getLoaded(), static_cast<int>(screen->getImages().size()));
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
    // The label is checked only if it was found; an ASSERT here would return before the asset root
    // is restored.
    if (engine::Node* tap = stage_.find("continueTap")) {
        EXPECT_TRUE(tap->isVisible());
    }
    files.setAssetRoot(previous);
}

// Runs each TEST_P once per shape, at the same width, so only the height differs between the two
// runs.
INSTANTIATE_TEST_SUITE_P(Shapes, LoadScreenTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340}),
                         test::shapeName);

}  // namespace
