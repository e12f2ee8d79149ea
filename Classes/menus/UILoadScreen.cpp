/*
 * Shows a dark waiting screen with texts about the story while its pictures load, then offers a
 * button that leads back to the scene underneath. Building the screen ends by queueing the loads;
 * each finished load is marked in its own slot, and slots are counted strictly in list order. The
 * last count stops the turning sign, lights the button and clears `loading_`, the flag that makes
 * touches be refused until then. The first accepted touch registers the story's atlases, fades the
 * texts and pops the scene. UIIntro, which pushes this screen, moves on when it is entered again.
 */
#include "Classes/menus/UILoadScreen.h"

#include "Classes/model/World.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/StringUtils.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace Veyrun {

namespace {

const engine::Color4B kCream{247, 241, 212, 255};
const engine::Color4B kLit{236, 168, 60, 255};
const engine::Color4B kLitText{40, 22, 8, 255};
// The alpha, 110, is also the bright end of the halo's pulse in lightContinue, so changing it
// changes both.
const engine::Color4B kGlow{255, 200, 110, 110};
// A fixed height, unlike the button's width, which follows the screen.
constexpr float kContinueHeight = 150;
constexpr float kGlowMargin = 14;

}  // namespace

UILoadScreen* UILoadScreen::createScene() {
    return create();
}

UILoadScreen* UILoadScreen::create() {
    return engine::createObject<UILoadScreen>();
}

// Builds everything before a single picture is requested. The steps depend on their order: the
// lower texts must exist before the upper ones are placed, and the unused textures are dropped
// before new ones are asked for.
bool UILoadScreen::init() {
    setName("loadScreen");
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    // The turning sign lives in the menu's atlas; a screen opened on its own loads it.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("gui/menu-1.plist");

    auto* background = engine::LayerColor::create({40, 40, 40, 255}, screen.width, screen.height);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPositionNormalized({0.5f, 0.5f});
    addChild(background, 0, "background");

    if (auto* sign = engine::Sprite::createWithSpriteFrameName("loading.png")) {
        sign->setPositionNormalized({0.9f, 0.1f});
        addChild(sign, 100, "loading");
        // Half a second of rest, then a full turn in half a second: one turn per second until
        // imageLoaded stops it.
        sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::RotateBy::create(0.5f, 360)})));
    }

    const World& world = World::getInstance();
    const std::string funFact =
        "funFact_" + toString<int>(engine::Random::uniformInt(1, kFunFacts));
    addText("funFact", Translation::create(funFact, "base"),
            {0.1f * screen.width, 0.7f * screen.height});
    addText("date", Translation::create(world.getId() + "_date", "stories"),
            {0.1f * screen.width, 0.2f * screen.height});
    // The three story texts are stacked from the bottom up, each starting 0.02 of the screen
    // height above the top of the one below, so a date that wraps to two lines pushes the others
    // up. A text that could not be created counts as a top of 0, which puts the next one near the
    // bottom edge.
    auto top = [this](const char* name) {
        engine::Node* node = getChildByName(name);
        return node ? node->getBoundingBox().getMaxY() : 0.0f;
    };
    addText("species", Translation::create(world.getSpecies() + "_long", "base"),
            {0.1f * screen.width, top("date") + 0.02f * screen.height});
    addText("story", Translation::create(world.getId(), "stories"),
            {0.1f * screen.width, top("species") + 0.02f * screen.height});

    createContinue(screen);

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);

    // The order of this list is the order in which the pictures are counted, whatever order they
    // arrive in.
    images_ = StoryImages::textures(world.getSpecies(), world.getId());
    // What the scenes left behind drew (the menu's pages, an earlier story's pictures) makes
    // room for what comes now; the scene underneath keeps what it shows.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    // Run as an action, so the requests go out after init has finished rather than from inside it.
    runAction(engine::CallFunc::create([this] { loadAll(); }));
    return true;
}

void UILoadScreen::createContinue(engine::Size screen) {
    // A lit button across the bottom: the one thing to do once the pictures are in. The whole
    // screen still takes the touch.
    const engine::Size size{0.84f * screen.width, kContinueHeight};
    // Centred by its bottom middle: on a screen 1000 wide the button is 840 wide and spans 80 to
    // 920.
    auto* button = engine::LayerColor::create(kLit, size.width, size.height);
    button->setIgnoreAnchorPointForPosition(false);
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(0.5f * screen.width, 0.05f * screen.height);
    // The fade in touchDown targets only the button; the cascade takes the halo and the label with
    // it.
    button->setCascadeOpacityEnabled(true);
    button->setVisible(false);
    addChild(button, 1, "continueTap");

    // The halo sticks out 14 on every side: a button of 840 by 150 gets one of 868 by 178, shifted
    // by -14 both ways.
    auto* glow = engine::LayerColor::create(kGlow, size.width + 2 * kGlowMargin,
                                            size.height + 2 * kGlowMargin);
    glow->setPosition(-kGlowMargin, -kGlowMargin);
    button->addChild(glow, -1, "glow");
    if (auto* label =
            TypeScale::createLabel(Translation::create("continueTap", "base"), TypeRole::Title)) {
        label->setTextColor(kLitText);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0.5f * size.width, 0.5f * size.height);
        button->addChild(label, 1, "continueLabel");
    }
}

void UILoadScreen::lightContinue() {
    engine::Node* button = getChildByName("continueTap");
    if (!button) {
        return;
    }
    button->setVisible(true);
    // Grows from 0.9, slightly past full size, and settles at 1.
    button->setScale(0.9f);
    button->runAction(engine::Ease::backOut(engine::ScaleTo::create(0.3f, 1.0f)));
    // The halo breathes, so the eye finds the button.
    if (engine::Node* glow = button->getChildByName("glow")) {
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(0.8f, 40), engine::FadeTo::create(0.8f, kGlow.a)})));
    }
}

void UILoadScreen::addText(const std::string& name, const std::string& text,
                           engine::Vec2 position) {
    const float width = getContentSize().width;
    if (auto* label =
            TypeScale::createLabel(text, TypeRole::Body, 1, {0.8f * width, 0},
                                   engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP)) {
        label->setTextColor(kCream);
        // Anchored at the bottom left, so extra lines grow upwards and the box's top is where the
        // next text can start.
        label->setAnchorPoint({0, 0});
        label->setPosition(position);
        addChild(label, 1, name);
    }
}

void UILoadScreen::loadAll() {
    // Both lists need their full size before the first request: imageArrived ignores an index
    // beyond them, and that picture would never be counted.
    arrived_.assign(images_.size(), nullptr);
    ended_.assign(images_.size(), false);
    if (images_.empty()) {
        // With nothing to load no callback will come, so the screen is completed directly;
        // otherwise the button would stay hidden and touches refused.
        imageLoaded(nullptr);
        return;
    }
    // The loads belong to this screen: its cleanup drops the callbacks still to come.
    for (size_t i = 0; i < images_.size(); ++i) {
        engine::TextureCache::getInstance().addImageAsync(
            images_[i], [this, i](engine::Texture2D* texture) { imageArrived(i, texture); }, this);
    }
}

// Notes when the fade ended, the first time only. If the pictures were complete earlier,
// imageLoaded leaves the two waiting figures untouched.
void UILoadScreen::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (!fadeEnded_) {
        fadeEnded_ = true;
        fadeEndFrame_ = engine::Director::getInstance().getFrameCount();
        fadeEnd_ = std::chrono::steady_clock::now();
    }
}

// Marks one picture as ended, then counts as far as the list has no gap; `loaded_` is the index of
// the next one to count. With three pictures arriving as 2, 0, 1: the first counts nothing, the
// second counts picture 0, the third counts 1 and 2 and completes the screen. A null texture
// counts like any other, and a repeated index is ignored.
void UILoadScreen::imageArrived(size_t index, engine::Texture2D* texture) {
    if (index >= ended_.size() || ended_[index]) {
        return;
    }
    ended_[index] = true;
    arrived_[index] = texture;
    while (loading_ && loaded_ < static_cast<int>(ended_.size()) && ended_[loaded_]) {
        imageLoaded(arrived_[loaded_]);
    }
}

void UILoadScreen::imageLoaded(engine::Texture2D*) {
    if (!loading_) {
        return;
    }
    if (loaded_ < static_cast<int>(images_.size())) {
        loaded_ += 1;
    }
    // With five pictures the first four calls stop here; the fifth, or the single call for an
    // empty list, goes on to finish.
    if (loaded_ < static_cast<int>(images_.size())) {
        return;
    }
    if (engine::Node* sign = getChildByName("loading")) {
        sign->stopAllActions();
        sign->setVisible(false);
    }
    lightContinue();
    loading_ = false;
    // Pictures in before the fade ended cost the player nothing: the fade's frames are fixed.
    if (fadeEnded_) {
        framesBeyondFade_ = engine::Director::getInstance().getFrameCount() - fadeEndFrame_;
        msBeyondFade_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fadeEnd_)
                .count();
    }
    engine::log("UILoadScreen: %zu pictures, %u frames and %.0f ms beyond the fade", images_.size(),
                framesBeyondFade_, msBeyondFade_);
}

bool UILoadScreen::touchDown(const engine::Touch&) {
    // Refused while loading, and after the first accepted touch: a second one during the fade
    // would queue another pop and take away the scene below too.
    if (loading_ || touched_) {
        return false;
    }
    touched_ = true;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Added now rather than in init, where the clean-up drops frames that nothing uses yet.
    for (const std::string& atlas : StoryImages::atlases()) {
        frames.addSpriteFramesWithFile(atlas);
    }
    std::vector<engine::FiniteTimeAction*> fades;
    for (const char* name : {"funFact", "story", "species", "date", "continueTap"}) {
        if (engine::Node* node = getChildByName(name)) {
            // The screen itself runs the sequence, so each fade must name the node it acts on.
            fades.push_back(engine::TargetedAction::create(node, engine::FadeOut::create(1.0f)));
        }
    }
    // The fades run together for 1 s, then 0.5 s of rest: the scene is popped 1.5 s after the
    // touch.
    runAction(
        engine::Sequence::create({engine::Spawn::create(fades), engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create([] {
                                      // Opened on its own (a development entry) there is nothing
                                      // below to return to.
                                      engine::Director& director = engine::Director::getInstance();
                                      if (director.getSceneCount() > 1) {
                                          director.popScene();
                                      }
                                  })}));
    return true;
}

}  // namespace Veyrun
