// The row of food slots at the top-left of every playing scene: one slot per unit of the
// group's food limit, filled up to its food, at most 20 slots. It animates every change of food
// and limit and can preview what an action would cost or bring by blinking the slots concerned.
//
// Ownership: a plain node owned by the scene's "hud" layer; its sprites are its children. The
// update-done callback is bound by the scene and must not outlive it (it lives in the scene's
// tree, so it does not).
//
//   auto* bar = UIFoodBar::create();
//   bar->setOnUpdateDone([this] { updateFoodBarDone(); });
//   runAction(bar->update());            // the bar only returns its animation; the scene runs it
//   bar->updateRequirement(3);           // slots to be spent blink "remove"
//
//   +--------------------------------------------+  anchor top-left at (0.02 W, 0.98 H)
//   |  (icon) [01][01][01][  ][  ] ...  20 slots |  slot i at x = 0.215 width + i × slot width
//   +--------------------------------------------+ 9/12   "foodCount", beside the bar
#pragma once

#include <functional>  // Required for: the done callback
#include <string>      // Required for: slot sprite names

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

class UIFoodBar : public engine::Node {
public:
    static constexpr int kSlots = 20;
    static constexpr float kSlotDelay = 0.25f;

    static UIFoodBar* create();
    bool init() override;
    const char* getKind() const override { return "UIFoodBar"; }

    // The action that brings the bar to the group's food; it runs nothing itself.
    engine::FiniteTimeAction* update();
    // Animates a change of the group's food limit now.
    void updateBlocks();
    void resetRequirements();
    // Positive: a cost (slots blink "remove"); negative: a gain (slots blink "add"); 0: none.
    void updateRequirement(int value);

    void setOnUpdateDone(std::function<void()> callback) { onUpdateDone = std::move(callback); }
    int getShownFood() const { return shownFood; }
    int getShownMaxFood() const { return shownMaxFood; }
    int getRequirement() const { return requirement; }
    // "9/12": the food shown and the limit, beside the pips (the node "foodCount").
    static std::string countText(int food, int maxFood);
    // The sprite "prefix" + slot ("01_", "02_", "full_", "add_", "remove_"); nullptr beyond 19.
    engine::Sprite* slot(const std::string& prefix, int index) const;

private:
    int shownFood = 0;
    int shownMaxFood = 0;
    int requirement = 0;
    std::function<void()> onUpdateDone;

    void reportDone();
    void showCount();
};

}  // namespace Veyrun
