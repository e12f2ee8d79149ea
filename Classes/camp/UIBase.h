// The scene every playing screen stands on (the camp and each activity): a "game" layer for the
// scene's own content and a "hud" layer with the food bar and the info panel, the callbacks that
// tie the three together, and the flow after every change of food: check the goals, or migrate
// when the food has run out.
//
// Ownership: the scene owns its node tree (the HUD nodes included); the callbacks it binds on
// the HUD capture the scene without retaining it, and die with the HUD nodes in its tree.
//
//   class UICamp : public UIBase { ... void initConcrete() override; };
//   bool UICamp::init() { return UIBase::init(); }     // builds "game", "hud", then initConcrete
//
//   +--------------------------+ V.height   "game" and "hud": anchor top-left at (0, V.height),
//   | [foodBar]                |            the anchor counting for the position
//   | [infoClipper ......]     |
//   |                          |
//   +--------------------------+ 0
#pragma once

#include <functional>  // Required for: the HUD callbacks

#include "Classes/model/TurnRule.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/render/Layer.h"
#include "engine/render/LayerColor.h"

namespace Veyrun {

class UIFoodBar;
class UIInfo;

class UIBase : public engine::Scene {
public:
    bool init() override;
    const char* getKind() const override { return "UIBase"; }

    virtual void checkGoalDone();
    virtual void updateFoodBarDone();
    virtual void finishGame();
    virtual void messageDone();
    virtual void runFirstAction();
    virtual void infoIsVisible(bool visible);
    virtual void depopulateUI() {}
    virtual void populateUI() {}
    // Each concrete scene builds its own content here.
    virtual void initConcrete() {}

    void setInteraction(bool enabled) { interaction = enabled; }
    bool canInteract() const { return interaction; }
    bool performingChecks() const { return checking; }

    // The darkening before a migration: takes the food bar above a colour layer and returns
    // (without running) the 1.5 s fade-in of that layer.
    engine::FiniteTimeAction* slowFadeOut();

    // The rule of what happens between two actions, on the game's world, group and records.
    static TurnRule turnRule();
    // A panel's scale on this screen when it shares the height with a picture (the statistics
    // card, the move map's panels): 1 / height percentage on screens wider than 9:16, but never
    // above 1, since a taller screen is no wider and a bigger panel would run past its edges.
    static float panelScale();
    // The HUD's scale (the food bar, the info panel, their texts): 1 on every screen. A tablet's
    // width is there to use, and the HUD's texts keep the type scale's sizes, so a HUD shrunk
    // with the height would have them outgrow its cards.
    static float hudScale();

    engine::Layer* getGameLayer() const;
    engine::Layer* getHudLayer() const;
    UIFoodBar* getFoodBar() const;
    UIInfo* getInfo() const;

    // True the first time only: a scene asks the director for one change of scene at most, so
    // two flows ending together (a migration and a menu button) cannot both leave.
    bool leaveOnce();
    bool hasLeft() const { return left_; }

protected:
    bool interaction = true;
    std::function<engine::FiniteTimeAction*()> foodBarUpdate;
    std::function<void(int)> foodBarUpdateRequirement;
    std::function<void()> foodBarResetRequirements;
    std::function<void()> infoUpdateInventory;
    std::function<void()> infoCheckGoal;
    std::function<void(bool)> infoShowCurrentGoal;
    bool checking = false;

private:
    bool left_ = false;
};

}  // namespace Veyrun
