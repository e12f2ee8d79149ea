/*
 * Runs the camp scene: a landscape with tappable activity spots, and the stratigraphy column
 * beneath it that the player scrolls through. Each factory picks an opening, which loads the
 * column, sizes it and leads through the goal check to checkGoalDone, where an event may be
 * offered or the camp comes into focus and accepts touches. Timed steps move the shared
 * blurStrength up or down, and spots slide out or in with it. A tapped spot goes through launch to
 * nextScene; when the blur is complete, blurDone opens whatever nextSceneCreator holds, so that
 * must be set or cleared before leaving begins.
 */
#include "Classes/camp/UICamp.h"

#include <algorithm>  // Required for: std::max, std::min
#include "Classes/camp/StratigraphyColumn.h"

#include "Classes/camp/UIClouds.h"
#include "Classes/camp/UIFoodBar.h"
#include "Classes/camp/UIInfo.h"
#include "Classes/camp/UIStratigraphy.h"
#include "Classes/camp/UIWeather.h"
#include "Classes/model/Activity.h"
#include "Classes/model/Camp.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/ScreenFit.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "Classes/shell/UIBlurLayer.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeCapture.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};
constexpr engine::Color4B kDarkOutline{47, 25, 7, 255};
// Room beside a spot's name for its plate and a little of the landscape.
constexpr float kPlateRoom = 24;

// A layer placed by its bottom-left corner at (0, 0) of its parent, the scene's size.
engine::Layer* bottomLeftLayer(engine::Size size) {
    engine::Layer* layer = engine::Layer::create();
    // Lets the anchor count, so that position (0, 0) really is the layer's bottom-left corner.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0, 0});
    layer->setContentSize(size);
    layer->setPosition(0, 0);
    return layer;
}

// Falls back to a blank sprite when the frame cannot be found, so callers can scale, place and
// name the result without a null check.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// "move" is left out on purpose of this list's use: launch treats it separately, since it opens a
// registered destination and not an activity scene.
bool isActivityScene(const std::string& name) {
    return name == "hunt" || name == "gather" || name == "make" || name == "butcher" ||
           name == "innovate";
}

}  // namespace

// --- creation ---

UICamp* UICamp::create() {
    return engine::createObject<UICamp>();
}

UICamp* UICamp::createSceneStart() {
    UICamp* camp = create();
    camp->runFirstActionFromMenu(true);
    return camp;
}

UICamp* UICamp::createSceneContinue() {
    UICamp* camp = create();
    camp->runFirstActionFromMenu(false);
    return camp;
}

// Without a stored stratigraphy there is no finished stay to show, so the scene opens like a new
// game.
UICamp* UICamp::createSceneMigration() {
    UICamp* camp = create();
    if (UserData::getInstance().stratigraphyExists()) {
        camp->runFirstActionAfterMigration();
    } else {
        camp->runFirstActionFromMenu(true);
    }
    return camp;
}

UICamp* UICamp::createSceneFromActivity() {
    UICamp* camp = create();
    camp->runFirstAction();
    return camp;
}

// Called by UIBase::init after the game and HUD layers, the info panel and the callbacks exist, so
// getGameLayer and getInfo work here. The landscape layer has to be added first, because the blur
// layer and createLandscape find it by name.
void UICamp::initConcrete() {
    setName("camp");
    engine::Node* game = getGameLayer();
    const engine::Size size = getContentSize();
    game->addChild(bottomLeftLayer(size), 0, "landscape");
    // The blur layer may be missing; the code that changes it later checks for null and the camp
    // then works unblurred.
    if (UIBlurLayer* blurred = UIBlurLayer::create(landscape())) {
        blurred->setIgnoreAnchorPointForPosition(false);
        blurred->setAnchorPoint({0, 0});
        blurred->setPosition(0, 0);
        blurred->setBlurStrength(blurStrength);
        game->addChild(blurred, 0, "blurredLandscape");
    }
    createLandscape();
    createActivities();
    if (UIInfo* info = getInfo()) {
        info->setOnEventDone([this](Event* event) { eventDone(event); });
    }
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { touchMove(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { touchUp(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    createStratigraphy();
    // Sets the sharp starting state and also turns interaction on; the openings switch it as they
    // need afterwards.
    setFocused(true);
}

void UICamp::createLandscape() {
    engine::Node* land = landscape();
    auto* sky = engine::LayerColor::create({172, 227, 241, 255}, land->getContentSize().width,
                                           land->getContentSize().height);
    sky->setAnchorPoint({0, 0});
    sky->setPositionNormalized({0, 0});
    land->addChild(sky, 0, "sky");
    // Clouds are made for dry weather alone, which is why pauseClouds has to cope with finding
    // none.
    if (!checkRain() && !checkSnow()) {
        UIClouds* clouds = UIClouds::create(getContentSize());
        clouds->setAnchorPoint({0.5f, 1.0f});
        clouds->setPositionNormalized({0.5f, 1.0f});
        sky->addChild(clouds);
    }

    const Camp* camp = Group::getInstance().getCurrentCamp();
    const std::string background = camp ? camp->getBackground() : std::string();
    engine::Sprite* picture = engine::Sprite::create("gui/sprites/" + background + "_" +
                                                     World::getInstance().getSpecies() + ".png");
    // A missing picture becomes a blank sprite, so the placing below still has a node and the sky
    // layer shows through.
    if (!picture) {
        picture = engine::Sprite::create();
    }
    // Drawn for the design size, it covers the screen from its bottom edge, centred: a taller
    // phone sees the whole landscape larger rather than a band of bare sky above it.
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(0.5f * land->getContentSize().width, 0);
    picture->setScale(landscapeScale());
    land->addChild(picture, 1, "background");
    AudioRepository::getInstance().campAmbient(background);
}

// One factor for the picture, for landscapePoint and for the figures. Using another in any of them
// would make the spots drift off their places in the picture.
float UICamp::landscapeScale() const {
    return ScreenFit::cover({Launcher::kDesignWidth, Launcher::kDesignHeight}, getContentSize());
}

engine::Vec2 UICamp::landscapePoint(float x, float y) const {
    const float s = landscapeScale();
    return {0.5f * getContentSize().width + (x - 0.5f) * Launcher::kDesignWidth * s,
            y * Launcher::kDesignHeight * s};
}

// Without a current camp there is no rain; the same holds for snow below.
bool UICamp::checkRain() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    return camp && UIWeather::checkRain(this, *camp);
}

bool UICamp::checkSnow() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    return camp && UIWeather::checkSnow(this, *camp);
}

void UICamp::createActivities() {
    // Added even when there is no camp, because showActivities and hideActivities go through this
    // layer's children without a null check.
    getGameLayer()->addChild(bottomLeftLayer(getContentSize()), 0, "activities");
    if (const Camp* camp = Group::getInstance().getCurrentCamp()) {
        for (const Activity& activity : camp->getActivities()) {
            createActivity(activity);
        }
    }
}

float UICamp::spotScale(const Activity& activity, const std::string& species) {
    if (activity.scale != 0) {
        return activity.scale;
    }
    const bool antecessor = species == "antecessor";
    const float least = antecessor ? 0.1f : 0.05f;
    const float slope = antecessor ? -0.3f : -0.6f;
    return std::max(least, 1 + activity.y * slope);
}

// Builds three nodes per spot: figure, shadow and name. The figure's node name is the bare
// activity name, which the button later hands to launch and nextScene uses to find the picture, so
// it must not be changed.
void UICamp::createActivity(const Activity& activity) {
    const std::string& species = World::getInstance().getSpecies();
    engine::Node* layer = activities();
    engine::Sprite* sprite = frameSprite(activity.name + "_" + species + ".png");
    engine::Sprite* shadow = frameSprite(activity.name + "_" + species + "_shadow.png");
    engine::Label* label =
        TypeScale::createLabel(Translation::create(activity.name, "base"), TypeRole::Body);
    label->setTextColor(kCream);
    label->enableOutline(kDarkOutline, 3);
    // The landscape behind the name is any colour: a shaded plate keeps it readable.
    TypeScale::addPlate(label);
    // Hidden until the camp settles; from then on it stays while the camp waits for a choice.
    label->setOpacity(0);
    label->setVisible(false);

    // A spot stands on its point of the landscape picture and grows with it.
    const float scale = spotScale(activity, species) * landscapeScale();
    sprite->setScale(scale);
    shadow->setScale(scale);
    const float screenWidth = getContentSize().width;
    // Every spot starts one screen width off to its nearer side; showActivities brings it in.
    const float offset = activity.x < 0.5f ? -screenWidth : screenWidth;
    engine::Vec2 ground = landscapePoint(activity.x, activity.y);
    // Where the picture runs past the sides, a figure near an edge steps in until it is whole.
    const float reach = 0.5f * sprite->getContentSize().width * scale;
    // Clamped before the offset is added, so the limits apply to the final place. A figure 300
    // wide on a screen 1000 wide stays between 150 and 850. Should a figure be wider than the
    // screen, the left limit wins.
    ground.x = std::max(reach, std::min(ground.x, screenWidth - reach));
    const engine::Vec2 place{offset + ground.x, ground.y};
    sprite->setPosition(place);
    shadow->setPosition(place);
    // A name under a spot near an edge is nudged in: all of it, plate and all, stays on screen.
    const float half = 0.5f * label->getContentSize().width + kPlateRoom;
    const float nameX = std::max(half, std::min(ground.x, screenWidth - half));
    // The name uses its own clamped x, so near an edge it may stand off the figure's centre. Its
    // height is half the scaled figure below the spot's point.
    label->setPosition(offset + nameX, place.y - sprite->getContentSize().height * scale * 0.5f);

    // Above the figures, so no figure hides another's name.
    layer->addChild(label, 1, activity.name + "Label");
    layer->addChild(shadow, 0, activity.name + "Shadow");
    layer->addChild(sprite, 0, activity.name);
    // Collected so that showActivityLabels and focusDone can reach the names without searching the
    // layer, where they are mixed with figures and shadows.
    activityLabels.push_back(label);
    addSpotButton(sprite);
}

void UICamp::addSpotButton(engine::Sprite* sprite) {
    engine::Button* button = engine::Button::cover(sprite);
    AudioRepository::soundTaps(button);
    button->onPress = [this, sprite](const engine::Touch&) {
        // Refuses the press while the camp is blurring, sliding or leaving, so no spot can be
        // selected then.
        if (!canInteract()) {
            return false;
        }
        showActivityLabels();
        // Remembered from the press on, because nextScene reads it to choose the figure and the
        // side it enters from.
        selectedActivity = sprite;
        sprite->stopAllActions();
        return true;
    };
    button->setPressedLook([sprite](bool pressed) {
        if (pressed) {
            ShaderOutline::getInstance()->apply(sprite);
        } else {
            sprite->setProgramState(nullptr);
        }
    });
    // Outlined while the camp leaves for the spot's scene.
    button->setKeepsLookAfterClick(true);
    button->onClick = [this, sprite] {
        fingerLifted();
        // When launch finds no scene the camp stays, so the outline kept after the click has to be
        // taken off here and the selection dropped.
        if (!launch(sprite->getName())) {
            sprite->setProgramState(nullptr);
            selectedActivity = nullptr;
        }
    };
    button->onEnd = [this](const engine::Touch&, engine::Button::Ending ending) {
        // An ending inside the spot is left to onClick, which still needs selectedActivity;
        // clearing it here would make nextScene fall back to the "move" figure.
        if (ending != engine::Button::Ending::Inside) {
            fingerLifted();
            selectedActivity = nullptr;
        }
    };
}

void UICamp::createStratigraphy() {
    getGameLayer()->addChild(UIStratigraphy::create(getContentSize()), 0);
}

// The order is fixed: the first call resets stratigraphyHeight and sums the numbered layers, the
// second sets the surface on top of that sum.
void UICamp::loadStratigraphy() {
    StratigraphyColumn::loadStoryLayers(this, stratigraphyHeight);
    StratigraphyColumn::loadStorySurfaceLayer(this, stratigraphyHeight);
}

// Call it once stratigraphyHeight is final, as each opening does after loading or drawing the
// layers.
void UICamp::sizeStratigraphy() {
    stratigraphy()->setContentSize({getContentSize().width, stratigraphyHeight});
}

// --- openings ---

void UICamp::runFirstActionFromMenu(bool isNewGame) {
    UserData& data = UserData::getInstance();
    if (data.stratigraphyExists()) {
        loadStratigraphy();
    } else if (auto* column = dynamic_cast<UIStratigraphy*>(stratigraphy())) {
        // The three ancient layers and the surface, each stored as it is drawn.
        stratigraphyHeight = column->openFromMenu();
    }
    sizeStratigraphy();
    setFocused(true);
    // Has to follow setFocused(true), which turns interaction on; otherwise the player could
    // scroll or tap during the opening.
    setInteraction(false);
    engine::Node* game = getGameLayer();
    // The game layer hangs by its top-left corner, so it rests at y = its height, and a larger y
    // shows what lies below. With a height of 2000 and a column of 900 it starts at 2900, showing
    // the deepest layers, and the move by -900 brings it back to 2000.
    game->setPosition(0, game->getContentSize().height + stratigraphyHeight);
    game->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::Ease::sineInOut(engine::MoveBy::create(5.0f, {0, -stratigraphyHeight})),
         engine::CallFunc::create([this] { blur(); }), engine::DelayTime::create(0.5f),
         engine::CallFunc::create([this, isNewGame] {
             showCampName();
             infoShowCurrentGoal(isNewGame);
         })}));
}

void UICamp::runFirstActionAfterMigration() {
    // The migration scene stored the stay's layer and began the new stay's record; the layer
    // comes back one screen width to the right, to bounce in.
    engine::Node* newLayer = nullptr;
    // `newLayer` stays null if the column is not found or hands none back, and the bounce step is
    // then left out below.
    if (auto* column = dynamic_cast<UIStratigraphy*>(stratigraphy())) {
        stratigraphyHeight = column->openAfterMigration(newLayer);
    }
    sizeStratigraphy();
    setFocused(true);
    setInteraction(false);
    engine::Node* game = getGameLayer();
    game->setPosition(0, game->getContentSize().height + stratigraphyHeight);
    const float sceneHeight = getContentSize().height;
    // The first move stops at twice the scene's height, where the column's top fills the screen.
    // For a scene 2000 high and a column of 3000 the layer goes from 5000 to 4000, and the last
    // step of -2000 brings it to rest at 2000. With a column shorter than the screen the first
    // move runs the other way.
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(1.0f),
                                                 engine::Ease::sineInOut(engine::MoveBy::create(
                                                     5.0f, {0, sceneHeight - stratigraphyHeight}))};
    if (newLayer) {
        // The sequence runs on the game layer, so the bounce needs its own target. It moves the
        // new layer left by the one screen width it was set aside.
        steps.push_back(engine::TargetedAction::create(
            newLayer,
            engine::Ease::bounceOut(engine::MoveBy::create(1.0f, {-getContentSize().width, 0}))));
    }
    steps.push_back(engine::MoveBy::create(1.0f, {0, -sceneHeight}));
    steps.push_back(engine::CallFunc::create([this] { blur(); }));
    steps.push_back(engine::DelayTime::create(0.5f));
    // Goes straight to the goal check, whereas the opening from the menu shows the current goal
    // first.
    steps.push_back(engine::CallFunc::create([this] {
        showCampName();
        infoCheckGoal();
    }));
    game->runAction(engine::Sequence::create(steps));
}

void UICamp::runFirstAction() {
    loadStratigraphy();
    sizeStratigraphy();
    // The landscape starts blurred, as the activity left it.
    setFocused(false);
    // Turned on again because setFocused(false) has just switched it off.
    setInteraction(true);
    showCampName();
    // Half a second later the base class calls updateFoodBarDone, which either migrates or checks
    // the goals; the check leads to checkGoalDone and so to the landscape coming into focus.
    UIBase::runFirstAction();
}

void UICamp::showCampName() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        return;
    }
    engine::Label* name =
        TypeScale::createEmphasised(Translation::create(camp->getName(), "stories"),
                                    TypeRole::Title, 100.0f / TypeScale::size(TypeRole::Title));
    name->setAnchorPoint({0.5f, 0});
    name->setPositionNormalized({0.5f, 0.01f});
    name->setTextColor(kCream);
    name->enableOutline(kDarkOutline, 5);
    name->setAlignment(engine::TextHAlignment::CENTER);
    name->setOpacity(0);
    // Added to the scene and not to the game layer, so the name keeps its place on the screen when
    // the landscape scrolls.
    addChild(name, 10, "campName");
    // The name is gone after 0.7 + 0.5 + 1.0 + 0.5 = 2.7 seconds and removes itself from the
    // scene.
    name->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.7f), engine::FadeIn::create(0.5f),
                                  engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f),
                                  engine::RemoveSelf::create()}));
}

// --- the spots ---

void UICamp::showActivities() {
    // The moves are relative, so a second slide without a hide between would carry the spots a
    // whole screen width too far.
    if (!activitiesHidden) {
        return;
    }
    activitiesHidden = false;
    const float width = getContentSize().width;
    for (engine::Node* child : activities()->getChildren()) {
        // A child left of the middle comes in to the right, any other to the left. On a width of
        // 1000, -800 becomes 200 and 1800 becomes 800.
        const float dx = child->getPositionX() < width / 2 ? width : -width;
        child->runAction(engine::Sequence::create(
            {engine::DelayTime::create(engine::Random::uniformReal(0, 0.1f)),
             engine::Ease::backOut(engine::MoveBy::create(0.5f, {dx, 0}))}));
    }
}

void UICamp::hideActivities() {
    if (activitiesHidden) {
        return;
    }
    activitiesHidden = true;
    const float width = getContentSize().width;
    for (engine::Node* child : activities()->getChildren()) {
        // Mirrors showActivities: a child at 200 leaves to -800 and one at 800 to 1800, so that
        // the next show brings each back to exactly where it stood.
        const float dx = child->getPositionX() < width / 2 ? -width : width;
        child->runAction(engine::Sequence::create(
            {engine::DelayTime::create(engine::Random::uniformReal(0, 0.1f)),
             engine::Ease::backIn(engine::MoveBy::create(0.5f, {dx, 0}))}));
    }
}

// --- focus and blur ---

void UICamp::setFocused(bool focused) {
    // Switches between sharp and blurred at once, without the timed steps. It also sets
    // interaction to match, so a caller wanting something else has to call setInteraction
    // afterwards.
    UIBlurLayer* blurred = blurredLandscape();
    if (focused) {
        blurStrength = 0;
        landscape()->setVisible(true);
        landscape()->setScale(1);
        if (blurred) {
            blurred->setVisible(false);
        }
        setInteraction(true);
        return;
    }
    setInteraction(false);
    blurStrength = 1;
    if (blurred) {
        blurred->setBlurStrength(1);
        blurred->apply();
    }
}

// Starts the timed blur from the current strength; stepBlur continues every 0.05 seconds until it
// is complete.
void UICamp::blur() {
    setInteraction(false);
    schedule([this](float dt) { stepBlur(dt); }, 0.05f, "stepBlur");
}

void UICamp::stepBlur(float) {
    blurStrength += kBlurStep;
    // The last step goes to blurDone without drawing again. Were the step 0.25, a blur from 0
    // would draw 0.25, 0.5 and 0.75, and the fourth tick would finish it.
    if (blurStrength >= 1) {
        unschedule("stepBlur");
        blurDone();
        return;
    }
    if (UIBlurLayer* blurred = blurredLandscape()) {
        blurred->setBlurStrength(blurStrength);
        blurred->apply();
    }
}

void UICamp::blurDone() {
    showWeather(false);
    // With a creator set, the blur was the way out to an activity. Without one, the camp stays
    // behind the info panel or waits for another change of scene, so it just stops reacting and
    // its clouds stand still.
    if (nextSceneCreator) {
        engine::Node* blurred = getGameLayer()->getChildByName("blurredLandscape");
        // The picture of the blurred landscape becomes the next scene's background, so it has to
        // be taken before this scene is replaced.
        engine::Image picture = engine::captureNode(blurred ? blurred : landscape(), 1.0f);
        if (!leaveOnce()) {
            return;
        }
        if (engine::Scene* next = nextSceneCreator(picture)) {
            engine::Director::getInstance().replaceScene(next);
        } else {
            engine::log("UICamp::blurDone - error, the activity scene could not be created");
        }
        return;
    }
    setInteraction(false);
    pauseClouds(true);
}

void UICamp::focus() {
    schedule([this](float dt) { stepFocus(dt); }, 0.05f, "stepFocus");
}

void UICamp::stepFocus(float) {
    // Draws first and lowers afterwards, so the first tick repeats the current strength. Were the
    // step 0.25, a focus from 1 would draw 1, 0.75, 0.5 and 0.25, and the fifth tick would finish.
    if (blurStrength > 0) {
        if (UIBlurLayer* blurred = blurredLandscape()) {
            blurred->setBlurStrength(blurStrength);
            blurred->apply();
        }
        blurStrength -= kBlurStep;
        return;
    }
    unschedule("stepFocus");
    // Finishing shows the plain landscape and hides the blur layer, the same end state as
    // setFocused(true).
    landscape()->setVisible(true);
    landscape()->setScale(1);
    if (UIBlurLayer* blurred = blurredLandscape()) {
        blurred->setVisible(false);
    }
    focusDone();
}

void UICamp::focusDone() {
    pauseClouds(false);
    showWeather(true);
    for (engine::Label* label : activityLabels) {
        // The names were created invisible as well as transparent, so they must be shown before a
        // fade can be seen.
        label->runAction(
            engine::Sequence::create({engine::Show::create(), engine::FadeIn::create(0.3f)}));
    }
    setInteraction(true);
}

// Both steps change blurStrength, in opposite directions. Left running together they would work
// against each other, so infoIsVisible stops them before it turns the direction round.
void UICamp::stopSteps() {
    unschedule("stepBlur");
    unschedule("stepFocus");
}

// Brings the spots in and the landscape into focus; touches are accepted again when focusDone is
// reached, not at once.
void UICamp::populateUI() {
    showActivities();
    schedule([this](float dt) { stepFocus(dt); }, 0.05f, "stepFocus");
}

// Interaction goes off immediately, while the spots are still sliding and the blur is still
// growing.
void UICamp::depopulateUI() {
    hideActivities();
    setInteraction(false);
    schedule([this](float dt) { stepBlur(dt); }, 0.05f, "stepBlur");
}

void UICamp::infoIsVisible(bool open) {
    if (open) {
        // A strength other than 0 means a change may be under way. If the panel opens at 0.5
        // during focusing, the focus steps stop and the blur goes on from 0.5 instead of jumping.
        if (blurStrength != 0) {
            stopSteps();
        }
        depopulateUI();
        return;
    }
    if (blurStrength != 1) {
        stopSteps();
    }
    populateUI();
}

void UICamp::pauseClouds(bool paused) {
    engine::Node* sky = landscape()->getChildByName("sky");
    engine::Node* clouds = sky ? sky->getChildByName("clouds") : nullptr;
    if (!clouds) {
        return;
    }
    // Applied to the container and to each of its children, since the children are paused and
    // resumed one by one.
    auto apply = [paused](engine::Node* node) { paused ? node->pause() : node->resume(); };
    apply(clouds);
    for (engine::Node* child : clouds->getChildren()) {
        apply(child);
    }
}

void UICamp::showWeather(bool visible) {
    if (engine::Node* weather = getGameLayer()->getChildByName("weather")) {
        weather->setVisible(visible);
    }
}

// --- the turn ---

void UICamp::eventDone(Event*) {
    // The event's effects reach the inventory and the food blocks first. The action from
    // foodBarUpdate then runs, and the bar's completion callback, bound in UIBase::init, leads
    // through updateFoodBarDone to the next goal check.
    infoUpdateInventory();
    if (UIFoodBar* foodBar = getFoodBar()) {
        foodBar->updateBlocks();
    }
    runAction(foodBarUpdate());
}

void UICamp::checkGoalDone() {
    checking = false;
    TurnRule rule = turnRule();
    // One roll per camp scene; none before the group has acted (it has, at a game's start).
    if (!eventRolled) {
        const TurnStep roll = rule.rollEvent();
        // Takes the rule's answer instead of simply true: when the rule made no roll, a later
        // check in this scene may try again.
        eventRolled = roll.eventRolled;
        if (!roll.eventsOffered.empty()) {
            getInfo()->eventChoice();
            // The turn is not ended yet. After the choice, eventDone leads back here through the
            // food bar and the goal check.
            return;
        }
    }
    rule.endTurn();
    // Touches come back at the end of these steps, in focusDone.
    schedule([this](float dt) { stepFocus(dt); }, 0.05f, "stepFocus");
    showActivities();
}

// --- touches ---

void UICamp::showActivityLabels() {
    for (engine::Label* label : activityLabels) {
        // Drops a fade still running from focusDone or an earlier touch, so that two fades do not
        // act on one name together.
        label->stopAllActions();
        label->setVisible(true);
        label->runAction(engine::FadeIn::create(0.15f));
    }
}

void UICamp::fingerLifted() {
    // Forgets the last drag so the next one can set any speed. The scroll already running is not
    // stopped and glides on to its end.
    lastScrollDelta = 0;
    scrolling = false;
    // The names stay: the camp still waits for a choice.
    showActivityLabels();
}

bool UICamp::touchDown(const engine::Touch& /*touch*/) {
    // A touch no spot took: the landscape, to scroll through the layers.
    if (!canInteract()) {
        return false;
    }
    AudioRepository::getInstance().tap();
    showActivityLabels();
    selectedActivity = nullptr;
    // Catches a running scroll: the column stops under the finger where it is.
    getGameLayer()->stopAllActions();
    return true;
}

void UICamp::touchMove(const engine::Touch& touch) {
    engine::Node* game = getGameLayer();
    const float dy = touch.getDelta().y;
    // Filters out tiny movements and also keeps the divisions by dy below away from zero.
    if (std::abs(dy) < 1) {
        return;
    }
    const float y = game->getPositionY();
    const float height = game->getContentSize().height;
    // The scroll runs between y = height, the landscape at rest, and this depth, where the
    // column's bottom edge meets the screen's.
    const float depth = height + stratigraphyHeight;
    if (dy < 0) {
        // Towards the surface; only a faster move the same way re-aims a running scroll.
        if (scrolling && !(dy < lastScrollDelta)) {
            return;
        }
        lastScrollDelta = dy;
        game->stopAllActions();
        // The time is the distance left, as a share of the height, times 100 over the speed. With
        // a height of 1000, y = 1500 and dy = -25 this is 0.5 * 4 = 2 seconds. The lower bound of
        // zero covers a layer already past its end.
        const float duration = std::max(0.0f, (y - height) / height * (-100.0f) / dy);
        game->runAction(engine::MoveTo::create(duration, {0, height}));
    } else {
        // Down into the layers.
        if (scrolling && !(dy > lastScrollDelta)) {
            return;
        }
        lastScrollDelta = dy;
        game->stopAllActions();
        // The same, measured against the full depth: from y = 1000 to a depth of 2000 with dy = 25
        // takes 0.5 * 4 = 2 seconds.
        const float duration = std::max(0.0f, (depth - y) / depth * 100.0f / dy);
        game->runAction(engine::MoveTo::create(duration, {0, depth}));
    }
    scrolling = true;
}

void UICamp::touchUp(const engine::Touch& /*touch*/) {
    fingerLifted();
}

// Returns true once leaving has begun. On false nothing has changed, and the spot's button
// restores its look.
bool UICamp::launch(const std::string& name) {
    // Decide first: the listeners go only when the camp really leaves, or it would never
    // answer a touch again.
    const bool toMove = name == "move" && SceneRegistry::has(SceneRegistry::Destination::Move);
    const bool toActivity = isActivityScene(name) && SceneRegistry::hasActivity(name);
    if (!toMove && !toActivity) {
        engine::log("UICamp::touchUp - error, no scene for activity %s", name.c_str());
        return false;
    }
    engine::Director::getInstance().getTouchDispatcher().removeAllListeners();
    if (toMove) {
        move();
        return true;
    }
    // Must come before nextScene, whose blur ends in blurDone and opens what is remembered here.
    rememberActivity(name);
    nextScene();
    return true;
}

// --- leaving ---

void UICamp::nextScene() {
    hideActivities();
    showWeather(false);
    // With no spot selected, as when a scene is started by a direct call, the "move" figure is
    // shown and enters from the left.
    const std::string name = selectedActivity ? selectedActivity->getName() : std::string("move");
    engine::Sprite* figure = frameSprite(name + "_" + World::getInstance().getSpecies() + ".png");
    figure->setScale(2);
    figure->setAnchorPoint({0.5f, 0.5f});
    addChild(figure, 50, "figure");
    const engine::Size size = getContentSize();
    const bool fromLeft = !selectedActivity || selectedActivity->getPositionX() < size.width / 2;
    // Half of the way across. On a width of 1000 the figure goes from -1000 to 500, pauses in the
    // middle, and leaves at 2000; from the right it goes 2000, 500, -1000.
    const float step = fromLeft ? 1.5f * size.width : -1.5f * size.width;
    figure->setPosition(fromLeft ? -size.width : 2 * size.width, size.height / 2);
    figure->runAction(engine::Sequence::create(
        {engine::Ease::rateOut(engine::MoveBy::create(0.2f, {step, 0}), 2),
         engine::DelayTime::create(0.2f),
         engine::Ease::rateIn(engine::MoveBy::create(0.2f, {step, 0}), 2)}));
    // The blur starts while the figure stands in the middle, between 0.2 and 0.4 seconds, and
    // ticks every 0.1 seconds, half as fast as the other blurs.
    scheduleOnce(
        [this](float) {
            setInteraction(false);
            schedule([this](float dt) { stepBlur(dt); }, 0.1f, "stepBlur");
        },
        0.3f, "blur");
}

// The way in for the direct calls below, which do not pass through launch and so need the check
// for a registered scene here.
void UICamp::launchScene(const std::string& name) {
    if (!SceneRegistry::hasActivity(name)) {
        engine::log("UICamp::%s - error, no scene for activity %s", name.c_str(), name.c_str());
        return;
    }
    engine::Director::getInstance().getTouchDispatcher().removeAllListeners();
    rememberActivity(name);
    nextScene();
}

void UICamp::rememberActivity(const std::string& name) {
    // The name is captured by copy, because the function runs after the blur, long after the
    // caller's string may have gone.
    nextSceneCreator = [name](const engine::Image& background) {
        return SceneRegistry::openActivity(name, background);
    };
}

void UICamp::hunt() {
    launchScene("hunt");
}

void UICamp::gather() {
    launchScene("gather");
}

void UICamp::make() {
    launchScene("make");
}

void UICamp::butcher() {
    launchScene("butcher");
}

void UICamp::innovate() {
    launchScene("innovate");
}

void UICamp::move() {
    // Cleared so that the end of the blur does not open an activity; the move map is opened by the
    // timer below instead.
    nextSceneCreator = nullptr;
    nextScene();
    scheduleOnce(
        [this](float) {
            // Another flow may have left during this second of waiting; the scene is then not
            // replaced a second time.
            if (!leaveOnce()) {
                return;
            }
            if (engine::Scene* next = SceneRegistry::open(SceneRegistry::Destination::Move)) {
                // Fades through the same colour that createLandscape gives the sky.
                engine::Director::getInstance().replaceScene(
                    engine::TransitionFade::create(0.5f, next, {172, 227, 241}));
            }
        },
        1.0f, "move");
}

// --- nodes ---

engine::Node* UICamp::landscape() const {
    return getGameLayer()->getChildByName("landscape");
}

UIBlurLayer* UICamp::blurredLandscape() const {
    // Null both when the blur layer was not created and when the node is of another type.
    return dynamic_cast<UIBlurLayer*>(getGameLayer()->getChildByName("blurredLandscape"));
}

engine::Node* UICamp::activities() const {
    return getGameLayer()->getChildByName("activities");
}

engine::Node* UICamp::stratigraphy() const {
    return getGameLayer()->getChildByName("stratigraphy");
}

}  // namespace Veyrun
