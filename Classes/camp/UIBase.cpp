#include "Classes/camp/UIBase.h"

#include <algorithm>  // Required for: std::max

#include "Classes/camp/UIFoodBar.h"
#include "Classes/camp/UIInfo.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/ClippingRectangleNode.h"

namespace Veyrun {

namespace {

// The same grey as the layer of slowFadeOut, so the transition to the migration goes on from an
// already dark screen.
constexpr engine::Color3B kPlayFade{40, 40, 40};

// A layer covering the screen, placed by its top-left corner at the screen's top-left corner.
engine::Layer* topLeftLayer(engine::Size visible) {
    engine::Layer* layer = engine::Layer::create();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0, 1});
    layer->setContentSize(visible);
    layer->setPosition(0, visible.height);
    return layer;
}

}  // namespace

bool UIBase::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setContentSize(visible);
    addChild(topLeftLayer(visible), 0, "game");
    engine::Layer* hud = topLeftLayer(visible);
    addChild(hud, 0, "hud");

    UIFoodBar* foodBar = UIFoodBar::create();
    hud->addChild(foodBar, 101);
    UIInfo* info = UIInfo::create();
    info->adjustPosition(foodBar);
    // The panel slides out from under the bar and never shows above it.
    const engine::Rect bar = foodBar->getBoundingBox();
    // With a bar whose lower edge is at 1000 and which is 100 high, the panel is cut off at 1070,
    // behind the bar, which is drawn above it (101 over 100).
    auto* clipper = engine::ClippingRectangleNode::create(
        {0, 0, visible.width, bar.getMinY() + 0.7f * bar.size.height});
    hud->addChild(clipper, 100, "infoClipper");
    clipper->addChild(info);
    info->forceHide();

    info->setOnGoalCheckDone([this] { checkGoalDone(); });
    info->setOnFinishGame([this] { finishGame(); });
    info->setOnVisibilityChanged([this](bool open) { infoIsVisible(open); });
    foodBar->setOnUpdateDone([this] { updateFoodBarDone(); });
    foodBarUpdate = [foodBar] { return foodBar->update(); };
    foodBarUpdateRequirement = [foodBar](int value) { foodBar->updateRequirement(value); };
    foodBarResetRequirements = [foodBar] { foodBar->resetRequirements(); };
    infoUpdateInventory = [info] { info->updateInventory(); };
    infoCheckGoal = [info] { info->checkGoal(); };
    infoShowCurrentGoal = [info](bool isNewGame) { info->showCurrentGoal(isNewGame); };

    // Set before initConcrete and cleared by checkGoalDone, so performingChecks is true from the
    // start until the first goal check ends. The HUD callbacks are bound by now, so initConcrete
    // may use them.
    checking = true;
    initConcrete();
    return true;
}

// Starts the turn flow half a second after opening, as if the food bar had just finished an
// update.
void UIBase::runFirstAction() {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create([this] { updateFoodBarDone(); })}));
}

float UIBase::panelScale() {
    return 1.0f / std::max(UserData::getInstance().getHeightPercentage(), 1.0f);
}

float UIBase::hudScale() {
    // The HUD keeps its 9:16 size on every screen: a taller one is no wider, and a tablet has the
    // width for it, while its texts keep the type scale's sizes and would outgrow a panel shrunk
    // with the height.
    return 1.0f;
}

TurnRule UIBase::turnRule() {
    return TurnRule(World::getInstance(), Group::getInstance(),
                    UserData::getInstance().getStatistics());
}

void UIBase::updateFoodBarDone() {
    TurnRule rule = turnRule();
    if (!rule.mustMigrate()) {
        infoCheckGoal();
        return;
    }
    if (hasLeft()) {
        return;
    }
    stopAllActions();
    depopulateUI();
    // The new stay's record is begun once the layer of the stay just left is drawn.
    rule.migrate();
    runAction(engine::Sequence::create(
        {slowFadeOut(), engine::CallFunc::create([this] {
             if (!leaveOnce()) {
                 return;
             }
             if (engine::Scene* next = SceneRegistry::open(SceneRegistry::Destination::Migration)) {
                 engine::Director::getInstance().replaceScene(
                     engine::TransitionFade::create(1.0f, next, kPlayFade));
             }
         })}));
}

engine::FiniteTimeAction* UIBase::slowFadeOut() {
    engine::Layer* hud = getHudLayer();
    UIFoodBar* foodBar = getFoodBar();
    auto* dark = engine::LayerColor::create({40, 40, 40, 255}, getContentSize().width,
                                            getContentSize().height);
    dark->setIgnoreAnchorPointForPosition(false);
    dark->setAnchorPoint({0.5f, 0.5f});
    dark->setPositionNormalized({0.5f, 0.5f});
    // Starts transparent, so that the fade-in has something to raise.
    dark->setOpacity(0);
    if (foodBar && hud) {
        // Kept alive by this pointer while it changes parent.
        engine::RefPtr<UIFoodBar> keep(foodBar);
        hud->removeChild(foodBar, false);
        // The bar keeps the place it had on the screen: the dark layer covers the screen exactly.
        dark->addChild(foodBar);
    }
    addChild(dark, 1000, "darkening");
    // The caller runs the action on the scene; the targeted action makes the dark layer fade
    // instead.
    return engine::Sequence::create(
        {engine::TargetedAction::create(dark, engine::FadeIn::create(1.5f))});
}

void UIBase::checkGoalDone() {
    checking = false;
    populateUI();
}

void UIBase::finishGame() {
    depopulateUI();
    if (!leaveOnce()) {
        return;
    }
    if (engine::Scene* next = SceneRegistry::open(SceneRegistry::Destination::GameOver)) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(0.5f, next, kPlayFade));
    }
}

void UIBase::messageDone() {
    infoCheckGoal();
}

void UIBase::infoIsVisible(bool visible) {
    if (visible) {
        depopulateUI();
    } else {
        populateUI();
    }
}

bool UIBase::leaveOnce() {
    if (left_) {
        return false;
    }
    left_ = true;
    return true;
}

// The unchecked cast relies on init having added a plain layer under this name, so no other direct
// child may use it.
engine::Layer* UIBase::getGameLayer() const {
    return static_cast<engine::Layer*>(getChildByName("game"));
}

engine::Layer* UIBase::getHudLayer() const {
    return static_cast<engine::Layer*>(getChildByName("hud"));
}

// Searches the whole tree, because slowFadeOut moves the bar from the HUD to the dark layer.
UIFoodBar* UIBase::getFoodBar() const {
    return dynamic_cast<UIFoodBar*>(findDescendantByName("foodBar"));
}

UIInfo* UIBase::getInfo() const {
    engine::Node* clipper = getHudLayer() ? getHudLayer()->getChildByName("infoClipper") : nullptr;
    return clipper ? dynamic_cast<UIInfo*>(clipper->getChildByName("info")) : nullptr;
}

}  // namespace Veyrun
