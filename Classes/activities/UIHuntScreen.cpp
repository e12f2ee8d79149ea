/*
 * Plays one hunt as a scene, from placing the hunters to the result card. HuntGround decides where
 * everyone goes and who is taken; this code turns touches into calls on it and its step reports
 * into moving pictures. A touch goes through the phases in order: place hunters in the lower band,
 * spring the ambush, wait while the herd runs, leave. prey_ and hunters_ run parallel to the
 * ground's indices, and shownPrey_ and shownHunters_ hold the places last sent to the screen. The
 * outcome goes to Group once, in hunt, before the scene can be left.
 */
#include "Classes/activities/UIHuntScreen.h"

#include <cmath>  // Required for: std::hypot

#include "Classes/activities/HuntResultCard.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

// The moves of one step run under this tag, so the next step can take over from them.
constexpr int kMoveTag = 0x6d6f7665;
// Figures are drawn over the dust clouds, so a kill has to fade its animal and the hunters near it
// to make them vanish.
constexpr int kFigureOrder = 9;
constexpr int kCloudOrder = 8;
constexpr float kKillDelay = 1.0f;
constexpr float kSweepSeconds = 1.0f;
// A kill laid at the very end still flies to the trophies for a while.
constexpr float kResultDelay = 1.2f;

engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance().getTouchDispatcher();
}

// A sprite of the frame, or an empty one of `fallback` size when the atlas lacks it: the ground
// still plays with the geometry the rule was given.
engine::Sprite* figure(const std::string& frame, engine::Size fallback) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        sprite = engine::Sprite::create();
        sprite->setContentSize(fallback);
    }
    return sprite;
}

engine::Vec2 toVec(HuntGround::Point point) {
    return {point.x, point.y};
}

// Exact comparison is enough here: the shown places are plain copies of the ground's own, so a
// figure that did not move compares equal.
bool samePlace(HuntGround::Point a, HuntGround::Point b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// --- build ---

UIHuntScreen* UIHuntScreen::create() {
    return engine::createObject<UIHuntScreen>();
}

// Returns null for an animal the story does not know or a herd below one, so the caller must check
// before pushing the scene. The scenario is built after create because it needs the content size
// and the message label that init sets up.
UIHuntScreen* UIHuntScreen::createScene(const int& numAnimals, const int& numHunters,
                                        const std::string& animal) {
    if (World::getInstance().getAnimals().count(animal) == 0) {
        engine::log("UIHuntScreen::createScene - error, animal %s is not in the story",
                    animal.c_str());
        return nullptr;
    }
    // The rule would draw a cluster of an empty range: a phantom animal nobody could take.
    if (numAnimals < 1) {
        engine::log("UIHuntScreen::createScene - error, no animal to hunt in the herd of %s",
                    animal.c_str());
        return nullptr;
    }
    UIHuntScreen* scene = create();
    if (scene) {
        scene->createScenario(numAnimals, numHunters, animal);
    }
    return scene;
}

bool UIHuntScreen::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    setName("huntScreen");
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    setContentSize(size);
    species_ = World::getInstance().getSpecies();

    if (auto* background =
            engine::Sprite::create("gui/sprites/huntingBackground_" + species_ + ".jpg")) {
        background->setAnchorPoint({0, 0});
        // A quarter of the height difference goes below the screen's edge: a picture 1200 high on
        // a screen of 1000 starts at -50, hiding 50 at the bottom and 150 at the top.
        background->setPosition(0, 0.25f * (size.height - background->getContentSize().height));
        addChild(background, 0, "background");
    }

    // More than decoration: touchDown accepts hunters only inside this node's box, so its size is
    // also the size of the deployment zone.
    auto* band = engine::LayerColor::create({0, 0, 0, 80}, size.width, 0.25f * size.height);
    band->setIgnoreAnchorPointForPosition(false);
    band->setAnchorPoint({0, 0});
    band->setPosition(0, 0);
    addChild(band, 0, "deployment");

    engine::Sprite* panel = figure("message.png", {600, 200});
    panel->setAnchorPoint({0, 1});
    panel->setPositionNormalized({0.01f, 0.99f});
    panel->setCascadeOpacityEnabled(true);
    addChild(panel, 98, "panel");
    if (auto* message = TypeScale::createLabel("", TypeRole::Hint, panel->getScaleY(),
                                               {0.8f * panel->getContentSize().width, 0},
                                               engine::TextHAlignment::CENTER)) {
        message->setTextColor({58, 53, 52, 255});
        message->setAnchorPoint({0.5f, 0.5f});
        message->setPositionNormalized({0.5f, 0.5f});
        panel->addChild(message, 0, "message");
    }

    // The ambusher sweeps along the top edge from the start but stays invisible until the last
    // hunter is placed. Where it is when the player touches becomes the origin of the ambush.
    engine::Sprite* ambusher = figure(hunterFrame(1), {100, 150});
    ambusher->setOpacity(0);
    ambusher->setAnchorPoint({0.5f, 1});
    ambusher->setPosition(0, size.height);
    addChild(ambusher, 99, "direction");
    ambusher->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(kSweepSeconds, {size.width, size.height}),
                                  engine::MoveTo::create(kSweepSeconds, {0, size.height})})));

    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    dispatcher().addListenerWithSceneGraphPriority(listener, this);

    scheduleOnce([](float) { AudioRepository::getInstance().playMusic("lacaza"); }, 1.0f, "music");
    return true;
}

void UIHuntScreen::createScenario(const int& numAnimals, const int& numHunters,
                                  const std::string& animal) {
    animal_ = animal;
    const engine::Size size = getContentSize();
    const std::string frame = "hunt_" + animal + ".png";
    const engine::Size fallback{HuntGround::kDefaultAnimalWidth, HuntGround::kDefaultAnimalHeight};

    HuntGround::Setup setup;
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(animal);
    if (found != animals.end()) {
        setup = HuntGround::forAnimal(found->second, Group::getInstance());
    }
    // The screen's own measures are written after forAnimal, which replaces the whole setup and
    // would otherwise discard them.
    setup.width = size.width;
    setup.height = size.height;
    setup.heightPercentage = UserData::getInstance().getHeightPercentage();
    // Overlaps and the edge of the screen are judged on the picture the player sees.
    const engine::Size box = figure(frame, fallback)->getBoundingBox().size;
    setup.animalWidth = box.width;
    setup.animalHeight = box.height;
    // The ground is created only once the setup is complete, as it receives the sizes here and the
    // sprites below are placed from its positions.
    ground_ = std::make_unique<HuntGround>(setup, numAnimals, numHunters);

    for (int i = 0; i < ground_->getAnimalCount(); ++i) {
        engine::Sprite* sprite = figure(frame, fallback);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(toVec(ground_->getAnimalPosition(i)));
        addChild(sprite, kFigureOrder, "sprite" + std::to_string(i));
        // Sprite and shown place are pushed together, so index i means the same animal in prey_,
        // shownPrey_ and the ground.
        prey_.push_back(sprite);
        shownPrey_.push_back(ground_->getAnimalPosition(i));
    }
    if (!prey_.empty()) {
        const engine::Size first = prey_.front()->getBoundingBox().size;
        // Trophies end at 1.5 times their size, so 0.75 of a width is half a finished trophy. On a
        // 1000 by 600 screen with a picture of 100 by 80 the first centre is (915, 534), its right
        // edge at 990.
        trophySlot_ = {0.99f * size.width - 0.75f * first.width,
                       0.99f * size.height - 0.75f * first.height};
    }
    setMessage(Translation::create("deployHunt", "base"));
}

std::string UIHuntScreen::hunterFrame(int picture) const {
    return "hunter" + std::to_string(picture) + "_" + species_ + ".png";
}

void UIHuntScreen::setMessage(const std::string& text) {
    if (auto* message = dynamic_cast<engine::Label*>(findDescendantByName("message"))) {
        message->setString(text);
    }
}

// --- touches ---

bool UIHuntScreen::touchDown(const engine::Touch& touch) {
    AudioRepository& audio = AudioRepository::getInstance();
    // Checked first, because the test below swallows the touches on a ground that has been sprung,
    // and the player could then no longer leave.
    if (huntOver_) {
        audio.tap();
        back();
        return true;
    }
    if (!ground_ || ground_->isSprung()) {
        return true;  // input is off while the herd runs
    }
    // Neither sprung nor deploying means that the whole party is in place: a touch anywhere, not
    // just in the band, now springs the ambush.
    if (!ground_->isDeploying()) {
        springAmbush();
        return true;
    }
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    engine::Node* band = getChildByName("deployment");
    // placeHunter both judges and places, so it stands last and is reached only for a point inside
    // the band. A refused place costs no hunter and just gives the tap sound.
    if (!band || !band->getBoundingBox().containsPoint(point) ||
        !ground_->placeHunter({point.x, point.y})) {
        audio.tap();
        return true;
    }
    audio.activityFinished();
    const int left = ground_->getHuntersLeft();
    engine::Sprite* hunter = figure(hunterFrame(1), {100, 150});
    hunter->setScale(0.7f);
    hunter->setAnchorPoint({0.5f, 0.5f});
    hunter->setPosition(point);
    // The name carries the hunters still left, so a party of three becomes "hunter2", "hunter1",
    // "hunter0", while hunters_ fills upwards from index 0. Use the vector, not the name, to match
    // the ground's indices.
    addChild(hunter, kFigureOrder, "hunter" + std::to_string(left));
    hunters_.push_back(hunter);
    shownHunters_.push_back({point.x, point.y});
    if (left < 1) {
        setMessage(Translation::create("touchAmbush", "base"));
        if (engine::Node* ambusher = getChildByName("direction")) {
            ambusher->runAction(engine::FadeIn::create(0.2f));
        }
    } else {
        setMessage(Translation::create("remainDeploy", "base") + " " +
                   Translation::count(left, "hunters", "base"));
    }
    return true;
}

void UIHuntScreen::springAmbush() {
    AudioRepository::getInstance().activityFinished();
    auto* ambusher = dynamic_cast<engine::Sprite*>(getChildByName("direction"));
    // The middle of the top edge serves as the origin when there is no ambusher sprite to read it
    // from.
    HuntGround::Point from{0.5f * getContentSize().width, getContentSize().height};
    if (ambusher) {
        // Stopping the sweep comes first, so the picture stays at the place handed to the ground
        // while it fades out.
        ambusher->stopAllActions();
        ambusher->setSpriteFrame(hunterFrame(3));
        ambusher->runAction(engine::FadeOut::create(2.0f));
        from = {ambusher->getPositionX(), ambusher->getPositionY()};
    }
    ground_->springAmbush(from);
    setMessage(Translation::create("huntStarted", "base"));
    for (const char* name : {"panel", "deployment"}) {
        if (engine::Node* node = getChildByName(name)) {
            node->runAction(engine::FadeOut::create(0.5f));
        }
    }
    // This turns off touches at the dispatcher itself, not just for this scene. hunt turns them on
    // again, so each way of ending the chase has to pass through it.
    dispatcher().setEnabled(false);
    schedule([this](float dt) { updateHunt(dt); }, HuntGround::kStepSeconds, "updateHunt");
}

// --- the hunt ---

void UIHuntScreen::updateHunt(float /*dt*/) {
    if (huntOver_ || !ground_) {
        return;
    }
    // The order matters: figures first land where the previous step sent them, so killPrey finds a
    // taken animal at its proper place; then the ground advances, and runMoves starts the moves to
    // the new places.
    snapToGround();
    const HuntGround::StepReport report = ground_->step();
    for (int index : report.taken) {
        killPrey(index);
    }
    for (int index : report.engagedChanged) {
        if (index < static_cast<int>(hunters_.size())) {
            // Picture 2 shows a hunter engaged with an animal, picture 1 one who is free; only
            // hunters whose state changed in this step are touched.
            hunters_[static_cast<size_t>(index)]->setSpriteFrame(
                hunterFrame(ground_->isEngaged(index) ? 2 : 1));
        }
    }
    runMoves();
    // A ground over before it began (no animal) reports no step: it ends all the same.
    if (report.over || ground_->isOver()) {
        hunt();
    }
}

void UIHuntScreen::snapToGround() {
    for (size_t i = 0; i < prey_.size(); ++i) {
        // A taken animal is on its way to the trophies: the rule no longer moves it.
        if (ground_->isTaken(static_cast<int>(i))) {
            continue;
        }
        // A late or early frame can leave a move unfinished, so it is stopped and its goal set
        // directly, which keeps errors from adding up. Stopping by tag spares the fades running on
        // the same sprite.
        prey_[i]->stopAllActionsByTag(kMoveTag);
        prey_[i]->setPosition(toVec(shownPrey_[i]));
    }
    for (size_t j = 0; j < hunters_.size(); ++j) {
        hunters_[j]->stopAllActionsByTag(kMoveTag);
        hunters_[j]->setPosition(toVec(shownHunters_[j]));
    }
}

void UIHuntScreen::runMoves() {
    auto moveTo = [](engine::Node* node, HuntGround::Point& shown, HuntGround::Point target) {
        if (samePlace(shown, target)) {
            return;
        }
        // A move lasts exactly one step, so a figure arrives as the next step is due. The shown
        // place is set to the goal at once, not to where the sprite is at that moment.
        auto* move = engine::MoveTo::create(HuntGround::kStepSeconds, toVec(target));
        move->setTag(kMoveTag);
        node->runAction(move);
        shown = target;
    };
    for (size_t i = 0; i < prey_.size(); ++i) {
        moveTo(prey_[i], shownPrey_[i], ground_->getAnimalPosition(static_cast<int>(i)));
    }
    for (size_t j = 0; j < hunters_.size(); ++j) {
        moveTo(hunters_[j], shownHunters_[j], ground_->getHunterPosition(static_cast<int>(j)));
    }
}

void UIHuntScreen::killPrey(int index) {
    if (index < 0 || index >= static_cast<int>(prey_.size())) {
        return;
    }
    engine::Sprite* animal = prey_[static_cast<size_t>(index)];
    const engine::Vec2 where = animal->getPosition();

    engine::Sprite* cloud = figure("huntCloud1.png", {200, 200});
    cloud->setPosition(where);
    std::vector<engine::SpriteFrame*> frames;
    for (int k = 1; k <= 3; ++k) {
        frames.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
            "huntCloud" + std::to_string(k) + ".png"));
    }
    cloud->runAction(engine::RepeatForever::create(engine::Animate::create(frames, 0.25f)));
    addChild(cloud, kCloudOrder, "cloud" + std::to_string(index));
    animal->runAction(engine::FadeOut::create(0.2f));

    // The hunters at the kill disappear into the dust with it.
    const Group& group = Group::getInstance();
    // The hunting distance is a share of the screen's height: 0.1 on a height of 600 hides the
    // hunters closer than 60 to the animal.
    const float reach = group.getDistHunting() * getContentSize().height;
    std::vector<engine::Node*> hidden;
    for (engine::Sprite* hunter : hunters_) {
        const engine::Vec2 d = hunter->getPosition() - where;
        if (std::hypot(d.x, d.y) < reach) {
            hunter->runAction(engine::FadeOut::create(0.2f));
            hidden.push_back(hunter);
        }
    }
    // The list of hidden hunters travels with the timer, so the same ones are brought back. The
    // index in the key keeps the timers of several kills apart.
    scheduleOnce([this, index, hidden](float) { layTrophy(index, hidden); }, kKillDelay,
                 "kill" + std::to_string(index));
}

// Second half of a kill: the dust clears, the animal reappears as a trophy and flies to its slot,
// and the hidden hunters return. The index was already checked by killPrey.
void UIHuntScreen::layTrophy(int index, std::vector<engine::Node*> hidden) {
    if (engine::Node* cloud = getChildByName("cloud" + std::to_string(index))) {
        cloud->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    engine::Sprite* animal = prey_[static_cast<size_t>(index)];
    animal->setSpriteFrame("killed_" + animal_ + ".png");
    // Measured after the change of picture and before the growth starts, so the slots are spaced
    // by the killed picture at its present scale.
    const engine::Size box = animal->getBoundingBox().size;
    const engine::Vec2 s = animal->getPosition();
    const engine::Vec2 t = trophySlot_;
    const float half = 0.5f * (t.x - s.x);
    const float dy = t.y - s.y;
    // The path first swings back from the goal, then passes above it. From (100, 100) to (900,
    // 500) half is 400 and dy 400, giving control points (-300, 260) and (500, 580).
    const engine::BezierConfig curve{
        {s.x - half, s.y + 0.4f * dy}, {t.x - half, t.y + 0.2f * dy}, t};
    // After a short fade in, flight and growth run side by side and both last 1.5 seconds: up to
    // double size in 0.5, then down to 1.5 in 1.0.
    animal->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.2f),
         engine::Spawn::create(
             {engine::EaseAction::create(engine::BezierTo::create(1.5f, curve),
                                         engine::easing::cubicOut),
              engine::Sequence::create(
                  {engine::ScaleTo::create(0.5f, 2.0f), engine::ScaleTo::create(1.0f, 1.5f)})})}));
    for (engine::Node* hunter : hidden) {
        hunter->runAction(engine::FadeIn::create(0.2f));
    }
    // Trophies lie in columns from the top right corner, downwards, then leftwards.
    trophySlot_.y -= box.height;
    // With a box of 100 by 80 on a height of 600 the slots go 534, 454 and so on to 134; the next,
    // 54, has no full height left below it, so a new column starts 75 further left.
    if (trophySlot_.y - box.height < 0) {
        trophySlot_.x -= 0.75f * box.width;
        trophySlot_.y = 0.99f * getContentSize().height - 0.75f * box.height;
    }
}

// Ends the hunt exactly once: huntOver_ guards against a second call, which would record the catch
// with the Group again.
void UIHuntScreen::hunt() {
    if (huntOver_) {
        return;
    }
    unschedule("updateHunt");
    setMessage(Translation::create("continueTap", "base"));
    if (engine::Node* panel = getChildByName("panel")) {
        panel->runAction(engine::FadeIn::create(0.3f));
    }
    huntOver_ = true;
    const int taken = ground_ ? ground_->getTakenCount() : 0;
    Group::getInstance().hunt(taken, animal_);
    showResultCard(taken, ground_ ? ground_->getAnimalCount() - taken : 0);
    // Touches come back only after the outcome is recorded and huntOver_ is set, so the next one
    // leads to back.
    dispatcher().setEnabled(true);
}

void UIHuntScreen::showResultCard(int caught, int escaped) {
    const engine::Size size = getContentSize();
    HuntResultCard* card = HuntResultCard::create(animal_, caught, escaped, 0.86f * size.width);
    // Without a card the hunt still counts as finished, and a touch still leaves the scene.
    if (!card) {
        return;
    }
    // Below the trophies' column, over the field; it comes in once the last kill has landed.
    card->setPosition(0.5f * size.width, 0.45f * size.height);
    card->setOpacity(0);
    card->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kResultDelay), engine::FadeIn::create(0.3f)}));
    addChild(card, 100, "resultCard");
}

// --- leave ---

void UIHuntScreen::back() {
    // A second touch before the scene is gone would pop another scene, the one beneath it, so only
    // the first gets through.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    AudioRepository::getInstance().stop();
    engine::Director::getInstance().popScene();
}

}  // namespace Veyrun
