/*
 * Tells a story as labels that each run their own timed actions, and reads touches first as a call
 * for the hint and then as a skip. init() prepares screen, sound, picture and listener before it
 * hands over to the subclass's initConcrete(). addLines() creates its lines up front, so no state
 * follows which one is being told. Two flags steer the end: skipArmed_ decides what a touch does,
 * and leaving_ makes beginLeaving() answer true once.
 */
#include "Classes/menus/UIStoryTeller.h"

#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/StringUtils.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

const engine::Color4B kTextColour{228, 186, 117, 255};
constexpr float kSkipWindow = 5.0f;

}  // namespace

bool UIStoryTeller::init() {
    engine::Device::setKeepScreenOn(true);
    AudioRepository::getInstance().storyTellerAmbient();
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    // The storyteller's picture lives in the menu's atlas; a scene opened on its own loads it.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("gui/menu-1.plist");

    auto* background = engine::LayerColor::create({100, 61, 22, 255}, screen.width, screen.height);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPositionNormalized({0.5f, 0.5f});
    addChild(background, 0, "background");

    if (auto* teller = engine::Sprite::createWithSpriteFrameName("storyTeller.png")) {
        teller->setAnchorPoint({0.5f, 0});
        teller->setPositionNormalized({0.5f, 0});
        addChild(teller, 1, "storyTeller");
    }

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);

    // Comes last because addText() reads the content size set above, so a subclass can add its
    // lines from here.
    initConcrete();
    return true;
}

void UIStoryTeller::addText(const std::string& text, int i) {
    const engine::Size screen = getContentSize();
    auto* label =
        TypeScale::createLabel(text, TypeRole::Body, 1, {0, 0}, engine::TextHAlignment::CENTER);
    if (!label) {
        return;
    }
    label->setMaxLineWidth(0.8f * screen.width);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0.5f * screen.width,
                       UserData::getInstance().getHeightPercentage() * 0.6f * screen.height);
    label->setTextColor(kTextColour);
    label->setOpacity(0);
    addChild(label, 100, "text_" + toString<int>(i));
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f + (i - 1) * 6.0f), engine::FadeIn::create(1.0f),
         engine::DelayTime::create(3.0f),
         engine::Spawn::create(
             {engine::MoveBy::create(15.0f, {0, screen.height}), engine::FadeOut::create(6.0f)})}));
}

int UIStoryTeller::addLines(const std::string& prefix) {
    int i = 1;
    for (;; ++i) {
        const std::string key = prefix + toString<int>(i);
        const std::string text = Translation::create(key, "stories");
        if (text == key) {
            break;
        }
        addText(text, i);
    }
    return i;
}

void UIStoryTeller::prepareTransition() {
    AudioRepository::getInstance().stop();
    engine::Device::setKeepScreenOn(false);
}

bool UIStoryTeller::beginLeaving() {
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    // A skip must not leave a second time when the automatic exit comes due.
    unschedule("start");
    unschedule("startPrologue");
    unschedule("skipIntro");
    return true;
}

bool UIStoryTeller::touchDown(const engine::Touch&) {
    AudioRepository::getInstance().tap();
    // The flag stays set after a skip, so a further touch can call skipStory() again;
    // beginLeaving() answers false from its second call on.
    if (skipArmed_) {
        skipStory();
    } else {
        showSkipHint();
    }
    return true;
}

void UIStoryTeller::showSkipHint() {
    const engine::Size screen = getContentSize();
    if (auto* hint =
            TypeScale::createLabel(Translation::create("tapToSkip", "base"), TypeRole::Hint, 1,
                                   {0, 0}, engine::TextHAlignment::RIGHT)) {
        hint->setMaxLineWidth(0.4f * screen.width);
        hint->setAnchorPoint({1, 1});
        hint->setPosition(0.95f * screen.width, 0.95f * screen.height);
        hint->setTextColor(kTextColour);
        hint->setOpacity(0);
        addChild(hint, 100, "tapToSkip");
        // The hint lasts 0.2 + 1 + 3.6 = 4.8 s, less than the 5 s window, so it is gone before a
        // touch can bring up the next one.
        hint->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.2f), engine::DelayTime::create(1.0f),
             engine::FadeOut::create(3.6f), engine::RemoveSelf::create()}));
    }
    // Armed even when no label could be made, so a second touch still skips.
    skipArmed_ = true;
    scheduleOnce([this](float) { skipArmed_ = false; }, kSkipWindow, "skipIntro");
}

}  // namespace Veyrun
