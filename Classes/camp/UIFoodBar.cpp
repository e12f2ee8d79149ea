/*
 * Draws the group's food as a row of slots, each a stack of five sprites at one position, and
 * animates the row when food or limit changes. The sprites are built once at init and afterwards
 * only shown, hidden, faded and scaled; they are found again by name, prefix plus index. The bar
 * remembers the food and limit it last displayed, and a change is the difference between those and
 * the group's current values. Those remembered values move to the new ones as soon as an animation
 * starts, so previews and later changes count from the new state. A stored requirement is replayed
 * after a food change, since its blinking slots are counted from the food shown.
 */
#include "Classes/camp/UIFoodBar.h"

#include "Classes/camp/UIBase.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cstdlib>    // Required for: std::abs

#include "Classes/model/Group.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"

namespace Veyrun {

namespace {

// Parallel to kFrames: the same index gives a sprite's name prefix, its picture and, in init, its
// z-order, so both arrays must keep the same order and length.
constexpr const char* kPrefixes[] = {"01_", "02_", "full_", "add_", "remove_"};
constexpr const char* kFrames[] = {"foodbar_01.png", "foodbar_02.png", "foodbar_full.png",
                                   "foodbarAdd.png", "foodbarRemove.png"};

// A frame missing from the atlases still gives a (blank) sprite, so the bar keeps every name.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// Sets visibility and opacity together because the fades change opacity on its own: a sprite left
// at opacity 0 would stay unseen if it were only made visible.
void showSprite(engine::Sprite* sprite, bool shown) {
    sprite->setVisible(shown);
    sprite->setOpacity(shown ? 255 : 0);
}

// Slots above the bar's 20 are left out of every step.
int shownSlots(int count) {
    return std::min(std::max(count, 0), UIFoodBar::kSlots);
}

// What the bar shows is held to the rule's limits whatever a story or a save holds: a limit
// below 0 is none, food lies between 0 and the limit. Every loop below then runs over slots
// only, and no value can make an animation last longer than the bar's 20 slots take.
int heldLimit(int limit) {
    return std::max(limit, 0);
}

int heldFood(int food, int limit) {
    return std::min(std::max(food, 0), heldLimit(limit));
}

// Pops a slot in, taking 0.5 s after the delay: it swells to 1.5 while fading in, then settles at
// 1.
engine::FiniteTimeAction* grow(float delay) {
    return engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                     engine::Spawn::create({engine::FadeIn::create(0.25f),
                                                            engine::ScaleTo::create(0.25f, 1.5f)}),
                                     engine::ScaleTo::create(0.25f, 1.0f)});
}

// The reverse of grow, also 0.5 s after the delay. It ends hidden but back at scale 1, and
// updateBlocks relies on that hidden state to skip slots already empty.
engine::FiniteTimeAction* shrinkAway(float delay) {
    return engine::Sequence::create({engine::DelayTime::create(delay),
                                     engine::ScaleTo::create(0.25f, 1.5f),
                                     engine::Spawn::create({engine::FadeOut::create(0.25f),
                                                            engine::ScaleTo::create(0.25f, 1.0f)}),
                                     engine::Hide::create()});
}

}  // namespace

UIFoodBar* UIFoodBar::create() {
    return engine::createObject<UIFoodBar>();
}

bool UIFoodBar::init() {
    setName("foodBar");
    setScale(0.9f * UIBase::hudScale());
    engine::Sprite* background = frameSprite("foodbar_background.png");
    background->setAnchorPoint({0.5f, 0.5f});
    addChild(background, 0, "background");
    // Must come before the slots are laid out: their start x and their y are fractions of this
    // size.
    setContentSize(background->getContentSize());
    background->setPositionNormalized({0.5f, 0.5f});
    setAnchorPoint({0, 1});
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setPosition(0.02f * visible.width, 0.98f * visible.height);

    const Group& group = Group::getInstance();
    shownFood = heldFood(group.getFood(), group.getMaxFood());
    shownMaxFood = heldLimit(group.getMaxFood());
    float x = 0.215f * getContentSize().width;
    const float y = 0.5f * getContentSize().height;
    for (int i = 0; i < kSlots; ++i) {
        float slotWidth = 0;
        for (int kind = 0; kind < 5; ++kind) {
            engine::Sprite* sprite = frameSprite(kFrames[kind]);
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(x, y);
            // The kind as z-order puts the "add_" and "remove_" sprites above the full one, so a
            // blink shows over the food.
            addChild(sprite, kind, kPrefixes[kind] + std::to_string(i));
            if (kind == 0) {
                // The "01_" picture alone sets the distance to the next slot.
                slotWidth = sprite->getContentSize().width;
            }
        }
        showSprite(slot("01_", i), i < shownMaxFood);
        showSprite(slot("02_", i), i < shownMaxFood);
        showSprite(slot("full_", i), i < shownFood);
        showSprite(slot("add_", i), false);
        showSprite(slot("remove_", i), false);
        x += slotWidth;
    }
    // The number beside the pips: a glance reads 9 of 12 without counting slots.
    if (engine::Label* count = TypeScale::createLabel(countText(shownFood, shownMaxFood),
                                                      TypeRole::Number, getScale())) {
        count->setTextColor({247, 236, 210, 255});
        count->setAnchorPoint({0, 0.5f});
        count->setPosition(getContentSize().width + 10.0f, 0.5f * getContentSize().height);
        TypeScale::addPlate(count, TypeScale::kPlate, 8.0f);
        addChild(count, 6, "foodCount");
    }
    return true;
}

std::string UIFoodBar::countText(int food, int maxFood) {
    return std::to_string(std::max(food, 0)) + "/" + std::to_string(maxFood);
}

void UIFoodBar::showCount() {
    if (auto* count = dynamic_cast<engine::Label*>(getChildByName("foodCount"))) {
        count->setString(countText(shownFood, shownMaxFood));
        TypeScale::addPlate(count, TypeScale::kPlate, 8.0f);
    }
}

engine::Sprite* UIFoodBar::slot(const std::string& prefix, int index) const {
    if (index < 0 || index >= kSlots) {
        return nullptr;
    }
    // The unchecked cast holds because init gives these names to sprites only, and creates all
    // five for every index from 0 to 19.
    return static_cast<engine::Sprite*>(getChildByName(prefix + std::to_string(index)));
}

// Starts the slot animations during the call; the returned action only waits for them, replays the
// requirement and reports. It captures this bar, so the bar must still exist while the action
// runs.
engine::FiniteTimeAction* UIFoodBar::update() {
    const Group& group = Group::getInstance();
    const int food = heldFood(group.getFood(), group.getMaxFood());
    // The bar first snaps to what it showed before, whatever animation was under way.
    for (int i = 0; i < shownSlots(group.getMaxFood()); ++i) {
        engine::Sprite* full = slot("full_", i);
        full->stopAllActions();
        full->setScale(1.0f);
        showSprite(full, i < shownFood);
    }
    const int change = std::max(food - shownFood, -shownFood);
    if (change == 0) {
        // With nothing to animate, an action is still returned, so a caller that runs it gets its
        // done callback either way.
        return engine::Sequence::create(
            {engine::DelayTime::create(0), engine::CallFunc::create([this] { reportDone(); })});
    }
    const int from = shownSlots(shownFood);
    if (change < 0) {
        // Empties from the right. From 9 to 6, slots 8, 7 and 6 shrink after 0.25, 0.5 and 0.75 s;
        // slot 5 stops the loop because 6 < 6 is false.
        for (int i = from - 1; i >= 0 && food < i + 1; --i) {
            showSprite(slot("remove_", i), false);
            slot("full_", i)->runAction(shrinkAway(static_cast<float>(from - i) * kSlotDelay));
        }
        shownFood = food;
        showCount();
    } else {
        for (int i = from; i < food && i < kSlots; ++i) {
            showSprite(slot("add_", i), false);
            slot("full_", i)->runAction(grow(static_cast<float>(i - from) * kSlotDelay));
        }
        shownFood = food;
        showCount();
    }
    // A loss of 3 waits 0.5 + 3 × 0.25 = 1.25 s, just when the last slot, started at 0.75 s,
    // finishes. The cap keeps the wait to 5.5 s at most.
    const int steps = std::min(std::abs(change), kSlots);
    return engine::Sequence::create(
        {engine::DelayTime::create(0.5f + static_cast<float>(steps) * kSlotDelay),
         engine::CallFunc::create([this] { updateRequirement(requirement); }),
         engine::CallFunc::create([this] { reportDone(); })});
}

void UIFoodBar::reportDone() {
    if (onUpdateDone) {
        onUpdateDone();
    }
}

// Runs its animations directly and does not call the done callback. The food shown is left as it
// was, even when the limit falls below it; the next update() brings it down.
void UIFoodBar::updateBlocks() {
    const int limit = heldLimit(Group::getInstance().getMaxFood());
    if (limit == shownMaxFood) {
        return;
    }
    const int from = shownSlots(shownMaxFood);
    if (limit > shownMaxFood) {
        for (int i = from; i < limit && i < kSlots; ++i) {
            const float delay = static_cast<float>(i - from) * kSlotDelay;
            slot("01_", i)->runAction(grow(delay));
            slot("02_", i)->runAction(grow(delay));
        }
    } else {
        // From 12 to 10, slots 11 and 10 go after 0.25 and 0.5 s, taking any visible food sprite
        // with them.
        for (int i = from - 1; i >= 0 && limit < i + 1; --i) {
            const float delay = static_cast<float>(from - i) * kSlotDelay;
            slot("01_", i)->runAction(shrinkAway(delay));
            slot("02_", i)->runAction(shrinkAway(delay));
            engine::Sprite* full = slot("full_", i);
            if (full->isVisible()) {
                full->runAction(shrinkAway(delay));
            }
        }
    }
    shownMaxFood = limit;
    showCount();
}

void UIFoodBar::resetRequirements() {
    for (int i = 0; i < shownSlots(Group::getInstance().getMaxFood()); ++i) {
        for (const char* prefix : {"add_", "remove_"}) {
            engine::Sprite* sprite = slot(prefix, i);
            // The blinks repeat forever, so they must be stopped before hiding, or they would go
            // on changing the opacity.
            sprite->stopAllActions();
            showSprite(sprite, false);
        }
    }
}

void UIFoodBar::updateRequirement(int value) {
    // More than the bar's slots blinks no more slots; held here, -value cannot overflow.
    value = std::min(std::max(value, -kSlots), kSlots);
    // Kept so that update() can replay the preview once the food has changed.
    requirement = value;
    resetRequirements();
    if (value > 0) {
        // A cost blinks the last filled slots: with 9 shown and a value of 3, slots 8, 7 and 6.
        for (int k = 0; k < value && k < shownFood; ++k) {
            engine::Sprite* sprite = slot("remove_", shownFood - 1 - k);
            if (!sprite) {
                // Food above 20 has no sprite, but lower indices may: with 22 shown and a value of
                // 3, 21 and 20 are skipped and slot 19 blinks.
                continue;
            }
            showSprite(sprite, true);
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
        }
    } else if (value < 0) {
        const int limit = heldLimit(Group::getInstance().getMaxFood());
        // A gain blinks empty slots up to the limit: with 9 of 12 and a value of -5, only slots 9,
        // 10 and 11.
        for (int k = 0; k < -value && k < limit - shownFood; ++k) {
            engine::Sprite* sprite = slot("add_", shownFood + k);
            if (!sprite) {
                // Indices only rise here, so after the first one past the bar none can follow.
                break;
            }
            sprite->setVisible(true);
            sprite->setOpacity(0);
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)})));
        }
    }
}

}  // namespace Veyrun
