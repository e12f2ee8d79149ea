/*
 * Runs the map on which the player picks a camp and holds to clear its obstacle or to walk there.
 * A touch on a marker goes through chooseCamp to setChoice, which keeps the outline, name, panels
 * and run tab in step with choice_. A hold ends in runActivity, which asks Group to unblock or to
 * move; Group answers through two callbacks, unblockOutcome or moveOutcome. Unblocking stays on
 * the map with the same choice, so a further hold can move; a move walks the figure to the marker
 * and leaves. Map children are found by name, so the build order in initActivity matters.
 */
#include "Classes/activities/UIMove.h"

#include <algorithm>  // Required for: std::max, std::min
#include <vector>     // Required for: the walk's steps

#include "Classes/activities/UIBlock.h"
#include "Classes/activities/UIMapClouds.h"
#include "Classes/camp/UIFoodBar.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

// The description panel's resting height, a fraction of the screen's.
constexpr float kDescriptionY = 0.02f;
// Where the route's panels hang from, where the map's middle and the run tab stand on a 9:16
// phone, fractions of the screen's height.
constexpr float kBlocksY = 0.55f;
constexpr float kMapY = 0.65f;
constexpr float kRunY = 0.22f;
constexpr engine::Color4B kHintText{247, 241, 212, 255};

// The result is used as a divisor for the map's and the obstacle picture's scale, so a stored
// value of zero or less falls back to 1, which leaves those sizes unchanged.
float heightPercentage() {
    float percentage = UserData::getInstance().getHeightPercentage();
    return percentage > 0 ? percentage : 1.0f;
}

engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance().getTouchDispatcher();
}

// Takes the chosen marker's outline off by dropping its program state. The cast yields null for a
// null node as well, so setChoice can pass the result of a name lookup without checking it.
void plainShader(engine::Node* node) {
    if (auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node)) {
        holder->setProgramState(nullptr);
    }
}

// A tool or prey the group has none of may have no entry in the map; it counts as 0, and the
// lookup adds no entry, as operator[] would.
int countOf(const Counts& counts, const std::string& id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// Null when World has no block of this id. Callers then go without losses, food cost or
// requirement lines for that camp. The pointer leads into World's own map, so it is for use at
// once, not for keeping.
const Block* findBlock(const std::string& id) {
    const auto& blocks = World::getInstance().getBlocks();
    auto found = blocks.find(id);
    return found == blocks.end() ? nullptr : &found->second;
}

}  // namespace

// --- build ---

UIMove::~UIMove() {
    *living_ = false;
}

UIMove* UIMove::createScene() {
    return create();
}

UIMove* UIMove::create() {
    return engine::createObject<UIMove>();
}

void UIMove::initActivity() {
    activityName_ = "move";
    const engine::Size size = getContentSize();
    // Setting the choice later moves the tab left by one width, so it waits at twice the width to
    // come to rest at x = width: on a screen 1080 wide, from 2160 to 1080. Changing one of the two
    // distances means changing the other.
    if (engine::Node* run = getHudChild("run")) {
        // "run" comes in only when a camp is chosen.
        run->stopAllActions();
        run->setPosition(2.0f * size.width, kRunY * size.height);
    }

    engine::Layer* game = getGameLayer();
    auto* sky = engine::LayerColor::create({172, 227, 241, 255}, size.width, size.height);
    sky->setIgnoreAnchorPointForPosition(false);
    sky->setAnchorPoint({0.5f, 0.5f});
    sky->setPositionNormalized({0.5f, 0.5f});
    game->addChild(sky, 0, "sky");

    UIMapClouds* clouds = UIMapClouds::create();
    clouds->setContentSize(size);
    clouds->setAnchorPoint({0.5f, 0.5f});
    clouds->setPositionNormalized({0.5f, 0.5f});
    game->addChild(clouds, 0, "clouds");
    clouds->launchClouds();

    engine::Sprite* map = engine::Sprite::createWithSpriteFrameName(
        "map_" + World::getInstance().getSpecies() + ".png");
    // Without a picture for the species an empty sprite of 1000 x 1000 stands in, because placeMap
    // and the marker positions are computed from the map's content size.
    if (!map) {
        map = engine::Sprite::create();
        map->setContentSize({1000, 1000});
    }
    game->addChild(map, 0, "map");

    // The order counts: createOptions calls placeMap, which measures the description panel, and
    // createGroup looks up the marker that createOptions has put on the map. The map itself must
    // already be in the game layer, as getMap finds it there by name.
    createDescription();
    createOptions();
    createGroup();
    createChooseHint();

    auto* listener = engine::TouchListener::create();
    // Touches are not swallowed, so this listener, which only clears the choice, does not keep
    // them from whatever else listens.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        return touchDownConcrete(touch);
    };
    listener->onTouchCancelled = [this](const engine::Touch& touch) { touchCancelConcrete(touch); };
    dispatcher().addListenerWithSceneGraphPriority(listener, this);

    // Group is a singleton and may hold these callbacks longer than the scene lives. They
    // therefore carry a weak pointer to living_ and test it before touching `this`: the lock fails
    // once the flag is gone, and the destructor sets it to false for the time in between.
    std::weak_ptr<bool> alive = living_;
    Group& group = Group::getInstance();
    group.setMoveDone([this, alive] {
        if (auto flag = alive.lock(); flag && *flag) {
            moveOutcome();
        }
    });
    group.setUnblockDone([this, alive] {
        if (auto flag = alive.lock(); flag && *flag) {
            unblockOutcome();
        }
    });

    checking = false;
    populateUI();
}

// Gives the height below which the route's panel must not reach, measured up from the tab's
// position. With a screen 2400 high and a tab 200 high that is 528 + 50 = 578. placeMap and
// createOptions both use it, so the map and the panel stop at the same limit.
float UIMove::runClearLine() {
    // The route's panel may cover the run tab's upper quarter, never the skull.
    engine::Node* run = getHudChild("run");
    const float runHeight = run ? run->getBoundingBox().size.height : 0;
    return kRunY * getContentSize().height + 0.25f * runHeight;
}

// Works out the map's scale and height from the screen, the food bar, the description panel and
// the height of the route's panel. The panel must already be in the HUD, or its top counts as 0
// and the map may sink lower.
void UIMove::placeMap(engine::Node* map, float blocksHeight) {
    const engine::Size size = getContentSize();
    const engine::Size drawn = map->getContentSize();
    // As on a 9:16 phone (0.9 of the screen, shrunk with the height on wider screens), but a
    // taller screen is no wider: the map keeps its margins at the sides.
    const float scale =
        std::min(0.9f / heightPercentage(), 0.9f * size.width / std::max(drawn.width, 1.0f));
    map->setAnchorPoint({0.5f, 0.5f});
    map->setScale(scale);
    // Its 9:16 place, at 65 % of the height under the HUD. A taller screen's extra height takes
    // it down towards the middle of the band between the HUD and the description panel, so the
    // map stands in the scene instead of over bare clouds.
    const float nominal = kMapY * size.height;
    // Zero on a screen no higher than the design height. `lowest` is then at least `placed`, and
    // the map stays at its upper place.
    const float extra = std::max(0.0f, size.height - Launcher::kDesignHeight);
    float hudBottom = size.height;
    if (UIFoodBar* bar = getFoodBar()) {
        hudBottom = bar->getBoundingBox().getMinY();
    }
    // Never more than a sliver behind the food bar.
    const float placed =
        std::min(nominal, hudBottom + 0.01f * size.height - 0.5f * drawn.height * scale);
    float descriptionTop = 0;
    if (engine::Node* panel = getHudChild("panel")) {
        descriptionTop = kDescriptionY * size.height + panel->getBoundingBox().size.height;
    }
    const float middle = 0.5f * (hudBottom + descriptionTop);
    float lowest = std::max(middle, placed - extra);
    // The route's panel comes down with the map, and covers no more than the run tab's upper
    // quarter: the skull stays in sight and in reach.
    lowest = std::max(lowest, nominal - (kBlocksY * size.height - runClearLine() - blocksHeight));
    // `placed` is the upper bound and `lowest` the lower one; when they cross, `placed` wins, so
    // the map does not climb over the food bar to make room for the panel.
    map->setPosition(0.5f * size.width, std::min(placed, lowest));
}

void UIMove::createChooseHint() {
    const engine::Size size = getContentSize();
    if (auto* hint =
            TypeScale::createLabel(Translation::create("chooseCamp", "base"), TypeRole::Body, 1,
                                   {0.8f * size.width, 0}, engine::TextHAlignment::CENTER)) {
        hint->setTextColor(kHintText);
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setPosition(0.5f * size.width, 0.3f * size.height);
        TypeScale::addPlate(hint);
        getHudLayer()->addChild(hint, 15, "chooseCamp");
    }
}

void UIMove::showChooseHint(bool shown) {
    engine::Node* hint = getHudChild("chooseCamp");
    if (!hint) {
        return;
    }
    // Stopping the former run first keeps a fade-out still under way from hiding a hint that has
    // just been called back.
    hint->stopAllActions();
    hint->runAction(
        shown ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(
                    {engine::Show::create(), engine::FadeIn::create(0.2f)}))
              : engine::Sequence::create({engine::FadeOut::create(0.15f), engine::Hide::create()}));
}

// Places the map, then puts on it a marker, a hidden name and, for a blocked camp, an obstacle.
// They are named after the camp, with "_name" and "_block" added, and setChoice, moveOutcome and
// unblockOutcome find them by those names. The same pattern keys lossesByChoice_: the plain name
// holds the cost of moving, the one with "_block" that of clearing.
void UIMove::createOptions() {
    UIBlock* blocks = UIBlock::create();
    engine::Node* map = getMap();
    placeMap(map, blocks->getContentSize().height);
    // The route's panels hang over the map's lower part wherever the map stands, but no lower
    // than the line that keeps the run skull in sight.
    const float height = getContentSize().height;
    // The panel's y is its top edge. It drops by as much as the map has dropped: with the map at
    // 1318 instead of 1560 on a screen 2400 high, 1320 - 242 = 1078, which for a panel 500 high
    // leaves its lower edge exactly on the line at 578.
    blocks->setPositionY(std::max(kBlocksY * height - (kMapY * height - map->getPositionY()),
                                  runClearLine() + blocks->getContentSize().height));
    getHudLayer()->addChild(blocks, 20);
    // setChoice and unblockOutcome call these two without testing them, so they must be set before
    // the first choice can be made.
    showOption = [blocks](const std::string& id) { blocks->showOption(id); };
    hideCurrentOption = [blocks] { blocks->hideCurrentOption(); };

    const engine::Size mapSize = map->getContentSize();
    const Group& group = Group::getInstance();
    const std::string food = Translation::create("food", "base");
    for (const auto& camp : group.getCamps()) {
        const std::string& name = camp->getName();
        lossesByChoice_[name] = "-" + std::to_string(camp->getFoodReq()) + " " + food + "\n";

        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("camp.png");
        if (!marker) {
            marker = engine::Sprite::create();
            marker->setContentSize({100, 100});
        }
        // A camp's x and y are fractions of the map picture: 0.3 on a map 1000 wide is 300. Being
        // a child of the map, the marker follows its scale and place, so camps need no layout of
        // their own.
        marker->setPosition(camp->getX() * mapSize.width, camp->getY() * mapSize.height);
        marker->setScale(0.7f);
        map->addChild(marker, 1, name);
        // A hidden marker (a blocked camp of the prologue) is not on the map for the player, so
        // its button takes nothing either.
        engine::Button* button = engine::Button::cover(marker);
        // chooseCamp's answer decides whether the button takes the touch; on false it goes on to
        // the scene's listener, which clears the choice.
        button->onPress = [this, name](const engine::Touch&) { return chooseCamp(name); };
        button->onEnd = [this](const engine::Touch& touch, engine::Button::Ending ending) {
            if (ending == engine::Button::Ending::Cancelled) {
                touchCancelConcrete(touch);
            }
        };

        if (auto* label = TypeScale::createLabel(Translation::create(name, "stories"),
                                                 TypeRole::Body, TypeScale::worldScale(map))) {
            label->setTextColor({247, 241, 212, 255});
            label->enableOutline({47, 25, 7, 255}, 3);
            label->setAnchorPoint({0.5f, 1.0f});
            label->setPosition(marker->getPositionX(), marker->getBoundingBox().getMinY());
            label->setVisible(false);
            map->addChild(label, 3, name + "_name");
        }

        // The camp the group stands in gets no obstacle even if it is marked as blocked, and an
        // open camp needs none.
        if (camp.get() == group.getCurrentCamp() || !camp->isBlocked()) {
            continue;
        }
        engine::Sprite* obstacle = engine::Sprite::createWithSpriteFrameName("block.png");
        if (!obstacle) {
            obstacle = engine::Sprite::create();
        }
        obstacle->setPosition(marker->getPosition());
        obstacle->setScale(0.7f);
        map->addChild(obstacle, 2, name + "_block");

        std::string losses;
        if (const Block* block = findBlock(camp->getBlock())) {
            for (const auto& [tool, count] : block->tools) {
                losses +=
                    "-" + std::to_string(count) + " " + Translation::create(tool, "base") + "\n";
            }
            for (const auto& [prey, count] : block->preys) {
                losses +=
                    "-" + std::to_string(count) + " " + Translation::create(prey, "base") + "\n";
            }
        }
        lossesByChoice_[name + "_block"] = losses;
    }
}

// The panel waits one screen height below the edge, and setChoice slides it in. It is created even
// without its picture, since placeMap measures it and setChoice uses it without a null check.
void UIMove::createDescription() {
    const engine::Size size = getContentSize();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("mapDescription.png");
    if (!panel) {
        panel = engine::Sprite::create();
        panel->setContentSize({size.width, 0.25f * size.height});
    }
    panel->setAnchorPoint({0.0f, 0.0f});
    panel->setPosition(0, -size.height);
    // As a panel beside a picture: it shrinks with the height on a wider screen, and keeps the
    // width on a taller one.
    panel->setScale(0.9f * UIBase::panelScale());
    panel->setCascadeOpacityEnabled(true);
    // Under "back", which stays within reach over its right end.
    getHudLayer()->addChild(panel, -1, "panel");

    const engine::Size inside = panel->getContentSize();
    if (auto* text =
            TypeScale::createEmphasised("", TypeRole::Body, 45.0f / TypeScale::size(TypeRole::Body),
                                        TypeScale::worldScale(panel))) {
        text->setDimensions(0.6f * inside.width, 0.9f * inside.height);
        text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPositionNormalized({0.45f, 0.5f});
        text->setTextColor({72, 38, 11, 255});
        panel->addChild(text, 0, "text");
    }
}

void UIMove::createGroup() {
    const std::string name = "gui/anims/group_" + World::getInstance().getSpecies();
    engine::SkeletonNode* figure = engine::SkeletonNode::create(name + ".json", name + ".atlas", 1);
    figure->setSkin("default");
    figure->update(0);
    figure->clearTracks();
    // The figure is a child of the map like the markers, so a marker's position can be used as it
    // is, here and as the goal of the walk.
    if (const Camp* current = Group::getInstance().getCurrentCamp()) {
        if (engine::Node* marker = getMap()->getChildByName(current->getName())) {
            figure->setPosition(marker->getPosition());
        }
    }
    getMap()->addChild(figure, 4, "group");
}

// --- touches ---

bool UIMove::chooseCamp(const std::string& name) {
    const Group& group = Group::getInstance();
    const Camp* current = group.getCurrentCamp();
    const Camp* camp = findCamp(name);
    // The camp the group is at, or the one already chosen: the touch goes on and unchooses.
    if (!camp || camp == current || name == choice_) {
        return false;
    }
    engine::Node* map = getMap();
    setChoice(name);
    // This has to follow setChoice, which strips the outline from the former marker.
    ShaderOutline::getInstance()->apply(map->getChildByName(name));
    if (auto* figure = dynamic_cast<engine::SkeletonNode*>(map->getChildByName("group"))) {
        if (engine::SkeletonBone* root = figure->findBone("root")) {
            // The figure is mirrored for a camp to the right of the current one; otherwise, and
            // without a current camp, it keeps the direction it was drawn in.
            const bool right = current && camp->getX() > current->getX();
            root->setScaleX(right ? -1.0f : 1.0f);
        }
    }
    return true;
}

bool UIMove::touchDownConcrete(const engine::Touch& /*touch*/) {
    // Only a touch no camp marker took reaches here.
    setChoice("");
    return true;
}

void UIMove::touchCancelConcrete(const engine::Touch& /*touch*/) {
    if (!choice_.empty()) {
        setChoice("");
    }
}

// --- choosing ---

void UIMove::setChoice(const std::string& choice) {
    if (choice == choice_) {
        return;
    }
    engine::Node* map = getMap();
    const bool hadChoice = !choice_.empty();
    if (hadChoice) {
        plainShader(map->getChildByName(choice_));
        if (engine::Node* label = map->getChildByName(choice_ + "_name")) {
            label->setVisible(false);
        }
        if (foodBarResetRequirements) {
            foodBarResetRequirements();
        }
        hideCurrentOption();
    }

    // The frame stores the choice, lets go of a hold filling for the old one and previews the
    // food of the new one.
    UIActivity::setChoice(choice);
    if (const Camp* camp = findCamp(choice)) {
        if (engine::Node* label = map->getChildByName(choice + "_name")) {
            label->setVisible(true);
        }
        if (camp->isBlocked()) {
            showOption(camp->getBlock());
        }
        if (auto* text =
                dynamic_cast<engine::Label*>(getHudChild("panel")->getChildByName("text"))) {
            text->setString(campDescription(*camp));
        }
    }

    const engine::Size size = getContentSize();
    engine::Node* panel = getHudChild("panel");
    engine::Node* run = getHudChild("run");
    // The panels slide only between no choice and some choice. Going straight from one camp to
    // another matches neither branch: the panel and the tab stay in place and only their contents
    // change.
    if (!hadChoice && !choice.empty()) {
        showChooseHint(false);
        panel->stopAllActions();
        panel->runAction(
            engine::Ease::backOut(engine::MoveTo::create(0.3f, {0, kDescriptionY * size.height})));
        // The tab moves by a distance, not to a place as the panel does, so each move in needs its
        // move out. Stopping one halfway, as is done for the panel, would leave the tab off its
        // place from then on.
        run->runAction(engine::Ease::backOut(engine::MoveBy::create(0.2f, {-size.width, 0})));
        schedule([this](float dt) { moveSkull(dt); }, 3.0f, "moveSkull");
    } else if (hadChoice && choice.empty()) {
        showChooseHint(true);
        panel->stopAllActions();
        panel->runAction(engine::Ease::backIn(engine::MoveTo::create(0.3f, {0, -size.height})));
        run->runAction(engine::Ease::backIn(engine::MoveBy::create(0.2f, {size.width, 0})));
        unschedule("moveSkull");
    }
}

// The same hold means two things, so the check follows the camp's state: whether its obstacle can
// be cleared, or whether the group can move there. Without a choice nothing is possible.
bool UIMove::choicePossible() {
    const Camp* camp = findCamp(choice_);
    if (!camp) {
        return false;
    }
    return camp->isBlocked() ? Group::getInstance().canUnblock(choice_)
                             : Group::getInstance().canMove(choice_);
}

// The cost follows the camp's state as well: the block's food while it is blocked, the camp's own
// afterwards. unblockOutcome asks again for this reason. No choice or an unknown block costs 0.
int UIMove::getFoodRequirement() const {
    const Camp* camp = findCamp(choice_);
    if (!camp) {
        return 0;
    }
    if (camp->isBlocked()) {
        const Block* block = findBlock(camp->getBlock());
        return block ? block->food : 0;
    }
    return camp->getFoodReq();
}

std::string UIMove::campDescription(const Camp& camp) {
    if (camp.isBlocked()) {
        return Translation::create("block_" + camp.getBlock(), "stories");
    }
    if (camp.getName() == "camp2") {
        return Translation::create("camp_camp2_" + World::getInstance().getSpecies(), "stories");
    }
    return Translation::create("camp_" + camp.getName(), "stories");
}

// --- the hold ---

void UIMove::activityFeel(const int& percentage) {
    // Acts on multiples of 7 only (0, 7, 14 up to 98), so the sound and the shake come as separate
    // blows. Each shake goes down by 1 % of the height and back up by as much, which leaves the
    // scene where it was.
    if (percentage % 7 != 0) {
        return;
    }
    AudioRepository::getInstance().acting(activityName_);
    const float step = 0.01f * getContentSize().height;
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {0, -step}), engine::MoveBy::create(0.05f, {0, step})}));
}

// The three enemies share one picture: "enemy2" gives "gui/sprites/block_enemy.png", while another
// id is used in the file name as it stands.
std::string UIMove::obstaclePicture(const std::string& id) {
    const bool enemy = id == "enemy1" || id == "enemy2" || id == "enemy3";
    return "gui/sprites/block_" + (enemy ? std::string("enemy") : id) + ".png";
}

// An open camp is moved to at once. For a blocked one the large picture of the obstacle is started
// first and then Group is asked to unblock; a missing picture only skips the show.
void UIMove::runActivity() {
    Camp* camp = findCamp(choice_);
    if (!camp) {
        return;
    }
    if (!camp->isBlocked()) {
        Group::getInstance().move(choice_);
        return;
    }
    const engine::Size size = getContentSize();
    if (engine::Sprite* obstacle = engine::Sprite::create(obstaclePicture(camp->getBlock()))) {
        obstacle->setScale(1.0f / heightPercentage());
        obstacle->setAnchorPoint({1.0f, 0.0f});
        obstacle->setPositionNormalized({1.0f, -1.0f});
        // The picture waits, rises from below at the right edge, darkens and sinks again, 2.5
        // seconds in all (0.5 + 0.5 + 1 + 0.5), and then removes itself from the scene.
        obstacle->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f),
             engine::Ease::backOut(engine::MoveTo::create(0.5f, {size.width, -0.1f * size.height})),
             engine::TintTo::create(1.0f, 50, 50, 50),
             engine::Ease::backIn(engine::MoveTo::create(0.5f, {size.width, -size.height})),
             engine::RemoveSelf::create()}));
        addChild(obstacle, 50, "obstacle");
    }
    Group::getInstance().unblock(choice_);
}

// --- after the hold ---

void UIMove::moveOutcome() {
    unblocking = false;
    engine::Node* map = getMap();
    auto* figure = dynamic_cast<engine::SkeletonNode*>(map->getChildByName("group"));
    const Camp* current = Group::getInstance().getCurrentCamp();
    engine::Node* destination = current ? map->getChildByName(current->getName()) : nullptr;
    if (!figure || !destination) {
        // Nothing to walk: straight to the camp, with the input the hold turned off back on.
        dispatcher().setEnabled(true);
        back();
        return;
    }
    auto walk = [figure] { figure->addAnimation(0, "walk", true); };
    auto still = [figure] { figure->clearTracks(); };
    std::vector<engine::FiniteTimeAction*> together;
    together.push_back(engine::Sequence::create(
        {engine::CallFunc::create(walk),
         engine::TargetedAction::create(figure,
                                        engine::MoveTo::create(2.0f, destination->getPosition())),
         engine::CallFunc::create(still)}));
    // The bar's update is optional twice over: the hook may be unset, and it may return no action.
    // Spawn ends with its longest member, so a bar slower than the two-second walk delays leaving.
    if (foodBarUpdate) {
        if (engine::FiniteTimeAction* bar = foodBarUpdate()) {
            together.push_back(bar);
        }
    }
    runAction(
        engine::Sequence::create({engine::CallFunc::create(walk), engine::Spawn::create(together),
                                  engine::CallFunc::create(still), engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create([] {
                                      AudioRepository::getInstance().stop();
                                      dispatcher().setEnabled(true);
                                  }),
                                  engine::CallFunc::create([this] { back(); })}));
}

// Answers Group's finished unblocking. The flag is set first because updateChangeTexts and
// updateFoodBarDone read it to tell this case from a move. choice_ is kept, so the description and
// the cost now read are those of the open camp.
void UIMove::unblockOutcome() {
    unblocking = true;
    Camp* camp = findCamp(choice_);
    if (camp) {
        if (auto* text =
                dynamic_cast<engine::Label*>(getHudChild("panel")->getChildByName("text"))) {
            text->setString(campDescription(*camp));
        }
    }
    hideCurrentOption();
    // The camp is open now: the bar previews what moving there costs, not the cleared block.
    if (foodBarUpdateRequirement) {
        foodBarUpdateRequirement(getFoodRequirement());
    }
    finishActivity();
    // The small obstacle on the map stays for three seconds (2 + 1), fades for one and removes
    // itself. Only the picture waits; the camp is already open.
    if (engine::Node* obstacle = getMap()->getChildByName(choice_ + "_block")) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.0f),
             engine::TargetedAction::create(
                 obstacle, engine::Sequence::create({engine::DelayTime::create(1.0f),
                                                     engine::FadeOut::create(1.0f),
                                                     engine::RemoveSelf::create()}))}));
    }
    updateOptions();
}

// Refreshes what the group has against what each blocked camp needs. Open camps have no
// requirement lines to refresh, so one just cleared is passed over.
void UIMove::updateOptions() {
    auto* blocks = dynamic_cast<UIBlock*>(getHudChild("blocks"));
    if (!blocks) {
        return;
    }
    const Group& group = Group::getInstance();
    for (const auto& camp : group.getCamps()) {
        const Block* block = camp->isBlocked() ? findBlock(camp->getBlock()) : nullptr;
        if (!block) {
            continue;
        }
        for (const auto& [tool, needed] : block->tools) {
            blocks->updateRequirement(camp->getBlock(), tool, needed,
                                      countOf(group.getTools(), tool));
        }
        for (const auto& [prey, needed] : block->preys) {
            blocks->updateRequirement(camp->getBlock(), prey, needed,
                                      countOf(group.getPreys(), prey));
        }
    }
}

// Picks the texts for what has just happened. Clearing reports a success and the tools and prey
// listed under the "_block" key; a move has no gain to report and shows only the camp's food. A
// key that is not found gives an empty text.
void UIMove::updateChangeTexts() {
    if (unblocking) {
        gainsText_ = Translation::create("unblockSuccess", "base");
        auto losses = lossesByChoice_.find(choice_ + "_block");
        lossesText_ = losses == lossesByChoice_.end() ? "" : losses->second;
        return;
    }
    gainsText_.clear();
    auto losses = lossesByChoice_.find(choice_);
    lossesText_ = losses == lossesByChoice_.end() ? "" : losses->second;
}

void UIMove::updateFoodBarDone() {
    // After a move the scene is on its way to the camp, whose own checks follow.
    if (unblocking) {
        UIBase::updateFoodBarDone();
    }
}

// --- helpers ---

Camp* UIMove::findCamp(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& camp : Group::getInstance().getCamps()) {
        if (camp->getName() == name) {
            return camp.get();
        }
    }
    return nullptr;
}

engine::Node* UIMove::getMap() const {
    return getGameLayer()->getChildByName("map");
}

}  // namespace Veyrun
