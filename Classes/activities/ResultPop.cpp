/*
 * Shows a signed change as a figure with an optional picture and flies it to a counter. create()
 * builds the node without a parent; launch() attaches it and runs one sequence that grows, holds,
 * flies, calls back and removes the node. bump() is separate and acts on the counter, so the
 * caller connects the two through the landing callback.
 */
#include "Classes/activities/ResultPop.h"

#include <algorithm>  // Required for: std::max

#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kGain{196, 240, 150, 255};
constexpr engine::Color4B kLoss{255, 170, 150, 255};
constexpr int kBumpTag = 0x62756d70;
constexpr float kIconHeight = 120;

}  // namespace

ResultPop* ResultPop::create(int amount, const std::string& frame) {
    if (amount == 0) {
        return nullptr;
    }
    auto* pop = engine::createObject<ResultPop>();
    if (pop && !pop->build(amount, frame)) {
        return nullptr;
    }
    return pop;
}

std::string ResultPop::figure(int amount) {
    // Only the plus is added by hand, as std::to_string already writes the minus.
    return (amount > 0 ? "+" : "") + std::to_string(amount);
}

bool ResultPop::build(int amount, const std::string& frame) {
    amount_ = amount;
    setName(amount > 0 ? "gainPop" : "lossPop");
    setCascadeOpacityEnabled(true);
    engine::Label* label = TypeScale::createEmphasised(figure(amount), TypeRole::Number, kEmphasis);
    if (!label) {
        return false;
    }
    label->setTextColor(amount > 0 ? kGain : kLoss);
    label->enableOutline({30, 20, 10, 255}, 3);
    TypeScale::addPlate(label);
    const engine::Size text = label->getContentSize();
    float width = text.width;
    engine::Sprite* icon = nullptr;
    if (!frame.empty() && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
        icon = engine::Sprite::createWithSpriteFrameName(frame);
        const engine::Size box = icon->getContentSize();
        icon->setScale(box.height > 0 ? kIconHeight / box.height : 1.0f);
        // 12 units separate figure and picture. A figure 100 wide beside a 60 x 60 picture, scaled
        // by 2 to the icon height, makes the pop 232 wide.
        width += 12 + box.width * icon->getScale();
    }
    // The taller of the two sets the height, and both are centred on it vertically.
    const float height = std::max(text.height, icon ? kIconHeight : 0.0f);
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, 0.5f * height);
    addChild(label, 1, "figure");
    if (icon) {
        icon->setAnchorPoint({1, 0.5f});
        icon->setPosition(width, 0.5f * height);
        addChild(icon, 1, "icon");
    }
    return true;
}

void ResultPop::launch(engine::Node* parent, engine::Vec2 from, engine::Vec2 to,
                       std::function<void()> landed) {
    // Without a parent nothing is started, and landed is not called.
    if (!parent) {
        return;
    }
    setPosition(from);
    setScale(0.2f);
    parent->addChild(this, 50);
    // Shrinking runs together with the flight, so the pop reaches the target at 0.4 of its size.
    // The callback comes before RemoveSelf because removal ends the node's part in the sequence;
    // an empty callback is allowed.
    runAction(engine::Sequence::create(
        {engine::Ease::backOut(engine::ScaleTo::create(kPopSeconds, 1.0f)),
         engine::DelayTime::create(kHoldSeconds),
         engine::Spawn::create(
             {engine::EaseAction::create(engine::MoveTo::create(kFlightSeconds, to),
                                         engine::easing::cubicIn),
              engine::ScaleTo::create(kFlightSeconds, 0.4f)}),
         engine::CallFunc::create([landed] {
             if (landed) {
                 landed();
             }
         }),
         engine::RemoveSelf::create()}));
}

void ResultPop::bump(engine::Node* counter) {
    if (!counter) {
        return;
    }
    // A swell may still be running when another pop lands. It is stopped and the scale set back to
    // 1 first, so that swells neither add up nor leave the counter enlarged; a counter is
    // therefore expected to rest at scale 1.
    counter->stopAllActionsByTag(kBumpTag);
    counter->setScale(1.0f);
    auto* swell = engine::Sequence::create(
        {engine::ScaleTo::create(0.12f, 1.4f), engine::ScaleTo::create(0.2f, 1.0f)});
    swell->setTag(kBumpTag);
    counter->runAction(swell);
}

}  // namespace Veyrun
