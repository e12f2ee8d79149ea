/*
 * Builds a sliding panel that carries the goal, the event cards and the item counts, and drives
 * the timed steps that follow a goal check or an event choice. Three flags gate the touches:
 * interaction is off during slides, hidden tells which way the panel can go, and choosingEvent
 * hands presses to the cards. The goal steps form a loop, checkGoal to presentGoal to updateGoal
 * and back to checkGoal, sometimes by way of a pushed message scene whose return onEnter picks up.
 * The loop leaves through onGoalCheckDone or onFinishGame. Children are found by name, and
 * adjustPosition has to supply the two heights before a slide is run.
 */
#include "Classes/camp/UIInfo.h"

#include <utility>  // Required for: icons with their counts
#include <vector>   // Required for: the inventory column

#include "Classes/camp/UIBase.h"
#include "Classes/camp/UIFoodBar.h"
#include "Classes/menus/UIMessage.h"
#include "Classes/model/Event.h"
#include "Classes/model/Goal.h"
#include "Classes/model/GoalReachability.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Label.h"
#include "engine/render/NodeCapture.h"

namespace Veyrun {

namespace {

// The encyclopedia button's node, picture and timer keep the panel's own spelling, which the
// art and the play scripts use; everything else (the scene, the activity) says "veyrupedia".
constexpr const char* kEncyclopediaButton = "veyrurpedia";

constexpr engine::Color4B kPanelText{72, 38, 11, 255};
constexpr engine::Color4B kButtonName{247, 241, 212, 255};

// A missing frame gives an empty sprite in place of null, so callers can size, place and parent
// the result without a test.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// A text of the panel, which the HUD scale shrinks on wide screens: sized against that scale.
engine::Label* panelLabel(const std::string& text, TypeRole role, float times, float width) {
    engine::Label* label = TypeScale::createEmphasised(text, role, times, UIBase::hudScale());
    label->setMaxLineWidth(width);
    label->setTextColor(kPanelText);
    return label;
}

// Climbs to the topmost ancestor, or returns the node itself when it has no parent. That top node
// need not be a UIBase, so callers cast it and test the result.
engine::Node* rootOf(const engine::Node* node) {
    const engine::Node* root = node;
    while (root && root->getParent()) {
        root = root->getParent();
    }
    return const_cast<engine::Node*>(root);
}

}  // namespace

UIInfo* UIInfo::create() {
    return engine::createObject<UIInfo>();
}

// Builds the panel first, because createInventory looks up "panel", "inventory" and "goalPanel" by
// name and measures them, and createButtons places its pictures by the content size set here.
bool UIInfo::init() {
    setName("info");
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setContentSize(visible);

    engine::Sprite* goalPanel = frameSprite("goalPanel.png");
    engine::Sprite* inventory = frameSprite("inventory.png");
    auto* panel = engine::Node::create();
    panel->setScale(UIBase::hudScale());
    // Width comes from the goal card and height from the inventory picture. With the top-left
    // anchor set next, the y given to setPosition is the panel's top edge, which is what hiddenY
    // and shownY hold.
    panel->setContentSize({goalPanel->getContentSize().width, inventory->getContentSize().height});
    panel->setAnchorPoint({0, 1});
    addChild(panel, 0, "panel");

    const float panelHeight = panel->getContentSize().height;
    const float goalWidth = goalPanel->getContentSize().width;
    goalPanel->setAnchorPoint({0, 1});
    goalPanel->setPosition(0, 0.82f * panelHeight);
    panel->addChild(goalPanel, 2, "goalPanel");
    // The factor is 45 over the role's own size, so the product of the two stays 45 if that size
    // changes.
    engine::Label* goal =
        panelLabel("", TypeRole::Body, 45.0f / TypeScale::size(TypeRole::Body), 0.7f * goalWidth);
    goal->setAnchorPoint({0, 0.5f});
    goal->setPositionNormalized({0.22f, 0.5f});
    goalPanel->addChild(goal, 0, "goal");
    engine::Label* pickEvent =
        panelLabel(Translation::create("pickEvent1", "base"), TypeRole::Hint,
                   50.0f / TypeScale::size(TypeRole::Hint), 0.7f * goalWidth);
    pickEvent->setAnchorPoint({0, 0.5f});
    pickEvent->setPositionNormalized({0.22f, 0.5f});
    // This label lies exactly where the goal text does; showPanel makes one of the two visible and
    // hides the other.
    pickEvent->setVisible(false);
    goalPanel->addChild(pickEvent, 0, "pickEvent");

    // Running lower edge: each card hangs from the bottom of the one before it. eventChoice places
    // the second card again, since filling the first may lengthen it.
    float below = goalPanel->getBoundingBox().getMinY();
    for (const char* name : {"message1Panel", "message2Panel"}) {
        engine::Sprite* message = frameSprite(std::string(name) + ".png");
        message->setAnchorPoint({0, 1});
        // Lets the title, text and effect fade together with the card when showPanel and hidePanel
        // animate the card alone.
        message->setCascadeOpacityEnabled(true);
        message->setPosition(0, below);
        message->setOpacity(0);
        message->setVisible(false);
        const engine::Size size = message->getContentSize();
        // Title, text and effect in one column inside the dashed border (fillMessagePanel stacks
        // them once their words are known).
        const float column = (1 - 2 * kCardInset) * size.width;
        // With kCardInset at 0.09 the column takes 0.82 of the card's width: a card 500 wide gives
        // its words lines of at most 410.
        engine::Label* title = panelLabel("", TypeRole::Body, 1, column);
        title->setAnchorPoint({0, 1});
        message->addChild(title, 0, "title");
        engine::Label* text = panelLabel("", TypeRole::Caption, 1, column);
        text->setAnchorPoint({0, 1});
        message->addChild(text, 0, "text");
        engine::Label* effect = panelLabel("", TypeRole::Caption, 1, column);
        effect->setAnchorPoint({0, 1});
        message->addChild(effect, 0, "effect");
        panel->addChild(message, 1, name);
        below = message->getBoundingBox().getMinY();
        // The first card stands for event 0 and the second for event 1, the same numbering
        // chooseEvent uses to find the card again.
        const int index = std::string(name) == "message1Panel" ? 0 : 1;
        engine::Button* button = engine::Button::cover(message);
        button->onPress = [this, index](const engine::Touch&) {
            if (!interaction || !choosingEvent) {
                return false;
            }
            chooseEvent(index);
            return true;
        };
    }

    inventory->setAnchorPoint({0, 1});
    inventory->setPositionNormalized({0, 1});
    panel->addChild(inventory, 0, "inventory");
    // The tab opens the hidden panel, once the scene's first goal check has ended.
    engine::Button* tab = engine::Button::cover(inventory);
    tab->onPress = [this](const engine::Touch&) {
        // The tab works only while the panel is tucked away. A slide, an event choice or a running
        // check refuses the press, so that opening by hand does not cut into those steps.
        if (!interaction || choosingEvent || !hidden || sceneIsChecking()) {
            return false;
        }
        showPanel();
        showButtons();
        if (onVisibilityChanged) {
            onVisibilityChanged(true);
        }
        return true;
    };

    createInventory();
    createButtons();

    auto* listener = engine::TouchListener::create();
    // When touchDown returns true the touch ends here, so the press that closes the panel does not
    // also act on what lies behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    return true;
}

// Works in two passes: the first collects the icons and so their total height, the second places
// them with a scale that makes the column fit. Icons are named by item id, which is how
// updateInventory finds them later.
void UIInfo::createInventory() {
    engine::Node* panel = getChildByName("panel");
    engine::Node* inventory = panel->getChildByName("inventory");
    const engine::Size size = inventory->getContentSize();
    const Group& group = Group::getInstance();
    std::vector<std::pair<engine::Sprite*, int>> icons;
    for (const Counts* counts : {&group.getResources(), &group.getTools(), &group.getPreys()}) {
        for (const auto& [id, count] : *counts) {
            // An item without a picture gets no icon and takes no room in the column.
            if (engine::Sprite* icon =
                    engine::Sprite::createWithSpriteFrameName("icon_" + id + ".png")) {
                icon->setName(id);
                icons.emplace_back(icon, count);
            }
        }
    }
    // The column starts under the goal card (drawn over the inventory's top) and ends above the
    // inventory's foot; the icons, one under the other, shrink when a story holds more kinds
    // than fit at half their size. The inventory shares the panel's space, top to top.
    constexpr float kHalf = 0.5f;
    const engine::Node* goalPanel = panel->getChildByName("goalPanel");
    // The lower of two limits wins. For an inventory 1000 high and a goal card 200 high, the
    // card's bottom is at 820 - 200 = 620, less 10 is 610; that is below 800, so the column starts
    // at 610.
    const float top = std::min(
        0.8f * size.height,
        goalPanel ? goalPanel->getBoundingBox().getMinY() - 0.01f * size.height : size.height);
    // Above the strip that peeks from under the food bar while the panel is tucked away
    // (adjustPosition): an icon there would show half under the bar.
    const float foot = 0.1f * size.height;
    float scale = kHalf;
    float tall = 0;
    for (const auto& [icon, count] : icons) {
        tall += kHalf * icon->getContentSize().height;
    }
    // With top 610 and foot 100 there is room for 510. Ten icons 120 high need 600 at half size,
    // so the scale becomes 0.5 * 510 / 600 = 0.425 and they fill 510 exactly. A group that fits
    // keeps the half size.
    if (tall > top - foot && tall > 0) {
        scale = kHalf * (top - foot) / tall;
    }
    float y = top;
    for (const auto& [icon, count] : icons) {
        icon->setAnchorPoint({0.5f, 1});
        icon->setScale(scale);
        icon->setPosition(0.5f * size.width, y);
        // The figure keeps its size however small its icon.
        engine::Label* value = TypeScale::createEmphasised(
            std::to_string(count), TypeRole::Number, 50.0f / TypeScale::size(TypeRole::Number),
            std::max(scale, kHalf) * UIBase::hudScale());
        // The figure is a child of the icon and shrinks with it. At an icon scale of 0.425 it is
        // enlarged by 0.5 / 0.425, about 1.18, which brings it back to a net 0.5.
        if (scale < kHalf) {
            value->setScale(kHalf / scale);
        }
        value->setAnchorPoint({1, 0});
        value->setPositionNormalized({0.98f, 0.02f});
        value->setTextColor({247, 241, 212, 255});
        value->enableOutline({47, 25, 7, 255}, 5);
        icon->addChild(value, 0, "value");
        inventory->addChild(icon, 0, icon->getName());
        y -= scale * icon->getContentSize().height;
    }
}

// Both pictures start at 1.8 times the width, beyond the right edge, and wait there until
// showButtons slides them in. They reuse the goal card's picture as a backing, with the button
// near its left end.
void UIInfo::createButtons() {
    const engine::Size size = getContentSize();
    engine::Sprite* menu = frameSprite("goalPanel.png");
    menu->setAnchorPoint({0, 0});
    menu->setPosition(1.8f * size.width, 0.02f * size.height);
    engine::Sprite* menuButton = frameSprite("mainMenu.png");
    menuButton->setAnchorPoint({0, 0.5f});
    menuButton->setPositionNormalized({0.05f, 0.5f});
    menuButton->setScale(0.8f);
    menu->addChild(menuButton, 0, "button");
    addChild(menu, 1, "mainMenu");
    addPanelButton(menu, "toMainMenu", [this] { mainMenu(); });

    engine::Sprite* encyclopedia = frameSprite("goalPanel.png");
    encyclopedia->setAnchorPoint({0, 0});
    // Stacked on the menu picture's top edge, so the menu has to be placed before this line reads
    // its box.
    encyclopedia->setPosition(1.8f * size.width, menu->getBoundingBox().getMaxY());
    engine::Sprite* encyclopediaButton = frameSprite("veyrurpedia.png");
    encyclopediaButton->setAnchorPoint({0, 0.5f});
    encyclopediaButton->setPositionNormalized({0.05f, 0.5f});
    encyclopediaButton->setScale(0.8f);
    encyclopedia->addChild(encyclopediaButton, 0, "button");
    addChild(encyclopedia, 1, kEncyclopediaButton);
    addPanelButton(encyclopedia, kEncyclopediaButton, [this] { veyrupedia(); });
    nameButton(menu, "infoMainMenu");
    nameButton(encyclopedia, "infoEncyclopedia");
}

void UIInfo::nameButton(engine::Sprite* panel, const std::string& key) {
    // Beside the button, on its own plate: the panel shows only its left end.
    if (auto* name = TypeScale::createLabel(Translation::create(key, "base"), TypeRole::Caption,
                                            TypeScale::worldScale(panel), {0, 0},
                                            engine::TextHAlignment::RIGHT)) {
        name->setTextColor(kButtonName);
        name->setAnchorPoint({1.0f, 0.5f});
        // The right-middle anchor together with a negative x ends the words 20 units before the
        // picture's left edge, so they extend away from the screen's right side.
        name->setPosition(-20, 0.5f * panel->getContentSize().height);
        TypeScale::addPlate(name);
        panel->addChild(name, 1, "name");
    }
}

void UIInfo::addPanelButton(engine::Sprite* picture, const std::string& timer,
                            std::function<void()> action) {
    // Outlined at once, and the outline stays until the panel comes back; the scene leaves a
    // moment later.
    engine::Button* button = engine::Button::cover(picture);
    button->onPress = [this, picture, timer, action](const engine::Touch&) {
        // The reverse of the tab's test: these buttons answer while the panel is shown and no
        // event is being chosen.
        if (!interaction || choosingEvent || hidden) {
            return false;
        }
        ShaderOutline::getInstance()->apply(picture);
        // The action is copied into the timer's callback, so it does not depend on the press
        // handler still being there 0.3 s later.
        scheduleOnce([action](float) { action(); }, 0.3f, timer);
        return true;
    };
}

// Has to run before a slide or forceHide, because both heights are 0 until then. It leaves the
// panel in its shown place, which agrees with hidden starting as false.
void UIInfo::adjustPosition(UIFoodBar* foodBar) {
    // The panel's offsets grow with it: 1 / p is its scale.
    const float p = 1.0f / UIBase::hudScale();
    engine::Node* panel = getChildByName("panel");
    const float height = panel->getContentSize().height;
    const engine::Rect box = foodBar->getBoundingBox();
    // Example: a scale of 0.5 gives p = 2, and a panel 1000 high is drawn 500 high. With the bar's
    // lower edge at 700, the hidden top is 700 + 465 = 1165, so 35 units hang below the bar; the
    // shown top is 700 + 100 = 800, so 400 do.
    hiddenY = box.getMinY() + 0.93f * height / p;
    shownY = box.getMinY() + 0.2f * height / p;
    panel->setPosition(box.getMinX() + 0.13f * foodBar->getContentSize().width / p, shownY);
}

// Jumps to the hidden height with no slide and leaves interaction as it was, unlike hidePanel,
// which locks touches until its slide ends.
void UIInfo::forceHide() {
    if (hidden) {
        engine::log("UInfo::forceHide - error hiding while already hidden");
        return;
    }
    hidden = true;
    engine::Node* panel = getChildByName("panel");
    panel->setPosition(panel->getPositionX(), hiddenY);
}

// What the panel shows is settled from choosingEvent before it moves, so a caller that wants the
// event cards must set that flag first. A call while the panel is already shown is logged and
// changes nothing.
void UIInfo::showPanel() {
    if (!hidden) {
        engine::log("UIInfo::showPanel - error showing while already shown");
        return;
    }
    engine::Node* panel = getChildByName("panel");
    engine::Node* goalPanel = panel->getChildByName("goalPanel");
    auto* pickEvent = static_cast<engine::Label*>(goalPanel->getChildByName("pickEvent"));
    if (choosingEvent) {
        goalPanel->getChildByName("goal")->setVisible(false);
        panel->getChildByName("message1Panel")
            ->runAction(
                engine::Sequence::create({engine::Show::create(), engine::FadeIn::create(0.5f)}));
        if (World::getInstance().getEvents().size() != 1) {
            pickEvent->setString(Translation::create("pickEvent2", "base"));
            panel->getChildByName("message2Panel")
                ->runAction(engine::Sequence::create(
                    {engine::Show::create(), engine::FadeIn::create(0.5f)}));
        } else {
            pickEvent->setString(Translation::create("pickEvent1", "base"));
        }
        pickEvent->setVisible(true);
    } else {
        goalPanel->getChildByName("goal")->setVisible(true);
        pickEvent->setVisible(false);
    }
    // Both flags change before the slide starts: touches are refused until the last step of the
    // sequence, and a second showPanel during the slide is turned away by the test at the top.
    interaction = false;
    hidden = false;
    panel->runAction(engine::Sequence::create(
        {engine::Ease::backInOut(engine::MoveTo::create(0.5f, {panel->getPositionX(), shownY})),
         engine::CallFunc::create([this] { interaction = true; })}));
}

void UIInfo::hidePanel() {
    if (hidden) {
        engine::log("UInfo::hidePanel - error hiding while already hidden");
        return;
    }
    // hidden becomes true at the start of the slide, not at its end, so code asking isHidden
    // meanwhile already gets true. Touches return when the panel has arrived.
    interaction = false;
    hidden = true;
    engine::Node* panel = getChildByName("panel");
    panel->runAction(engine::Sequence::create(
        {engine::Ease::backInOut(engine::MoveTo::create(0.5f, {panel->getPositionX(), hiddenY})),
         engine::CallFunc::create([this] { interaction = true; })}));
    for (const char* name : {"message1Panel", "message2Panel"}) {
        engine::Node* message = panel->getChildByName(name);
        // A card that is not up is left alone. The others end at opacity 0 and invisible, the
        // state that showPanel's Show and FadeIn start from.
        if (message->isVisible()) {
            message->runAction(
                engine::Sequence::create({engine::FadeOut::create(0.5f), engine::Hide::create()}));
        }
    }
}

void UIInfo::showButtons() {
    // For a width of 2000 the pictures' left edges stop at 1600, which leaves 400 units of them on
    // screen; hideButtons sends them back to 3600.
    slideButtonsTo(0.8f * getContentSize().width);
}

void UIInfo::hideButtons() {
    slideButtonsTo(1.8f * getContentSize().width);
}

// The y is read from each button and kept, so only x changes. The delays are 0.1 s and 0.2 s and
// each move lasts 0.2 s, which ends the whole motion after 0.4 s.
void UIInfo::slideButtonsTo(float x) {
    // The menu button leads, the encyclopedia follows a tenth of a second later.
    float delay = 0.1f;
    for (const char* name : {"mainMenu", kEncyclopediaButton}) {
        engine::Node* button = getChildByName(name);
        button->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::MoveTo::create(0.2f, {x, button->getPositionY()})}));
        delay += 0.1f;
    }
}

// Rewrites the figures of icons that already exist and neither adds nor removes one. An id that
// entered the group's tables after createInventory ran has no icon and is passed over.
void UIInfo::updateInventory() {
    engine::Node* inventory = getChildByName("panel")->getChildByName("inventory");
    const Group& group = Group::getInstance();
    for (const Counts* counts : {&group.getResources(), &group.getTools(), &group.getPreys()}) {
        for (const auto& [id, count] : *counts) {
            engine::Node* icon = inventory->getChildByName(id);
            if (!icon) {
                continue;
            }
            static_cast<engine::Label*>(icon->getChildByName("value"))
                ->setString(std::to_string(count));
        }
    }
}

// --- the goal chain ---

void UIInfo::checkGoal() {
    // The rules do the judging; the rest of this method chooses one way on: finish the story, tell
    // of a dead end, report that the check is done, or present the next goal. After a presentation
    // updateGoal calls this again, so goals that are already met follow one another.
    const TurnStep step = UIBase::turnRule().checkGoal();
    const Group& group = Group::getInstance();
    if (!step.goalAchieved && group.getCurrentGoal() == nullptr &&
        !group.getAchievedGoals().empty()) {
        // The last goal was achieved in a scene left before its game over came: it comes now.
        lastGoalAchieved();
        return;
    }
    if (!step.goalAchieved) {
        // When the message was pushed, the check is not over yet: onGoalCheckDone is held back
        // until onEnter sees the scene return.
        if (tellDeadEnd()) {
            return;
        }
        if (onGoalCheckDone) {
            onGoalCheckDone();
        }
        return;
    }
    const Goal* next = step.nextGoal;
    // The null test also protects the use of next just below.
    if (step.storyFinished || !next) {
        lastGoalAchieved();
        return;
    }
    const std::string firstPage = next->getId() + "_1";
    // Getting the key itself back is taken as having no such text. A goal "hunt" is looked up as
    // "hunt_1"; without that page the goal goes straight to the panel, and with it the message
    // scene comes first.
    if (Translation::create(firstPage, "goals") == firstPage) {
        presentGoal();
        return;
    }
    pushGoalMessage(next->getId());
}

void UIInfo::presentGoal() {
    showPanel();
    auto* goal = static_cast<engine::Label*>(
        getChildByName("panel")->getChildByName("goalPanel")->getChildByName("goal"));
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(0.5f)};
    // On an empty label there is nothing to fade, so the new text starts after 0.5 s, as the
    // panel's slide ends, and not after 1.5 s.
    if (!goal->getString().empty()) {
        steps.push_back(engine::TargetedAction::create(goal, engine::FadeOut::create(1.0f)));
    }
    steps.push_back(engine::CallFunc::create([this] { updateGoal(); }));
    runAction(engine::Sequence::create(steps));
}

// Pushes the message over this scene, which stays on the stack. The goal is not shown in the panel
// here; that waits for the return, when onEnter finds messageReturn set and calls presentGoal.
void UIInfo::pushGoalMessage(const std::string& goalId) {
    engine::Node* scene = rootOf(this);
    engine::Node* game = scene ? scene->getChildByName("game") : nullptr;
    engine::Node* pictured = game ? game->getChildByName("blurredLandscape") : nullptr;
    // Without a blurred landscape the whole "game" node serves as the background; without either,
    // the message goes up with none.
    if (!pictured) {
        pictured = game;
    }
    UIMessage* message = UIMessage::createGoalScene();
    message->nextGoal(goalId);
    if (pictured) {
        message->setBackground(engine::captureNode(pictured, 1.0f));
    }
    engine::Director::getInstance().pushScene(message);
    messageReturn = true;
}

bool UIInfo::tellDeadEnd() {
    // Told once per game: the goal that can no longer be met, in the story it belongs to.
    static const Goal* told = nullptr;
    // Being static, both values outlive this panel, so a newly created UIInfo does not repeat the
    // message. The goal pointer is only compared, never read through, and the story's id makes an
    // equal pointer in another story count as new.
    static std::string toldStory;
    const Goal* dead = GoalReachability::firstDeadGoal(Group::getInstance(), World::getInstance());
    if (dead == nullptr || (dead == told && toldStory == World::getInstance().getId())) {
        return false;
    }
    // Recorded before the push, so the check that follows the return finds the same goal and story
    // and lets the turn go on.
    told = dead;
    toldStory = World::getInstance().getId();
    engine::Node* scene = rootOf(this);
    engine::Node* game = scene ? scene->getChildByName("game") : nullptr;
    engine::Node* pictured = game ? game->getChildByName("blurredLandscape") : nullptr;
    if (!pictured) {
        pictured = game;
    }
    UIMessage* message = UIMessage::createGoalScene();
    message->addText(Translation::create("deadEnd", "base"));
    if (pictured) {
        message->setBackground(engine::captureNode(pictured, 1.0f));
    }
    engine::Director::getInstance().pushScene(message);
    deadEndReturn = true;
    return true;
}

// Writes the current goal letter by letter, leaves time to read it, hides the panel and checks
// again. It runs on timers alone, so the caller gets control back at once.
void UIInfo::updateGoal() {
    auto* goal = static_cast<engine::Label*>(
        getChildByName("panel")->getChildByName("goalPanel")->getChildByName("goal"));
    Goal* current = Group::getInstance().getCurrentGoal();
    // The method goes on with an empty text: the length is then 0, and the hide and the new check
    // still follow, so the chain does not stall.
    if (!current) {
        engine::log("UIInfo::updateGoal - error, no current goal to show");
    }
    goal->setString(current ? Translation::create(current->getId(), "goals") : std::string());
    // presentGoal may have faded the whole label to 0; unless it is restored, the letters' own
    // fades would stay unseen.
    goal->setOpacity(255);
    const int length = goal->getStringLength();
    for (int i = 0; i < length; ++i) {
        engine::Sprite* letter = goal->getLetter(i);
        // A position without a sprite is skipped, but i still counts it, so the letters after it
        // keep their rhythm.
        if (!letter) {
            continue;
        }
        // Ends a fade left from an earlier text, which would otherwise compete with the new one
        // for the letter's opacity.
        letter->stopAllActions();
        letter->setOpacity(0);
        letter->setColor({72, 38, 11});
        letter->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(i) * kLetterDelay),
             engine::FadeIn::create(kLetterFade)}));
    }
    // For 50 letters the last starts at 0.98 s and is full at 1.18 s; the panel begins to hide at
    // 2 + 1 = 3 s. The check comes 0.7 s later, after the 0.5 s slide has ended, so a further
    // showPanel starts from the resting place.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f + static_cast<float>(length) * kLetterDelay),
         engine::CallFunc::create([this] { hidePanel(); }),
         engine::DelayTime::create(kRecheckDelay),
         engine::CallFunc::create([this] { checkGoal(); })}));
}

// Ends the chain: the reached goal fades out over one second while the panel slides down, then the
// owner is told. No new check is scheduled.
void UIInfo::lastGoalAchieved() {
    auto* goal = getChildByName("panel")->getChildByName("goalPanel")->getChildByName("goal");
    showPanel();
    runAction(engine::Sequence::create(
        {engine::TargetedAction::create(goal, engine::FadeOut::create(1.0f)),
         engine::CallFunc::create([this] {
             if (onFinishGame) {
                 onFinishGame();
             }
         })}));
}

// Starts the chain for a scene. Clearing the label first means presentGoal finds it empty and
// leaves out the fade of an old text.
void UIInfo::showCurrentGoal(bool isNewGame) {
    static_cast<engine::Label*>(
        getChildByName("panel")->getChildByName("goalPanel")->getChildByName("goal"))
        ->setString("");
    Goal* current = Group::getInstance().getCurrentGoal();
    if (!current) {
        // A story without goals (or with all reached) has nothing to present: the check ends.
        engine::log("UIInfo::showCurrentGoal - error, no current goal to show");
        if (onGoalCheckDone) {
            onGoalCheckDone();
        }
        return;
    }
    // A new game takes the message scene and reaches the panel through onEnter; otherwise the goal
    // is written as soon as the slide has had its 0.5 s.
    if (isNewGame) {
        pushGoalMessage(current->getId());
        return;
    }
    showPanel();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { updateGoal(); })}));
}

// Also runs when a scene pushed on top is left again, and the two return flags tell which message,
// if any, that was.
void UIInfo::onEnter() {
    engine::Node::onEnter();
    // Takes off the outline that the press put on. The encyclopedia is pushed over this scene, so
    // the same picture comes back into view afterwards.
    if (auto* encyclopedia = dynamic_cast<engine::Sprite*>(getChildByName(kEncyclopediaButton))) {
        encyclopedia->setProgramState(nullptr);
    }
    if (messageReturn) {
        // Cleared before use, so a later entry, such as the return from the encyclopedia, does not
        // present the goal again.
        messageReturn = false;
        presentGoal();
    }
    if (deadEndReturn) {
        // Told: the turn goes on as after any goal check that reached nothing.
        deadEndReturn = false;
        if (onGoalCheckDone) {
            onGoalCheckDone();
        }
    }
}

// --- events ---

void UIInfo::fillMessagePanel(engine::Node* panel, const Event& event) {
    auto* title = static_cast<engine::Label*>(panel->getChildByName("title"));
    auto* text = static_cast<engine::Label*>(panel->getChildByName("text"));
    auto* effect = static_cast<engine::Label*>(panel->getChildByName("effect"));
    title->setString(event.getName());
    text->setString(event.getDescr());
    effect->setString(event.getEffect());
    // One under the other from under the top border; a card whose words run longer than its
    // picture grows down to hold them (the words keep their size).
    const engine::Size card = panel->getContentSize();
    const float inset = kCardInset * card.height;
    float depth = inset;  // from the card's top, unstretched
    std::vector<float> tops;
    for (engine::Label* label : {title, text, effect}) {
        tops.push_back(depth);
        depth += label->getContentSize().height + 0.5f * inset;
    }
    // Example: a card 300 high has an inset of 27. Labels 60, 120 and 100 high start at 27, 100.5
    // and 234, and depth ends at 347.5; half an inset more gives 361, so the stretch is about
    // 1.203. A shorter text keeps 1, which also undoes the stretch of an earlier event.
    const float stretch = std::max(1.0f, (depth + 0.5f * inset) / card.height);
    panel->setScaleY(stretch);
    size_t i = 0;
    for (engine::Label* label : {title, text, effect}) {
        // The inverse scale cancels the card's stretch for the words. Depths are divided likewise:
        // the second label sits 100.5 / 1.203 = 83.5 below the top in the card's units, which the
        // stretch turns back into 100.5.
        label->setScaleY(1.0f / stretch);
        label->setPosition(kCardInset * card.width, card.height - tops[i++] / stretch);
    }
}

void UIInfo::eventChoice() {
    // Set ahead of showPanel, which reads it to bring up the cards instead of the goal text.
    choosingEvent = true;
    const std::vector<Event*>& events = World::getInstance().getEvents();
    if (events.empty()) {
        return;
    }
    engine::Node* panel = getChildByName("panel");
    engine::Node* first = panel->getChildByName("message1Panel");
    engine::Node* second = panel->getChildByName("message2Panel");
    fillMessagePanel(first, *events[0]);
    first->setVisible(true);
    // The second card's visibility records whether there is a choice: touchDown and chooseEvent
    // read it from the node and keep no count of their own.
    if (events.size() == 2) {
        fillMessagePanel(second, *events[1]);
        // Under the first card, however long it grew.
        second->setPositionY(first->getBoundingBox().getMinY());
        second->setVisible(true);
    } else {
        second->setVisible(false);
    }
    // Needs the cards filled and placed first, because the lower edge of the last visible one
    // decides which icons can stay.
    showInventoryBelow((second->isVisible() ? second : first)->getBoundingBox().getMinY());
    showPanel();
}

// Takes a height in the panel's space and shows the icons that lie wholly beneath it. With top at
// 300, an icon reaching up to 290 stays and one reaching up to 310 is hidden.
void UIInfo::showInventoryBelow(float top) {
    engine::Node* inventory = getChildByName("panel")->getChildByName("inventory");
    const bool whole = top >= kWholeInventory;
    for (engine::Node* child : inventory->getChildren()) {
        if (auto* tab = dynamic_cast<engine::Button*>(child)) {
            // While the cards are up a touch there picks an event, not the tab.
            tab->setEnabled(whole);
            continue;
        }
        child->setVisible(child->getBoundingBox().getMaxY() <= top);
    }
}

void UIInfo::chooseEvent(int index) {
    World& world = World::getInstance();
    const std::vector<Event*>& events = world.getEvents();
    // Tested before the cast to size_t, which would turn a negative index into a huge one. A
    // refused index leaves the choice open.
    if (index < 0 || index >= static_cast<int>(events.size())) {
        engine::log("UIInfo::chooseEvent - error, no event %d to choose", index);
        return;
    }
    // Held across the animation and handed to onEventDone about 1.5 s later, so the event has to
    // stay alive until then.
    Event* event = events[static_cast<size_t>(index)];
    UIBase::turnRule().runEvent(index);
    // From here the cards' buttons refuse further presses, so the event is run once per choice.
    choosingEvent = false;
    // No touch until the panel has hidden: a second one could focus the camp while the event's
    // consequences (a migration among them) are on their way.
    interaction = false;
    engine::Node* panel = getChildByName("panel");
    engine::Node* chosen = panel->getChildByName(index == 0 ? "message1Panel" : "message2Panel");
    engine::Node* other = panel->getChildByName(index == 0 ? "message2Panel" : "message1Panel");
    AudioRepository::getInstance().tap();
    // Relative, so that a card grown to its words keeps its height.
    std::vector<engine::FiniteTimeAction*> together{engine::TargetedAction::create(
        chosen, engine::Sequence::create({engine::ScaleBy::create(0.2f, 1.05f),
                                          engine::ScaleBy::create(0.3f, 1.0f / 1.05f)}))};
    // A card not taken slides out by its own width and is then hidden, so hidePanel's fade passes
    // it over.
    if (other->isVisible()) {
        together.push_back(engine::TargetedAction::create(
            other, engine::Sequence::create({engine::Ease::backIn(engine::MoveBy::create(
                                                 0.1f, {-other->getContentSize().width, 0})),
                                             engine::Hide::create()})));
    }
    // The card motions last 0.5 s and the pause 1 s. Then the icons return, the owner gets the
    // event, and the panel leaves; interaction, cleared above, comes back when hidePanel's slide
    // ends.
    runAction(
        engine::Sequence::create({engine::Spawn::create(together), engine::DelayTime::create(1.0f),
                                  engine::CallFunc::create([this, event] {
                                      showInventoryBelow(kWholeInventory);
                                      if (onEventDone) {
                                          onEventDone(event);
                                      }
                                      hidePanel();
                                  })}));
}

// --- touches ---

bool UIInfo::sceneIsChecking() const {
    // Under a root that is not a UIBase the answer is false, so the panel can still be opened and
    // closed by hand.
    auto* scene = dynamic_cast<UIBase*>(rootOf(this));
    return scene && scene->performingChecks();
}

// Returns true when the touch was used. The order matters: a pending event choice is settled
// before the closing of the panel is considered.
bool UIInfo::touchDown(const engine::Touch& /*touch*/) {
    // What no button of the panel took.
    if (!interaction) {
        return false;
    }
    if (choosingEvent) {
        // With one event, a touch anywhere chooses it.
        if (getChildByName("panel")->getChildByName("message2Panel")->isVisible()) {
            // With two cards up, a touch beside them does not say which event is meant, so it is
            // declined.
            return false;
        }
        chooseEvent(0);
        return true;
    }
    // A hidden panel lets the touch go on to others. During a check the panel stays, because the
    // goal steps will hide it themselves.
    if (hidden || sceneIsChecking()) {
        return false;
    }
    hidePanel();
    hideButtons();
    if (onVisibilityChanged) {
        onVisibilityChanged(false);
    }
    return true;
}

// Pushed, not replaced, so this scene and its panel resume where they were. If no scene can be
// opened, nothing happens.
void UIInfo::veyrupedia() {
    if (engine::Scene* encyclopedia =
            SceneRegistry::open(SceneRegistry::Destination::Encyclopedia)) {
        engine::Director::getInstance().pushScene(encyclopedia);
    }
}

void UIInfo::mainMenu() {
    auto* scene = dynamic_cast<UIBase*>(rootOf(this));
    // When the scene answers false, the method stops before the sound is cut, the state stored or
    // the scene replaced.
    if (scene && !scene->leaveOnce()) {
        return;
    }
    AudioRepository::getInstance().stop();
    // The state is stored before the menu scene is opened, so it is already written when the menu
    // is created.
    UserData::getInstance().storeState();
    if (engine::Scene* menu = SceneRegistry::open(SceneRegistry::Destination::MainMenu)) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(0.5f, menu, {40, 40, 40}));
    }
}

}  // namespace Veyrun
