#include "Classes/menus/UIIntro.h"

#include "Classes/menus/UILoadScreen.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/StoryImages.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace Veyrun {

namespace {

const engine::Color3B kPlayFade{40, 40, 40};

}  // namespace

UIIntro* UIIntro::createScene() {
    return create();
}

UIIntro* UIIntro::createSceneForStory(const std::string& story) {
    // The order comes from the sky file, and is -1 when the story is not found there.
    UserData::getInstance().setCurrentStory(story, UIMainMenu::storyOrderInSky(story));
    return create();
}

UIIntro* UIIntro::create() {
    return engine::createObject<UIIntro>();
}

void UIIntro::initConcrete() {
    setName("intro");
    const std::string story = UserData::getInstance().getCurrentStory();
    // The line count sets the delay: four lines give 6 * 4 - 5 = 19 seconds for the prologue, 10 +
    // 2 * 6 = 22 otherwise.
    const int n = addLines(story + "_");
    if (story == kPrologueStory) {
        scheduleOnce(
            [this](float) {
                next_ = Prologue;
                toLoadScreen();
            },
            6.0f * n - 5.0f, "startPrologue");
    } else {
        scheduleOnce(
            [this](float) {
                next_ = Camp;
                toLoadScreen();
            },
            10.0f + (n - 2) * 6.0f, "start");
    }
}

void UIIntro::skipStory() {
    next_ = UserData::getInstance().getCurrentStory() == kPrologueStory ? Prologue : Camp;
    toLoadScreen();
}

void UIIntro::toLoadScreen() {
    if (!beginLeaving()) {
        return;
    }
    prepareTransition();
    engine::Director::getInstance().pushScene(
        engine::TransitionFade::create(0.5f, UILoadScreen::createScene(), kPlayFade));
}

// On the first entry next_ is still Nowhere, so nothing moves; moved_ stops a later entry from
// replacing the scene twice.
void UIIntro::onEnter() {
    UIStoryTeller::onEnter();
    if (next_ == Nowhere || moved_) {
        return;
    }
    // Back from the loading screen.
    moved_ = true;
    const engine::Size screen = getContentSize();
    addChild(engine::LayerColor::create({kPlayFade.r, kPlayFade.g, kPlayFade.b, 255}, screen.width,
                                        screen.height),
             100, "curtain");
    if (next_ == Camp) {
        toCamp();
    } else {
        toPrologue();
    }
}

void UIIntro::onEnterTransitionDidFinish() {
    UIStoryTeller::onEnterTransitionDidFinish();
    if (askedForPictures_ || next_ != Nowhere) {
        return;
    }
    askedForPictures_ = true;
    // At the next frame: the menu that faded out is only let go once this call returns, and
    // its pages are to make room first.
    runAction(engine::CallFunc::create([this] { askForPictures(); }));
}

void UIIntro::askForPictures() {
    const World& world = World::getInstance();
    // A story not loaded (a development entry that only sets the current story) leaves the
    // loading screen to read what it needs.
    if (world.getId() != UserData::getInstance().getCurrentStory()) {
        return;
    }
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeUnusedTextures();
    // The loads belong to the intro: its cleanup drops the callbacks still to come, while the
    // loading screen's own requests for the same pictures wait for the same decode.
    for (const std::string& image : StoryImages::textures(world.getSpecies(), world.getId())) {
        cache.addImageAsync(
            image,
            [this](engine::Texture2D* texture) {
                if (texture) {
                    early_.emplace_back(texture);
                }
            },
            this);
    }
}

void UIIntro::toCamp() {
    prepareTransition();
    if (engine::Scene* camp = SceneRegistry::open(SceneRegistry::Destination::CampStart)) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(1.0f, camp, kPlayFade));
    }
}

void UIIntro::toPrologue() {
    prepareTransition();
    if (engine::Scene* journey = SceneRegistry::open(SceneRegistry::Destination::PrologueJourney)) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(0.3f, journey, kPlayFade));
    }
}

}  // namespace Veyrun
