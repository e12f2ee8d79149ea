/*
 * Fills the choice panel with one page per kind of prey held, and lets a touch on the board switch
 * between butchering with tools and with bare hands. Each page carries the nodes of both ways,
 * laid over the same board, and updateItems shows one set and hides the other. The mode is a
 * single flag for the whole panel, so a switch on one page holds for all of them. The scene hears
 * of a switch through toolsChanged_, after the panel has updated itself.
 */
#include "Classes/activities/UIChoiceButcher.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/PageView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

UIChoiceButcher* UIChoiceButcher::create() {
    return engine::createObject<UIChoiceButcher>();
}

void UIChoiceButcher::initConcrete() {
    const auto& animals = World::getInstance().getAnimals();
    for (const auto& [id, held] : Group::getInstance().getPreys()) {
        auto found = animals.find(id);
        // Prey the group has run out of, or that the world does not know, gets no page;
        // updateItems skips ids without one.
        if (held < 1 || found == animals.end()) {
            continue;
        }
        const Animal& animal = found->second;
        engine::Node* page = addOption(id);
        addRawSprite(page, "gui/sprites/" + id);
        engine::Node* board = addPanel(page);
        // Has to follow both the picture and the board, since it fits one above the other.
        fitSpriteAboveBoard(page, animal.anchorY);
        resetItemPositions(board);
        for (const auto& [tool, count] : animal.butcherTools) {
            addCost(page, tool, count);
        }
        engine::Node* result = page->getChildByName("result");
        for (const auto& [resource, count] : animal.resources) {
            addResult(result, resource, count);
        }
        // The bare-handed yield lies on its own overlay in the same place, so it starts again from
        // the first row instead of following the icons above.
        resetItemPositions(board);
        engine::Node* emergency = page->getChildByName("emergencyResult");
        for (const auto& [resource, count] : Group::butcheringYield(animal, false)) {
            addResult(emergency, resource, count);
        }
    }
}

engine::Node* UIChoiceButcher::addPanel(engine::Node* page) {
    engine::Node* panel = UIChoice::addPanel(page);
    // A touch on the board of a prey the tribe holds switches between tools and bare hands.
    engine::Button* button = engine::Button::cover(panel);
    button->onPress = [this, page](const engine::Touch& touch) {
        // Refusing the touch leaves it for others. The second test is needed because a board can
        // extend beyond the panel, where it is clipped from view but would still take touches.
        if (Group::getInstance().getInventoryItem("prey", page->getName()) < 1 ||
            !isOnPanel(touch)) {
            return false;
        }
        // The order matters: the flag first, then the icons, then the scene, which asks for the
        // mode and must find the new one.
        usingTools_ = !usingTools_;
        updateItems();
        if (toolsChanged_) {
            toolsChanged_();
        }
        return true;
    };

    engine::Node* emergency = overlayLike(panel);
    page->addChild(emergency, 0, "emergency");
    if (auto* label = boardLabel(Translation::create("emergency", "base"), 50,
                                 TypeScale::worldScale(emergency))) {
        label->setAnchorPoint({0.0f, 0.0f});
        // The same spot as the "cost" heading, which updateItems hides while this one shows.
        label->setPositionNormalized({0.1f, 0.65f});
        emergency->addChild(label);
    }
    if (auto* picture = engine::Sprite::createWithSpriteFrameName("emergency_butcher.png")) {
        picture->setAnchorPoint({0.0f, 1.0f});
        picture->setPositionNormalized({0.15f, 0.6f});
        emergency->addChild(picture);
    }
    // Kept apart from "emergency" so that the scene can fetch the yield icons without the heading
    // and picture.
    page->addChild(overlayLike(panel), 0, "emergencyResult");

    if (auto* arrow = engine::Sprite::createWithSpriteFrameName("arrow.png")) {
        arrow->setScale(0.6f);
        arrow->setRotation(270);
        arrow->setAnchorPoint({0.5f, 0.0f});
        arrow->setPositionNormalized({0.5f, 0.1f});
        page->addChild(arrow);
        // One hundredth of the board's height, down and back up by the same amount, so the arrow
        // does not drift as the cycle repeats.
        float nudge = panel->getContentSize().height * 0.01f;
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(1.0f), engine::MoveBy::create(0.1f, {0, -nudge}),
             engine::MoveBy::create(0.2f, {0, nudge})})));
    }
    return panel;
}

// Takes the overlay itself, unlike the UIChoice method of this name, which takes the page and
// looks up "result". That lets one method fill both yields; a missing overlay is skipped.
void UIChoiceButcher::addResult(engine::Node* node, const std::string& id, int amount) {
    if (node) {
        addItem(node, id, amount, resultOrigin_, resultCursor_, -1.0f);
    }
}

void UIChoiceButcher::updateItems() {
    const Group& group = Group::getInstance();
    const auto& animals = World::getInstance().getAnimals();
    // Pages are reached through the prey list, so a used-up prey must still be listed, with a
    // count of 0, for its page to leave.
    for (const auto& [id, held] : group.getPreys()) {
        engine::Node* page = findPage(id);
        if (!page) {
            continue;
        }
        if (held < 1) {
            // Taken out of the view's list at once, so the next refresh does not remove it
            // twice; the page slides up first.
            if (page->getTag() == kLeavingTag) {
                continue;
            }
            // Without the tag, a refresh during the half-second slide would start another slide
            // and another removal of the same page.
            page->setTag(kLeavingTag);
            engine::Node* panel = page->getChildByName("panel");
            float height = panel ? panel->getBoundingBox().size.height : 0;
            page->runAction(engine::Sequence::create(
                {engine::Ease::backIn(engine::MoveBy::create(0.5f, {0, height})),
                 engine::CallFunc::create([this, page] { removeOption(page); })}));
            continue;
        }
        auto found = animals.find(id);
        if (found != animals.end()) {
            engine::Node* costs = page->getChildByName("costs");
            for (const auto& [tool, count] : found->second.butcherTools) {
                // Tools are marked in either mode; with bare hands the marks are hidden along with
                // "costs".
                updateRequirement2(costs, tool, count, group.getInventoryItem("tool", tool));
            }
        }
        for (const char* name : {"emergency", "emergencyResult"}) {
            if (auto* node = page->getChildByName(name)) {
                node->setVisible(!usingTools_);
            }
        }
        for (const char* name : {"costs", "result"}) {
            if (auto* node = page->getChildByName(name)) {
                node->setVisible(usingTools_);
            }
        }
        if (auto* panel = page->getChildByName("panel")) {
            if (auto* costLabel = panel->getChildByName("costLabel")) {
                // The "result" heading stays, as both ways yield something.
                costLabel->setVisible(usingTools_);
            }
        }
    }
    for (engine::Node* page : getPages()->getPages()) {
        // The cast also covers a page without a picture, as a null child gives null.
        auto* sprite = dynamic_cast<engine::ProgramStateHolder*>(page->getChildByName("sprite"));
        if (!sprite) {
            continue;
        }
        // The answer depends on the mode, so one picture can be grey with tools and coloured with
        // bare hands. Clearing the program state takes the grey off again, whereas marked cost
        // icons keep theirs.
        if (group.canButcher(page->getName(), usingTools_)) {
            sprite->setProgramState(nullptr);
        } else {
            ShaderGrey::getInstance()->apply(page->getChildByName("sprite"));
        }
    }
}

}  // namespace Veyrun
