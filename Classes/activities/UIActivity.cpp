/*
 * Runs the common course of an activity screen: a run button whose ring fills under a held finger,
 * a back button, and the results afterwards. Pressing run starts a ticking hold that consumes
 * requirements and, once the ring has been full, calls runActivity(). finishActivity() then
 * refreshes the counters, pops the differences and shows the change texts. Input is switched off
 * before runActivity() and on again in showInventoryChanges(), so that chain must reach its end.
 * Leaving goes through slideAway(), which sets interfaceHidden_, to back().
 */
#include "Classes/activities/UIActivity.h"

#include <algorithm>  // Required for: std::stable_sort, std::min
#include <cstdlib>    // Required for: std::abs

#include "Classes/activities/ResultPop.h"
#include "Classes/camp/UIFoodBar.h"
#include "Classes/menus/UIMessage.h"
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
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/NodeCapture.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Veyrun {

namespace {

constexpr float kTick = HoldRing::kTickSeconds;
constexpr float kSkullInterval = 3.0f;
constexpr float kTutorialDelay = 1.5f;
// A tutorial that falls due while input is off (an activity finishing) waits this long again.
constexpr float kTutorialRetry = 0.5f;
constexpr int kShakeTag = 0x73686b;
// More pops than this crowd the screen; the change texts still list every change.
constexpr size_t kMaxPops = 4;
// The run button names its verb until the player has held it through once.
constexpr const char* kHoldVerb = "holdVerb";
constexpr engine::Color4B kCream{247, 241, 212, 255};

engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance().getTouchDispatcher();
}

void restoreDefaultShader(engine::Node* node) {
    if (auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node)) {
        holder->setProgramState(nullptr);
    }
}

// The factor that undoes the stored height percentage: 0.8 gives 1.25, 1.25 gives 0.8. Zero or a
// negative value gives 1, so the buttons keep a usable scale.
float inverseHeightPercentage() {
    float percentage = UserData::getInstance().getHeightPercentage();
    return percentage > 0 ? 1.0f / percentage : 1.0f;
}

}  // namespace

// --- build ---

UIActivity::~UIActivity() {
    *alive_ = false;
}

// The callback may outlive this scene, so it holds a weak pointer to alive_ instead of relying on
// `this`. It does nothing once the flag is gone or the destructor has set it to false; otherwise
// it calls finishActivity().
std::function<void()> UIActivity::finishCallback() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive] {
        auto flag = alive.lock();
        if (flag && *flag) {
            finishActivity();
        }
    };
}

void UIActivity::initConcrete() {
    createRun();
    createBack();

    // A touch anywhere on the frame stops the skull's bounce until run or back is let go.
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch&) {
        if (!interfaceHidden_) {
            unschedule("moveSkull");
        }
        // The touch is not claimed, so a press on run or back still reaches its button.
        return false;
    };
    dispatcher().addListenerWithSceneGraphPriority(listener, getHudLayer());

    // Comes after both buttons exist, and before activityName_ is used for the node's name and for
    // the speech.
    initActivity();
    setName(activityName_);
    if (activityName_ != "veyrupedia") {
        speak();
    }
}

void UIActivity::createRun() {
    const std::string& species = World::getInstance().getSpecies();
    auto* run = engine::Sprite::createWithSpriteFrameName("skull_" + species + "_background.png");
    // Without the picture an empty sprite of a fixed size takes its place: the button below covers
    // this node and needs an area to be pressed on.
    if (!run) {
        run = engine::Sprite::create();
        run->setContentSize({300, 300});
    }
    run->setAnchorPoint({1.0f, 0.5f});
    // Starts one frame width too far right; the move at the end of this method brings it in. With
    // a width of 1000 the right edge goes from 2000 to 1000, the frame's edge.
    run->setPositionNormalized({2.0f, 0.22f});
    run->setScale(inverseHeightPercentage());
    run->setCascadeOpacityEnabled(true);
    getHudLayer()->addChild(run, 11, "run");

    auto addCentred = [run](engine::Node* child, const std::string& name) {
        if (!child) {
            return;
        }
        child->setPositionNormalized({0.5f, 0.5f});
        run->addChild(child, 0, name);
    };
    addCentred(engine::Sprite::createWithSpriteFrameName("run_background.png"), "");
    // When the ring's picture cannot be loaded there is no "progress" child. The hold still works,
    // since ring_ does the counting and the timer only draws it.
    if (auto* ringPicture = engine::Sprite::create("gui/sprites/run.png")) {
        auto* progress = engine::ProgressTimer::create(ringPicture);
        progress->setPercentage(HoldRing::kRest);
        addCentred(progress, "progress");
    }
    addCentred(engine::Sprite::createWithSpriteFrameName("run_border.png"), "");
    addCentred(engine::Sprite::createWithSpriteFrameName("skull_" + species + ".png"), "");
    // Left out once holdVerbLearnt() has recorded a completed hold.
    if (UserData::getInstance().showTutorial(kHoldVerb)) {
        if (auto* verb = TypeScale::createLabel(Translation::create(kHoldVerb, "base"),
                                                TypeRole::Title, run->getScale())) {
            verb->setTextColor(kCream);
            // Left of the skull: below it lies the back button.
            verb->setAnchorPoint({1.0f, 0.5f});
            verb->setPositionNormalized({-0.04f, 0.5f});
            TypeScale::addPlate(verb);
            run->addChild(verb, 1, kHoldVerb);
        }
    }

    engine::Button* button = engine::Button::cover(run);
    button->onPress = [this, run](const engine::Touch& touch) { return pressRun(run, touch); };
    button->onEnd = [this](const engine::Touch& touch, engine::Button::Ending ending) {
        // The release of a second finger must not end the hold of the first, hence the comparison
        // of ids. A negative holdingTouch_ means no hold is running, as after a refused press; the
        // release then still sets the skull's bounce going again.
        if (touch.id == holdingTouch_ || holdingTouch_ < 0) {
            restAfterHold(ending == engine::Button::Ending::Cancelled);
        }
    };

    float width = getContentSize().width;
    run->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::Ease::backOut(engine::MoveBy::create(0.5f, {-width, 0}))}));
}

void UIActivity::createBack() {
    auto* back = engine::Sprite::createWithSpriteFrameName("back.png");
    if (!back) {
        back = engine::Sprite::create();
        back->setContentSize({150, 150});
    }
    back->setAnchorPoint({1.0f, 0.0f});
    back->setPositionNormalized({0.97f, 0.03f});
    // Shrunk with the run button where the design is short (tablets), so the two keep apart;
    // never grown on taller phones, where there is room.
    back->setScale(std::min(1.0f, inverseHeightPercentage()));
    back->setOpacity(0);
    getHudLayer()->addChild(back, 0, "back");

    // Visibility, not opacity: "back" can be pressed while it is still fading in.
    engine::Button* button = engine::Button::cover(back);
    button->onPress = [this](const engine::Touch&) {
        if (interfaceHidden_) {
            return false;
        }
        // The bounce stops while back is pressed; restAfterHold() takes it up again if the finger
        // is let go outside the button.
        unschedule("moveSkull");
        return true;
    };
    button->setPressedLook([back](bool pressed) {
        if (pressed) {
            ShaderOutline::getInstance()->apply(back);
        } else {
            restoreDefaultShader(back);
        }
    });
    // Outlined on its way out with the rest of the interface.
    button->setKeepsLookAfterClick(true);
    button->onClick = [this] { hideInterface(); };
    button->onEnd = [this](const engine::Touch& touch, engine::Button::Ending ending) {
        if (ending == engine::Button::Ending::Outside &&
            (touch.id == holdingTouch_ || holdingTouch_ < 0)) {
            restAfterHold(false);
        }
    };
}

void UIActivity::setBackground(const engine::Image& image) {
    engine::Texture2D* texture = engine::Texture2D::create(image);
    if (!texture) {
        engine::log("UIActivity::setBackground - error, no texture from the picture");
        return;
    }
    auto* landscape = engine::Sprite::createWithTexture(texture);
    // Hung by its top left corner from the layer's top, so a picture of another height than the
    // layer differs at the bottom edge.
    landscape->setAnchorPoint({0.0f, 1.0f});
    landscape->setPosition(0, getGameLayer()->getContentSize().height);
    getGameLayer()->addChild(landscape, 0, "blurredLandscape");
}

void UIActivity::addCharacter(const std::string& name, const engine::Vec2& anchor,
                              const engine::Vec2& position, const bool& flipped) {
    std::string frame = name + "_" + World::getInstance().getSpecies() + ".png";
    auto* character = engine::Sprite::createWithSpriteFrameName(frame);
    if (!character) {
        return;
    }
    character->setAnchorPoint(anchor);
    // Placed one frame height below its goal, then raised by that height. A goal of y = 0.3 starts
    // at -0.7; slideAway() uses the same distance to sink the character again.
    character->setPositionNormalized({position.x, position.y - 1.0f});
    character->setScale(2.0f);
    character->setFlippedX(flipped);
    character->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::Ease::backOut(engine::MoveBy::create(0.5f, {0, getContentSize().height}))}));
    getHudLayer()->addChild(character, 10, "character");
}

// --- open ---

void UIActivity::onEnter() {
    // Entering again, as after a message pushed over this scene, schedules the bounce anew and
    // repeats runFirstAction(). firstEntry_ keeps the tutorial to the first time.
    UIBase::onEnter();
    schedule([this](float dt) { moveSkull(dt); }, kSkullInterval, "moveSkull");
    runFirstAction();
    if (firstEntry_) {
        firstEntry_ = false;
        if (UserData::getInstance().showTutorial(activityName_) &&
            World::getInstance().activityPortraitExists(activityName_)) {
            // The delay lets the run button arrive first: its slide ends 0.8 s after it starts.
            scheduleOnce([this](float) { showTutorialMessage(); }, kTutorialDelay, "tutorial");
        }
    }
}

void UIActivity::speak() {
    AudioRepository::getInstance().speakShort(activityName_);
}

void UIActivity::moveSkull(float /*dt*/) {
    engine::Node* run = getHudChild("run");
    if (!run) {
        return;
    }
    // Two dips of one percent of the height. The downs and ups cancel out, so the button ends
    // where it was however often this runs.
    float step = getContentSize().height * 0.01f;
    run->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {0, -step}), engine::MoveBy::create(0.2f, {0, step}),
         engine::MoveBy::create(0.1f, {0, -step}), engine::MoveBy::create(0.2f, {0, step})}));
}

void UIActivity::setChoice(const std::string& choice) {
    if (choice != choice_ && isHolding()) {
        // The page changed under the finger (a glide, a removed page, a second finger): what
        // the ring was filling for is gone.
        unschedule("run");
        holdingTouch_ = -1;
        ring_.reset();
        if (auto* progress = getProgress()) {
            progress->setPercentage(HoldRing::kRest);
        }
    }
    // Stored before the food bar is told, so getFoodRequirement() is asked with the new choice in
    // place. An empty choice shows a requirement of 0.
    choice_ = choice;
    if (foodBarUpdateRequirement) {
        foodBarUpdateRequirement(choice_.empty() ? 0 : getFoodRequirement());
    }
}

// Fades run and back out and then hides them. The final Hide matters because a button is barred by
// visibility, not opacity: faded out alone, it could still be pressed. populateUI() uses the same
// tag, so whichever is called later stops the other's fade instead of competing with it.
void UIActivity::depopulateUI() {
    for (const char* name : {"run", "back"}) {
        if (engine::Node* node = getHudChild(name)) {
            node->stopAllActionsByTag(kPopulateTag);
            auto* fade =
                engine::Sequence::create({engine::FadeOut::create(0.1f), engine::Hide::create()});
            fade->setTag(kPopulateTag);
            node->runAction(fade);
        }
    }
}

void UIActivity::populateUI() {
    // On the way out the buttons must not fade in again while slideAway() moves them off.
    if (interfaceHidden_) {
        return;
    }
    for (const char* name : {"run", "back"}) {
        engine::Node* node = getHudChild(name);
        // With nothing to execute the run button stays away.
        if (!node || (node->getName() == "run" && !hasOptions())) {
            continue;
        }
        node->stopAllActionsByTag(kPopulateTag);
        // Shown before the fade, which would otherwise run on a node that depopulateUI() has
        // hidden.
        auto* fade =
            engine::Sequence::create({engine::Show::create(), engine::FadeIn::create(0.1f)});
        fade->setTag(kPopulateTag);
        node->runAction(fade);
    }
}

// --- touches ---

bool UIActivity::pressRun(engine::Node* run, const engine::Touch& touch) {
    if (interfaceHidden_) {
        return false;
    }
    unschedule("moveSkull");
    if (isHolding()) {
        return false;  // one finger fills the ring
    }
    if (choicePossible()) {
        holdingTouch_ = touch.id;
        schedule([this](float dt) { this->run(dt); }, kTick, "run");
        initConsumeRequirements();
        // Filling and draining must not run together, as both move ring_. The ring goes on from
        // where the drain left it: pressed again at 80, it needs 20 ticks to fill and one to run,
        // 1.05 s in place of 1.3 s from rest.
        unschedule("decreaseProgress");
    } else {
        shake(run);
    }
    return true;
}

// Records the completed hold, so later screens leave the verb out, and fades it from this one. The
// verb is absent when it was learnt before, and then only the record is written.
void UIActivity::holdVerbLearnt() {
    UserData::getInstance().tutorialShown(kHoldVerb);
    if (engine::Node* run = getHudChild("run")) {
        if (engine::Node* verb = run->getChildByName(kHoldVerb)) {
            verb->runAction(engine::Sequence::create(
                {engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
        }
    }
}

// Ends a hold and returns the button to rest: the fill stops, initRestoreRequirements() is called,
// the drain starts and the skull bounces again. From 90 the ring drains in 15 ticks, 0.75 s. With
// snapRing it is at rest at once, and the first drain tick merely unschedules itself. It is also
// called with no hold under way.
void UIActivity::restAfterHold(bool snapRing) {
    holdingTouch_ = -1;
    unschedule("run");
    initRestoreRequirements();
    schedule([this](float dt) { decreaseProgress(dt); }, kTick, "decreaseProgress");
    if (snapRing) {
        ring_.reset();
        if (auto* progress = getProgress()) {
            progress->setPercentage(HoldRing::kRest);
        }
    }
    schedule([this](float dt) { moveSkull(dt); }, kSkullInterval, "moveSkull");
}

// --- the hold ---

void UIActivity::run(float /*dt*/) {
    if (!isHolding()) {
        unschedule("run");
        return;
    }
    engine::ProgressTimer* progress = getProgress();
    // consumed goes from 0 to 96 in steps of 4 while the ring fills. The tick carries the
    // percentage from before this step, whereas the timer is set to the one after it: the first
    // tick from rest passes 75 to activityFeel() and draws 76.
    HoldRing::Tick tick = ring_.hold();
    if (!tick.complete) {
        consumeRequirements(tick.consumed);
        activityFeel(tick.percentage);
        if (progress) {
            progress->setPercentage(static_cast<float>(ring_.getPercentage()));
        }
        return;
    }
    unschedule("run");
    // Let go before the activity runs, though the finger may still be down: its later release
    // finds no hold to end.
    holdingTouch_ = -1;
    if (progress) {
        progress->setPercentage(HoldRing::kRest);
    }
    // Checked at touch-down, but the tribe or the page may have changed during the hold.
    if (!choicePossible()) {
        initRestoreRequirements();
        if (engine::Node* run = getHudChild("run")) {
            shake(run);
        }
        return;
    }
    // Input stays off from here until showInventoryChanges() or the error branch below turns it
    // on, so nothing can be pressed while the activity is being carried out.
    dispatcher().setEnabled(false);
    holdVerbLearnt();
    // Cleared before runActivity() because finishActivity() may set it during that call; clearing
    // it afterwards would lose the answer.
    finishing_ = false;
    // The state popResults() compares with. It has to be taken before runActivity() changes what
    // the group holds.
    heldBefore_ = heldNow();
    runActivity();
    // An activity that reports finishesAtOnce() must have reached finishActivity() by now. If it
    // has not, the steps that turn input on will not come, so it is done here and the button is
    // put to rest. Other activities may finish later.
    if (finishesAtOnce() && !finishing_) {
        engine::log("UIActivity::run - error, no answer from the tribe for %s %s",
                    activityName_.c_str(), choice_.c_str());
        dispatcher().setEnabled(true);
        restAfterHold(true);
    }
}

void UIActivity::decreaseProgress(float /*dt*/) {
    bool rest = ring_.drain();
    if (auto* progress = getProgress()) {
        progress->setPercentage(static_cast<float>(ring_.getPercentage()));
    }
    if (rest) {
        unschedule("decreaseProgress");
    }
}

// Swings a node sideways by 5 percent of its width, 15 units for a width of 300. The eight moves
// add up to zero, four to each side, so the node ends where it began after 0.4 s.
void UIActivity::shake(engine::Node* node) {
    if (!node) {
        return;
    }
    float w = node->getContentSize().width * 0.05f;
    auto left = [w] { return engine::MoveBy::create(0.05f, {-w, 0}); };
    auto right = [w] { return engine::MoveBy::create(0.05f, {w, 0}); };
    auto* shaking =
        engine::Sequence::create({engine::Ease::backIn(left()), right(), right(), left(), left(),
                                  right(), right(), engine::Ease::backOut(left())});
    shaking->setTag(kShakeTag);
    node->runAction(shaking);
}

void UIActivity::startShake(float duration, float speed, float magnitude) {
    sceneShake_.start(duration, speed, magnitude);
    // An interval of 0 steps the tremor on each frame.
    schedule([this](float dt) { stepShake(dt); }, 0.0f, "Shake");
}

void UIActivity::stepShake(float dt) {
    // The offset is set as the scene's whole position, not added to it, so it cannot drift. This
    // relies on the scene resting at (0, 0), where the last step puts it back.
    setPosition(sceneShake_.step(dt, engine::Random::fraction()));
    if (!sceneShake_.isRunning()) {
        unschedule("Shake");
        setPosition(0, 0);
    }
}

// --- after an activity ---

void UIActivity::finishActivity() {
    // Tells run() that the activity has answered.
    finishing_ = true;
    AudioRepository::getInstance().activityFinished();
    std::vector<engine::FiniteTimeAction*> steps;
    // The steps run in order on this scene. A missing food bar makes the first one return early,
    // which skips its refresh and pops but not the steps after it, so input still comes back on.
    steps.push_back(engine::CallFunc::create([this] {
        engine::Node* hud = getChildByName("hud");
        if (!hud) {
            engine::log("UIActivity::finishActivity - error hud is null");
            return;
        }
        engine::Node* node = hud->getChildByName("foodBar");
        if (!node) {
            engine::log("UIActivity::finishActivity - error foodbar is null");
            return;
        }
        auto* foodBar = dynamic_cast<UIFoodBar*>(node);
        if (!foodBar) {
            engine::log("UIActivity::finishActivity - error foodbar dynamic cast is null");
            return;
        }
        foodBar->updateBlocks();
        generateOutput();
        popResults();
        if (infoUpdateInventory) {
            infoUpdateInventory();
        }
        resetConsumedReqs();
    }));
    // The callback is called while the sequence is being put together, before its first step runs.
    // An absent callback or a null animation leaves that step out.
    if (foodBarUpdate) {
        if (engine::FiniteTimeAction* animation = foodBarUpdate()) {
            steps.push_back(animation);
        }
    }
    steps.push_back(engine::CallFunc::create([this] { showInventoryChanges(); }));
    steps.push_back(engine::CallFunc::create([this] { finishActivityConcrete(); }));
    runAction(engine::Sequence::create(steps));
}

// A copy of the food and of the counts of resources, tools and prey in one map. Counts are added,
// so an id found in two of the maps gives their sum.
UIActivity::Held UIActivity::heldNow() {
    const Group& group = Group::getInstance();
    Held held;
    held.food = group.getFood();
    for (const Counts* counts : {&group.getResources(), &group.getTools(), &group.getPreys()}) {
        for (const auto& [id, count] : *counts) {
            held.items[id] += count;
        }
    }
    return held;
}

// What differs between two states, at most limit entries. An id found on one side only counts as 0
// on the other. Food from 9 to 7, bone from 5 to 1 and stone from 2 to 5 give food -2, bone -4,
// stone +3: food leads whatever its size. A limit of 2 would drop the stone.
std::vector<std::pair<std::string, int>> UIActivity::changes(const Held& before, const Held& after,
                                                             size_t limit) {
    std::vector<std::pair<std::string, int>> items;
    std::map<std::string, int> delta;
    for (const auto& [id, count] : after.items) {
        delta[id] += count;
    }
    for (const auto& [id, count] : before.items) {
        delta[id] -= count;
    }
    for (const auto& [id, change] : delta) {
        if (change != 0) {
            items.emplace_back(id, change);
        }
    }
    // The largest changes first; ids keep a fixed order among equals.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return std::abs(a.second) > std::abs(b.second);
    });
    std::vector<std::pair<std::string, int>> out;
    if (after.food != before.food) {
        out.emplace_back("food", after.food - before.food);
    }
    for (const auto& item : items) {
        out.push_back(item);
    }
    if (out.size() > limit) {
        out.resize(limit);
    }
    return out;
}

// Pops the largest differences since heldBefore_ out of the run button. Food flies to its count,
// anything else to the info panel. A counter that is not there leaves the button's centre as the
// target, and bump() ignores the null.
void UIActivity::popResults() {
    engine::Node* hud = getChildByName("hud");
    engine::Node* run = getHudChild("run");
    if (!hud || !run) {
        return;
    }
    engine::Node* bar = hud->getChildByName("foodBar");
    engine::Node* foodCount = bar ? bar->getChildByName("foodCount") : nullptr;
    engine::Node* clipper = hud->getChildByName("infoClipper");
    engine::Node* info = clipper ? clipper->getChildByName("info") : nullptr;
    engine::Node* board = info ? info->getChildByName("panel") : nullptr;
    auto centre = [this](engine::Node* node) {
        const engine::Size box = node->getContentSize();
        // Through world space into this scene's own, because the nodes lie at different depths
        // while the pops become children of the scene.
        return convertToNodeSpace(node->convertToWorldSpace({0.5f * box.width, 0.5f * box.height}));
    };
    const auto shown = changes(heldBefore_, heldNow(), kMaxPops);
    const engine::Size size = getContentSize();
    // Above the skull, where the hold happened, in a column from the top.
    const engine::Vec2 origin = centre(run);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [id, amount] = shown[i];
        ResultPop* pop = ResultPop::create(amount, "icon_" + id + ".png");
        if (!pop) {
            continue;
        }
        const bool food = id == "food";
        engine::Node* counter = food ? foodCount : board;
        const engine::Vec2 to = counter ? centre(counter) : origin;
        // The first change is on top. On a height of 1000, three pops start 300, 220 and 140 above
        // the button's centre. The limit of 0.72 of the width keeps them clear of the right edge,
        // where the button sits.
        const engine::Vec2 from{std::min(origin.x, 0.72f * size.width),
                                origin.y + 0.14f * size.height +
                                    0.08f * size.height * static_cast<float>(shown.size() - 1 - i)};
        pop->launch(this, from, to, [counter] { ResultPop::bump(counter); });
    }
}

// Takes the texts stored for the current choice. A choice without an entry leaves the text as it
// is, so one set elsewhere stays.
void UIActivity::updateChangeTexts() {
    auto gains = gainsByChoice_.find(choice_);
    if (gains != gainsByChoice_.end()) {
        gainsText_ = gains->second;
    }
    auto losses = lossesByChoice_.find(choice_);
    if (losses != lossesByChoice_.end()) {
        lossesText_ = losses->second;
    }
}

// Shows the gains and losses as fading texts and gives control back to the player. The texts do
// not hold it up: input is on as soon as they are started, while the gains take 2.3 s and the
// losses 1.8 s to pass.
void UIActivity::showInventoryChanges() {
    updateChangeTexts();
    const engine::Size size = getContentSize();
    // The gains, then the losses under them, hang from below the food bar and its count (which
    // the pops fly into): clear of the bar at every shape, however many lines they have.
    constexpr float kGap = 36.0f;  // two plates' padding and a little air
    float top = 0.86f * size.height;
    engine::Node* hud = getChildByName("hud");
    if (engine::Node* bar = hud ? hud->getChildByName("foodBar") : nullptr) {
        // The bar's lower left corner in this scene's space, less the gap. Without a bar the fixed
        // height above is used.
        top = convertToNodeSpace(bar->convertToWorldSpace({0, 0})).y - kGap;
    }
    auto makeText = [&](const std::string& text, engine::Color4B outline, const std::string& name) {
        auto* label =
            TypeScale::createLabel(text, TypeRole::Caption, 1, {size.width * 0.4f, 0},
                                   engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
        if (!label) {
            return static_cast<engine::Label*>(nullptr);
        }
        label->setAnchorPoint({1.0f, 1.0f});
        label->setPosition(0.95f * size.width, top);
        label->setTextColor({247, 241, 212, 255});
        label->enableOutline(outline, 3);
        // Over the blurred landscape, which may be as pale as the text.
        TypeScale::addPlate(label);
        label->setOpacity(0);
        addChild(label, 0, name);
        // An empty text takes no room, so losses without gains hang at the top. A gains text 50
        // high would push them down by 86.
        if (!text.empty()) {
            top -= label->getContentSize().height + kGap;
        }
        return label;
    };
    if (auto* gains = makeText(gainsText_, {71, 105, 63, 255}, "gainsText")) {
        gains->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::FadeIn::create(0.3f),
             engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f),
             engine::RemoveSelf::create()}));
    }
    if (auto* losses = makeText(lossesText_, {179, 58, 28, 255}, "lossesText")) {
        losses->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.3f), engine::DelayTime::create(1.0f),
             engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    dispatcher().setEnabled(true);
    schedule([this](float dt) { moveSkull(dt); }, kSkullInterval, "moveSkull");
}

// --- the tutorial ---

void UIActivity::showTutorialMessage() {
    // A message pushed over a leaving scene would come back to a scene that is gone.
    if (interfaceHidden_) {
        return;
    }
    // Not over an activity being finished or another message: try again a little later.
    if (!dispatcher().isEnabled() || engine::Director::getInstance().getRunningScene() != this ||
        engine::Director::getInstance().isInTransition()) {
        scheduleOnce([this](float) { showTutorialMessage(); }, kTutorialRetry, "tutorial");
        return;
    }
    // Ends a hold that may be under way, since the message will cover the button; the ring drains
    // rather than snaps.
    restAfterHold(false);

    UIMessage* message = UIMessage::createTutorialScene(activityName_);
    if (!message) {
        return;
    }
    int pages = 0;
    // Pages are looked up as the name with _1, _2 and so on until a translation equals its own
    // key, which marks the end. They must therefore be numbered without a gap: a missing _2 hides
    // _3.
    for (int i = 1;; ++i) {
        std::string key = activityName_ + "_" + std::to_string(i);
        std::string text = Translation::create(key, "stories");
        if (text == key) {
            break;
        }
        message->addText(text);
        ++pages;
    }
    // Without a page nothing is shown, and the tutorial is not recorded as seen.
    if (pages == 0) {
        return;
    }
    // The picture is taken while this scene is still the running one, before the message is pushed
    // over it.
    message->setBackground(engine::captureNode(this, 1.0f));
    message->show();
    UserData::getInstance().tutorialShown(activityName_);
    engine::Director::getInstance().pushScene(message);
}

// --- leave ---

void UIActivity::hideInterface() {
    // A second click while the interface is sliding out must not start a second departure.
    if (interfaceHidden_) {
        return;
    }
    slideAway({});
}

// Moves character, run and back out of view, alongside the actions the caller passes in, and then
// calls back(). With a character this takes 0.8 s, its delay and its fall, unless a passed action
// lasts longer. The flag is set first so that presses, fades and the tutorial are refused from
// here on.
void UIActivity::slideAway(std::vector<engine::FiniteTimeAction*> together) {
    interfaceHidden_ = true;
    unschedule("tutorial");
    unschedule("run");
    holdingTouch_ = -1;
    float width = getContentSize().width;
    float height = getContentSize().height;
    if (engine::Node* character = getHudChild("character")) {
        // Targeted, so that the one action run on the scene can move its children and the call to
        // back() waits for the slowest of them.
        together.push_back(engine::TargetedAction::create(
            character, engine::Sequence::create(
                           {engine::DelayTime::create(0.3f),
                            engine::Ease::backIn(engine::MoveBy::create(0.5f, {0, -height}))})));
    }
    if (engine::Node* run = getHudChild("run")) {
        together.push_back(engine::TargetedAction::create(
            run, engine::Sequence::create(
                     {engine::DelayTime::create(0.1f),
                      engine::Ease::backIn(engine::MoveBy::create(0.5f, {width, 0}))})));
    }
    if (engine::Node* back = getHudChild("back")) {
        restoreDefaultShader(back);
        together.push_back(engine::TargetedAction::create(back, engine::FadeOut::create(0.5f)));
    }
    // Keeps the list from being empty when no node was found and none was passed.
    together.push_back(engine::DelayTime::create(0.0f));
    runAction(engine::Sequence::create(
        {engine::Spawn::create(together), engine::CallFunc::create([this] { back(); })}));
}

void UIActivity::back() {
    // Leaving is granted through leaveOnce(), so that another route out does not replace the scene
    // again.
    if (!leaveOnce()) {
        return;
    }
    // Touches must not reach this scene's nodes while the camp takes its place.
    dispatcher().removeListenersForNode(this, true);
    engine::Scene* camp = SceneRegistry::open(SceneRegistry::Destination::CampFromActivity);
    if (!camp) {
        return;
    }
    engine::Director::getInstance().replaceScene(camp);
}

// --- helpers ---

engine::Node* UIActivity::getHudChild(const std::string& name) const {
    engine::Node* hud = getHudLayer();
    return hud ? hud->getChildByName(name) : nullptr;
}

// The ring's timer, or null without a run button or ring picture. Callers skip the drawing then
// and go on with ring_.
engine::ProgressTimer* UIActivity::getProgress() const {
    engine::Node* run = getHudChild("run");
    return run ? dynamic_cast<engine::ProgressTimer*>(run->getChildByName("progress")) : nullptr;
}

}  // namespace Veyrun
