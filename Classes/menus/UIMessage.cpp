/*
 * Shows a dialogue as a scene: a portrait slides in beside a text box that types queued pages
 * letter by letter, and touches step through them. A factory builds the scene with its portrait
 * and starts the entrance; the caller then queues pages and starts them with show, or has nextGoal
 * do both. Three flags, typing, waiting and hiding, decide what a touch does and whether the
 * chevron shows. After the last page a touch slides everything out and pops the scene, so it has
 * to be pushed over the scene it returns to.
 */
#include "Classes/menus/UIMessage.h"

#include <algorithm>  // Required for: std::max

#include "Classes/menus/NextChevron.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Veyrun {

namespace {

// A colour rectangle placed by its anchor (colour layers otherwise ignore it for position).
engine::LayerColor* anchoredRectangle(engine::Color4B colour, engine::Size size,
                                      engine::Vec2 anchor) {
    auto* rectangle = engine::LayerColor::create(colour, size.width, size.height);
    rectangle->setIgnoreAnchorPointForPosition(false);
    rectangle->setAnchorPoint(anchor);
    return rectangle;
}

}  // namespace

UIMessage* UIMessage::create() {
    return engine::createObject<UIMessage>();
}

// The portrait has to exist before runFirstAction, which finds it by name and leaves out the slide
// when there is none. Pages are still empty here; the caller adds them.
UIMessage* UIMessage::createTutorialScene(const std::string& activity) {
    UIMessage* message = create();
    message->createTutorialPortrait(activity);
    message->runFirstAction();
    return message;
}

UIMessage* UIMessage::createGoalScene() {
    UIMessage* message = create();
    message->createGoalPortrait();
    message->runFirstAction();
    return message;
}

bool UIMessage::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    setName("message");
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setContentSize(visible);

    // Anchored at its lower left corner, so when fitBoxToText makes it taller it grows upwards
    // from the bottom of the screen.
    engine::LayerColor* box = anchoredRectangle(
        {247, 241, 212, 255}, {visible.width, kBoxShare * visible.height}, {0, 0});
    // With cascading, the fade that runFirstAction and hide apply to the box carries its text and
    // tag along. The tag needs the same setting to pass the fade on to its own label.
    box->setCascadeOpacityEnabled(true);
    box->setPosition(0, 0);
    box->setOpacity(0);
    addChild(box, 3, "box");

    const engine::Size boxSize = box->getContentSize();
    // One size at every shape: the box grows to its page (fitBoxToText).
    engine::Label* text =
        TypeScale::createEmphasised("", TypeRole::Body, 60.0f / TypeScale::size(TypeRole::Body));
    text->setMaxLineWidth(0.95f * boxSize.width);
    text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    text->setTextColor({58, 53, 52, 255});
    text->setAnchorPoint({0.5f, 0.5f});
    // A starting place only: fitBoxToText sets the position again for each page, to keep the text
    // clear of the tag.
    text->setPositionNormalized({0.5f, 0.5f});
    box->addChild(text, 1, "text");

    // The speaker's tag, inside the box's top right corner, over the page.
    engine::LayerColor* boxName =
        anchoredRectangle({58, 53, 52, 255}, {0.3f * boxSize.width, kNameHeight}, {1, 1});
    boxName->setCascadeOpacityEnabled(true);
    boxName->setPosition(boxSize.width, boxSize.height);
    box->addChild(boxName, 2, "boxName");
    engine::Label* textName = TypeScale::createLabel("", TypeRole::Body);
    textName->setMaxLineWidth(0.95f * boxName->getContentSize().width);
    textName->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    textName->setTextColor({247, 241, 212, 255});
    textName->setAnchorPoint({0.5f, 0.5f});
    textName->setPositionNormalized({0.5f, 0.5f});
    boxName->addChild(textName, 0, "textName");

    // A whole page waiting for its touch says so in the box's corner.
    if (auto* chevron = NextChevron::create(kChevronSize, {58, 53, 52, 255})) {
        // Measured from the lower right corner, so the chevron keeps its place when a long page
        // makes the box taller.
        chevron->setPosition(boxSize.width - 0.025f * boxSize.width, 0.08f * boxSize.height);
        box->addChild(chevron, 3, NextChevron::kName);
    }
    // Polled rather than notified, because the flags it depends on change in several places:
    // touches, timed callbacks and hide.
    schedule([this](float) { updateChevron(); }, 0, "chevron");

    auto* listener = engine::TouchListener::create();
    // Touches are swallowed so that they do not also reach nodes below the dialogue; touchDown
    // returns true on every path to claim them.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    return true;
}

void UIMessage::placePortrait(engine::Node* portrait) {
    const engine::Size visible = getContentSize();
    portrait->setAnchorPoint({0, 0});
    // Off the screen to the left; runFirstAction slides it in.
    portrait->setPosition(-visible.width, (kBoxShare - kPortraitSink) * visible.height);
    addChild(portrait, 2, "portrait");
}

// The activity is kept because nextText passes it to speak for each page and compares it with
// "mentor" to decide whether the portrait talks.
void UIMessage::createTutorialPortrait(const std::string& newActivity) {
    activity = newActivity;
    const World& world = World::getInstance();
    engine::Sprite* portrait =
        engine::Sprite::createWithSpriteFrameName(world.getPortraitForActivity(activity) + ".png");
    // An activity without a picture gets an empty sprite, so the rest of the setup and the slides
    // work unchanged.
    if (!portrait) {
        portrait = engine::Sprite::create();
    }
    portrait->setScale(2.0f);
    placePortrait(portrait);
    nameLabel()->setString(world.getNameForActivity(activity));
}

// Sets the activity to "mentor", which makes nextText start the talk animation on the skeleton
// built here.
void UIMessage::createGoalPortrait() {
    activity = "mentor";
    const World& world = World::getInstance();
    const std::string base = "gui/anims/mentor_" + world.getSpecies();
    engine::SkeletonNode* mentor = engine::SkeletonNode::create(base + ".json", base + ".atlas");
    mentor->setSkin("default");
    placePortrait(mentor);
    nameLabel()->setString(world.getMentorName());
}

// Fades the box in while the portrait moves right by one screen width. As placePortrait left it at
// x = -width, it ends at x = 0; changing either distance alone would leave it off its place.
void UIMessage::runFirstAction() {
    engine::Node* box = getChildByName("box");
    engine::Node* picture = portrait();
    std::vector<engine::FiniteTimeAction*> together{
        engine::TargetedAction::create(box, engine::FadeIn::create(0.5f))};
    if (picture) {
        together.push_back(engine::TargetedAction::create(
            picture, engine::MoveBy::create(0.5f, {getContentSize().width, 0})));
    }
    runAction(engine::Spawn::create(together));
}

void UIMessage::setBackground(const engine::Image& image) {
    const engine::Size visible = getContentSize();
    engine::Sprite* background = nullptr;
    if (engine::Texture2D* texture = engine::Texture2D::create(image)) {
        background =
            engine::Sprite::createWithTexture(texture, {0, 0, visible.width, visible.height});
    }
    if (!background) {
        // Without a picture (no GL) the dialogue still has its darkened ground.
        background = engine::Sprite::create();
        background->setContentSize(visible);
    }
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    // Removing the earlier background first lets this be called again without stacking pictures
    // and their dark layers.
    removeChildByName("background");
    // Order 0 keeps the picture behind the portrait at 2 and the box at 3.
    addChild(background, 0, "background");
    auto* dark = engine::LayerColor::create({40, 40, 40, 150}, visible.width, visible.height);
    dark->setOpacity(150);
    background->addChild(dark, 1);
}

// Only queues the page; typing starts with show, or with a touch once the current page is done.
void UIMessage::addText(const std::string& text) {
    pages.push_back(text);
}

// Queues the goal's texts under numbered keys, then starts the first. A key that comes back
// untranslated marks the end: with "g_1" and "g_2" translated and "g_3" not, two pages are added.
// Numbering must start at 1 without gaps, since texts after a gap are not reached.
void UIMessage::nextGoal(const std::string& goalId) {
    size_t added = 0;
    for (int i = 1;; ++i) {
        const std::string key = goalId + "_" + std::to_string(i);
        const std::string text = Translation::create(key, "goals");
        if (text == key) {
            break;
        }
        pages.push_back(text);
        ++added;
    }
    if (added == 0) {
        hide();
    }
    nextText();
}

// With no pages the scene closes itself, and nextText then returns at once.
void UIMessage::show() {
    if (pages.empty()) {
        hide();
    }
    nextText();
}

// Makes the box as tall as its usual share of the screen or as the page needs with tag and
// margins, whichever is greater. Must run after the label has its new string, since it reads the
// label's height.
void UIMessage::fitBoxToText() {
    engine::Node* box = getChildByName("box");
    engine::Label* text = textLabel();
    engine::Node* boxName = box->getChildByName("boxName");
    const engine::Size visible = getContentSize();
    const float margin = kBoxMargin;
    const float height = std::max(kBoxShare * visible.height,
                                  text->getContentSize().height + kNameHeight + 2 * margin);
    box->setContentSize({visible.width, height});
    // The tag hangs from the top right corner, so it has to follow every change of height.
    boxName->setPosition(visible.width, height);
    // The page in the box under the tag.
    text->setPosition(0.5f * visible.width, 0.5f * (height - kNameHeight));
    if (engine::Node* picture = portrait()) {
        // Same rule as in placePortrait: at the usual height this gives (kBoxShare -
        // kPortraitSink) * visible.height, and a taller box lifts the portrait by the difference.
        // Only y changes, so the slide along x is not disturbed.
        picture->setPositionY(height - kPortraitSink * visible.height);
    }
}

// Takes the next page off the queue and starts its letters fading in one after another. The queue
// must not be empty, as front() would be undefined; nextText checks this. The page is copied
// before pop_front destroys it, and returned so the caller can time the typing.
std::string UIMessage::typeNextPage() {
    std::string page = pages.front();
    pages.pop_front();
    engine::Label* text = textLabel();
    text->setString(page);
    fitBoxToText();
    for (int i = 0; i < text->getStringLength(); ++i) {
        engine::Sprite* letter = text->getLetter(i);
        // Some positions may have no sprite; they are skipped but still count in the delay, so the
        // rhythm is kept.
        if (!letter) {
            continue;
        }
        // Hidden first, then letter i waits i * kLetterDelay: the first starts at once, the
        // eleventh after ten delays.
        letter->setOpacity(0);
        engine::Action* fadeIn = engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(i) * kLetterDelay),
             engine::FadeIn::create(kLetterFade)});
        fadeIn->setTag(kTypingTag);
        letter->runAction(fadeIn);
    }
    typing = true;
    // No frame may show the chevron over a page that has just begun.
    updateChevron();
    return page;
}

// Starts a page with its voice and a timed sequence that clears typing at the end. While that
// sequence runs a touch completes the page; afterwards a touch moves on.
void UIMessage::nextText() {
    if (pages.empty()) {
        return;
    }
    const std::string page = typeNextPage();
    AudioRepository::getInstance().speak(activity);
    std::vector<engine::FiniteTimeAction*> steps;
    if (activity == "mentor") {
        steps.push_back(engine::CallFunc::create([this] { talk(); }));
    }
    // size() counts bytes, so text with multi-byte characters gets a somewhat longer pause than it
    // has letters. A page of 100 bytes waits 0.3 s plus 100 letter delays.
    steps.push_back(
        engine::DelayTime::create(0.3f + static_cast<float>(page.size()) * kLetterDelay));
    steps.push_back(engine::CallFunc::create([this] { typing = false; }));
    engine::Action* pause = engine::Sequence::create(steps);
    pause->setTag(kTypingTag);
    runAction(pause);
}

// The cast fails for the sprite portraits of tutorials and for a missing portrait, and then
// nothing happens.
void UIMessage::talk() {
    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(portrait())) {
        skeleton->addAnimation(0, "talk", true);
    }
}

// A touch during typing shows the whole page, one shortly after is ignored, and a later one types
// the next page or, with none left, closes the scene.
bool UIMessage::touchDown(const engine::Touch&) {
    if (waiting) {
        return true;
    }
    if (typing) {
        engine::Label* text = textLabel();
        for (int i = 0; i < text->getStringLength(); ++i) {
            if (engine::Sprite* letter = text->getLetter(i)) {
                // Stopping the fades comes before setting the opacity; a fade left running would
                // overwrite it.
                letter->stopAllActions();
                letter->setOpacity(255);
            }
        }
        // Stopping by tag ends the page's timer but spares other actions on the scene, such as the
        // entrance slide. The timer would have cleared typing, so that is done by hand below.
        stopAllActionsByTag(kTypingTag);
        // Ignoring touches for kWaitAfterComplete keeps a quick double tap from completing a page
        // and skipping it before it can be read.
        waiting = true;
        typing = false;
        scheduleOnce([this](float dt) { waitFinished(dt); }, kWaitAfterComplete, "waitFinished");
        return true;
    }
    if (!pages.empty()) {
        nextText();
    } else {
        hide();
        updateChevron();
    }
    return true;
}

void UIMessage::updateChevron() {
    auto* chevron =
        dynamic_cast<NextChevron*>(getChildByName("box")->getChildByName(NextChevron::kName));
    if (chevron) {
        // Ready only when a full page is standing and a touch would be answered; the empty string
        // covers the time before the first page.
        chevron->setReady(!typing && !waiting && !hiding && !textLabel()->getString().empty());
    }
}

void UIMessage::waitFinished(float) {
    waiting = false;
}

void UIMessage::hide() {
    // Further touches during the exit end up here again; without this guard each would queue
    // another popScene and close scenes underneath.
    if (hiding) {
        return;
    }
    hiding = true;
    std::vector<engine::FiniteTimeAction*> together{
        engine::TargetedAction::create(getChildByName("box"), engine::FadeOut::create(0.5f))};
    if (engine::Node* picture = portrait()) {
        together.push_back(engine::TargetedAction::create(
            picture,
            engine::Sequence::create({engine::MoveBy::create(1.0f, {-getContentSize().width, 0}),
                                      engine::Hide::create()})));
    }
    // The spawn lasts as long as its longest part, so the scene is popped after 1 s with a
    // portrait, though the box is gone after 0.5 s, and after 0.5 s without one.
    runAction(engine::Sequence::create(
        {engine::Spawn::create(together),
         engine::CallFunc::create([] { engine::Director::getInstance().popScene(); })}));
}

engine::Node* UIMessage::portrait() const {
    return getChildByName("portrait");
}

engine::Label* UIMessage::textLabel() const {
    return static_cast<engine::Label*>(getChildByName("box")->getChildByName("text"));
}

engine::Label* UIMessage::nameLabel() const {
    return static_cast<engine::Label*>(
        getChildByName("box")->getChildByName("boxName")->getChildByName("textName"));
}

}  // namespace Veyrun
