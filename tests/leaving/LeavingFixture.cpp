/*
 * Puts the process-wide singletons into a known state for each test. SetUp remembers the store's
 * path before opening one under dir_, and TearDown reopens the remembered one. A test calls
 * startNewGame before act, which adjusts the record begun there.
 */
#include "tests/leaving/LeavingFixture.h"

#include "Classes/shell/StoryImages.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrameCache.h"

namespace test {

void LeavingFixture::SetUp() {
    previousStore_ = store().getFilePath();
    engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
    store().open(storePath());
    engine::Random::seed(4242);
    director().reset();
    useScreen(kShapes[0]);
    data().setLanguage("en");
}

void LeavingFixture::TearDown() {
    director().reset();
    engine::AutoreleasePool::getInstance().drain();
    world().clear();
    // Done here because dir_, which holds the test's store file, is destroyed only after TearDown.
    store().open(previousStore_);
}

void LeavingFixture::useScreen(Shape shape) {
    director().setFrameSize({shape.width, shape.height});
    director().setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::FixedWidth);
    // Read after both calls above, which settle the visible size: a 1080 x 2340 screen gives 1920
    // / 2340, about 0.82.
    data().setHeightPercentage(1920.0f / director().getVisibleSize().height);
}

void LeavingFixture::startNewGame(const std::string& story) {
    data().setCurrentStory(story, 0);
    world().load(story);
    data().resetStoredData(story);
    data().newMigration();
    Veyrun::StoryImages::loadNow(world().getSpecies(), world().getId());
}

void LeavingFixture::run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 1.3 s gives 78.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        director().mainLoop(1.0f / 60.0f);
    }
}

void LeavingFixture::act(int actions, int tools, int hunted) {
    // Adding the difference lands on the wanted count: from 12 to 30 adds 18.
    data().increaseStat("actionsTaken", actions - data().getStat("actionsTaken"));
    data().increaseStat("toolsMade", tools - data().getStat("toolsMade"));
    data().increaseStat("animalsHunted", hunted - data().getStat("animalsHunted"));
}

}  // namespace test
