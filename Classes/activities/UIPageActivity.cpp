/*
 * Runs an activity whose current choice is the page in view of a choice panel. The panel's frame
 * callback leads to checkChoice, which switches the choice when the page's name differs from
 * choice_. While "run" is held, consumeRequirements sends copies of the page's cost icons to the
 * button and keeps in consumedProgress_ how far it has got; initConsumeRequirements resets both
 * for a new hold, and initRestoreRequirements sends the copies home. These copies belong to one
 * choice and are found again by icon name. The yield icons of generateOutput are separate copies
 * that remove themselves.
 */
#include "Classes/activities/UIPageActivity.h"

#include "Classes/activities/ItemIcons.h"
#include "Classes/activities/UIChoice.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/PageView.h"

namespace Veyrun {

namespace {

// The curve every flying icon takes: out and up first, then down into the target.
engine::BezierConfig flightTo(engine::Vec2 start, engine::Vec2 target) {
    // The first control point lies a little behind the start, the second a little above the
    // target. From (0, 0) to (100, 200) they are (-20, 60) and (50, 220), so the icon swings back,
    // overshoots in height and drops in.
    engine::Vec2 d = target - start;
    return {{start.x - 0.2f * d.x, start.y + 0.3f * d.y},
            {start.x + 0.5f * d.x, start.y + 1.1f * d.y},
            target};
}

// A position is given in the parent's space, so the parent has to convert it; without a parent it
// is taken as it stands.
engine::Vec2 worldPosition(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

}  // namespace

// --- build ---

void UIPageActivity::initActivity() {
    UIChoice* choice = createChoice();
    // Must precede createOptions: getChoicePanel finds the panel by this name, and subclasses add
    // their pages through it.
    getHudLayer()->addChild(choice, 10, "choice");
    choice->setFrameCallback([this] { checkChoice(); });
    choice->setClearChoice([this] { setChoice(""); });

    const engine::Size size = getContentSize();
    // One full height above its resting place, 1.9 against 0.9, so the panel drops in from outside
    // the view.
    choice->setPosition(size.width * 0.5f, size.height * 1.9f);
    choice->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::Ease::backOut(engine::MoveTo::create(
                                              0.5f, {size.width * 0.5f, size.height * 0.9f}))}));

    createOptions();
    updateOptions();

    // Without pages there is nothing to run or to leaf through, so those controls vanish and the
    // panel's update is never scheduled here.
    if (choice->getPages()->getPageCount() == 0) {
        if (engine::Node* run = getHudChild("run")) {
            run->setVisible(false);
        }
        for (const char* arrow : {"prev", "next"}) {
            if (engine::Node* node = choice->findDescendantByName(arrow)) {
                node->setVisible(false);
            }
        }
    } else {
        choice->getPages()->setCurrentPageIndex(0);
        choice->scheduleUpdate();
    }
    // Comes last so that a subclass can override what was set up above, for instance stop the
    // slide-in and place the panel itself.
    initActivityConcrete();
}

UIChoice* UIPageActivity::createChoice() {
    return UIChoice::create();
}

UIChoice* UIPageActivity::getChoicePanel() const {
    // Looked up on each call instead of being stored, so callers get nullptr while no panel is in
    // the HUD and have to test for it.
    return dynamic_cast<UIChoice*>(getHudChild("choice"));
}

bool UIPageActivity::hasOptions() const {
    UIChoice* choice = getChoicePanel();
    return choice && choice->getPages()->getPageCount() > 0;
}

engine::Node* UIPageActivity::getChoicePage() const {
    UIChoice* choice = getChoicePanel();
    return choice && !choice_.empty() ? choice->findPage(choice_) : nullptr;
}

engine::Node* UIPageActivity::getChoiceRequirementsNode() {
    engine::Node* page = getChoicePage();
    return page ? page->getChildByName("costs") : nullptr;
}

engine::Node* UIPageActivity::getChoiceOutputNode() {
    engine::Node* page = getChoicePage();
    return page ? page->getChildByName("result") : nullptr;
}

// --- following the page in view ---

void UIPageActivity::checkChoice() {
    UIChoice* choice = getChoicePanel();
    engine::Node* page = choice ? choice->getCurrentPage() : nullptr;
    if (!page) {
        // Clears the choice once; without this test setChoice would run again on each callback
        // while no page is in view.
        if (!choice_.empty()) {
            setChoice("");
        }
        return;
    }
    if (page->getName() == choice_) {
        return;
    }
    // The old copies must go before the choice changes. They are matched by icon name, so a cost
    // of the same name on the new page would otherwise pick up a copy made for the old one.
    resetConsumedReqs();
    setChoice(page->getName());
}

void UIPageActivity::finishActivityConcrete() {
    updateOptions();
}

// --- costs flying into "run" ---

engine::Sprite* UIPageActivity::findFlyingCost(const std::string& name) const {
    // Cost icons on one page need distinct names to get a copy each. The pointer returned is
    // borrowed; flyingCosts_ holds the reference.
    for (const auto& copy : flyingCosts_) {
        if (copy->getName() == name) {
            return copy.get();
        }
    }
    return nullptr;
}

void UIPageActivity::consumeRequirements(float progress) {
    // Returns when progress stands still or falls back, and also for NaN, which a plain "<=" test
    // would let through.
    if (!(progress > consumedProgress_)) {
        return;
    }
    engine::Node* costs = getChoiceRequirementsNode();
    engine::Node* run = getHudChild("run");
    if (!costs || costs->getChildrenCount() == 0 || !run) {
        // Leaves consumedProgress_ as it was, so the icons of this stretch can still fly on a
        // later call.
        return;
    }
    const std::vector<engine::Node*> icons = costs->getChildren();
    const engine::Rect box = run->getBoundingBox();
    const engine::Vec2 target{box.origin.x + run->getContentSize().width * 0.5f,
                              box.origin.y + run->getContentSize().height * 0.5f};
    for (int index :
         ItemIcons::flying(static_cast<int>(icons.size()), progress, consumedProgress_)) {
        auto* icon = dynamic_cast<engine::Sprite*>(icons[static_cast<size_t>(index)]);
        if (!icon) {
            continue;
        }
        engine::Sprite* copy = findFlyingCost(icon->getName());
        if (!copy) {
            copy = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
            // The copy hangs on the scene, not on the page, so the icon's place goes through world
            // space into the scene's.
            copy->setPosition(convertToNodeSpace(worldPosition(icon)));
            copy->setAnchorPoint(icon->getAnchorPoint());
            copy->setScale(icon->getScale());
            copy->setName(icon->getName());
            flyingCosts_.emplace_back(copy);
            addChild(copy, 10);
        }
        // Ends a flight still under way; the new curve then starts from wherever the copy is now.
        copy->stopAllActions();
        copy->runAction(engine::Sequence::create(
            {engine::Show::create(),
             engine::EaseAction::create(
                 engine::BezierTo::create(0.5f, flightTo(copy->getPosition(), target)),
                 engine::easing::cubicIn),
             engine::Hide::create()}));
    }
    consumedProgress_ = progress;
}

void UIPageActivity::initConsumeRequirements() {
    consumedProgress_ = 0;
    engine::Node* costs = getChoiceRequirementsNode();
    for (const auto& copy : flyingCosts_) {
        copy->stopAllActions();
        // A finished flight leaves the copy hidden at the button. Back on its icon, the next hold
        // starts from the page again.
        if (engine::Node* icon = costs ? costs->getChildByName(copy->getName()) : nullptr) {
            copy->setPosition(convertToNodeSpace(worldPosition(icon)));
        }
        copy->setVisible(false);
    }
}

void UIPageActivity::initRestoreRequirements() {
    if (choice_.empty()) {
        return;
    }
    engine::Node* costs = getChoiceRequirementsNode();
    for (const auto& copy : flyingCosts_) {
        copy->stopAllActions();
        engine::Node* icon = costs ? costs->getChildByName(copy->getName()) : nullptr;
        // The current page has no icon of this name, so the copy has nowhere to return to and just
        // disappears.
        if (!icon) {
            copy->setVisible(false);
            continue;
        }
        // Show comes first because a copy that reached the button was hidden there; Hide then
        // leaves only the real icon in view.
        copy->runAction(engine::Sequence::create(
            {engine::Show::create(),
             engine::MoveTo::create(0.2f, convertToNodeSpace(worldPosition(icon))),
             engine::Hide::create()}));
    }
}

void UIPageActivity::resetConsumedReqs() {
    // Clearing the list alone would only drop the references and leave the sprites in the scene.
    for (const auto& copy : flyingCosts_) {
        copy->removeFromParent();
    }
    flyingCosts_.clear();
}

// --- yields flying into the info panel ---

void UIPageActivity::generateOutput() {
    engine::Node* output = getChoiceOutputNode();
    engine::Node* hud = getHudLayer();
    engine::Node* clipper = hud ? hud->getChildByName("infoClipper") : nullptr;
    engine::Node* info = clipper ? clipper->getChildByName("info") : nullptr;
    engine::Node* board = info ? info->getChildByName("panel") : nullptr;
    // Any missing link from the HUD down to the board ends here, and the yields are simply not
    // animated.
    if (!output || output->getChildrenCount() == 0 || !board) {
        return;
    }
    // The board's box in the scene's space: the info panel slides inside its clipper.
    engine::Rect box = board->getBoundingBox();
    engine::Vec2 corner = board->getParent()->convertToWorldSpace(box.origin);
    engine::Vec2 origin = convertToNodeSpace(corner);
    for (engine::Node* child : output->getChildren()) {
        auto* icon = dynamic_cast<engine::Sprite*>(child);
        if (!icon) {
            continue;
        }
        auto* copy = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
        copy->setPosition(convertToNodeSpace(worldPosition(icon)));
        copy->setAnchorPoint(icon->getAnchorPoint());
        copy->setScale(icon->getScale());
        copy->setOpacity(0);
        addChild(copy, 10);
        // Near the board's lower left corner: for a board of 400 x 300 and an unscaled icon 50
        // wide, 20 + 50 = 70 to the right and 27 up.
        engine::Vec2 target{origin.x + board->getContentSize().width * 0.05f +
                                copy->getContentSize().width * copy->getScale(),
                            origin.y + board->getContentSize().height * 0.09f};
        // Not entered in flyingCosts_, so a page change does not cut this flight short; RemoveSelf
        // takes the copy away after 1.1 s.
        copy->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.1f),
             engine::EaseAction::create(
                 engine::BezierTo::create(1.0f, flightTo(copy->getPosition(), target)),
                 engine::easing::cubicInOut),
             engine::RemoveSelf::create()}));
    }
}

// --- leave ---

void UIPageActivity::hideInterface() {
    if (interfaceHidden_) {
        return;
    }
    resetConsumedReqs();
    std::vector<engine::FiniteTimeAction*> together;
    if (engine::Node* choice = getHudChild("choice")) {
        // Undoes the slide-in of initActivity, from 0.9 back to 1.9 of the height. TargetedAction
        // lets the panel's move join the list handed to slideAway, whichever node runs it.
        together.push_back(engine::TargetedAction::create(
            choice, engine::Sequence::create({engine::DelayTime::create(0.2f),
                                              engine::Ease::backIn(engine::MoveBy::create(
                                                  0.5f, {0, getContentSize().height}))})));
    }
    slideAway(together);
}

}  // namespace Veyrun
