// The panel under the food bar of every playing scene: it slides down to show the current goal,
// the one or two random events to choose between, and the inventory with a count per item, with
// two buttons beside it (encyclopedia, main menu). It also runs the goal chain after each food
// check: asks the rules whether the goal is reached, presents the next one (in the panel or
// through the mentor's message scene) and ends the story after the last one.
//
// Ownership: a plain node owned by the scene's "infoClipper"; the callbacks are bound by the
// scene that holds it and capture that scene without retaining it.
//
//   auto* info = UIInfo::create();
//   info->adjustPosition(foodBar);       // hidden and shown heights from the bar's box
//   clipper->addChild(info);
//   info->forceHide();
//
//   hiddenY  ---- panel top edge while hidden (only the "inventory" tab shows below the bar)
//   shownY   ---- panel top edge while shown
#pragma once

#include <functional>  // Required for: the callbacks
#include <string>      // Required for: names and ids

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

class Event;
class UIFoodBar;

class UIInfo : public engine::Node {
public:
    static constexpr float kLetterDelay = 0.02f;
    static constexpr float kLetterFade = 0.2f;
    static constexpr float kRecheckDelay = 0.7f;

    static UIInfo* create();
    bool init() override;
    const char* getKind() const override { return "UIInfo"; }
    void onEnter() override;

    void adjustPosition(UIFoodBar* foodBar);
    void forceHide();
    void showPanel();
    void hidePanel();
    void showButtons();
    void hideButtons();
    void updateInventory();
    void updateGoal();
    void checkGoal();
    void lastGoalAchieved();
    void showCurrentGoal(bool isNewGame);
    void eventChoice();
    void chooseEvent(int index);
    void veyrupedia();
    void mainMenu();

    void setInteraction(bool enabled) { interaction = enabled; }
    bool canInteract() const { return interaction; }
    bool isHidden() const { return hidden; }
    bool isChoosingEvent() const { return choosingEvent; }
    bool isMessageReturn() const { return messageReturn; }
    float getHiddenY() const { return hiddenY; }
    float getShownY() const { return shownY; }

    void setOnGoalCheckDone(std::function<void()> callback) {
        onGoalCheckDone = std::move(callback);
    }
    void setOnVisibilityChanged(std::function<void(bool)> callback) {
        onVisibilityChanged = std::move(callback);
    }
    void setOnEventDone(std::function<void(Event*)> callback) { onEventDone = std::move(callback); }
    void setOnFinishGame(std::function<void()> callback) { onFinishGame = std::move(callback); }

    // An event card with the event's title, text and effect one under the other, the card
    // grown down to hold them (the words keep their size).
    void fillMessagePanel(engine::Node* panel, const Event& event);

private:
    // The share of an event card's width and height its words keep from its dashed border.
    static constexpr float kCardInset = 0.09f;
    // The inventory's icons under the event cards hide while the cards show: a count half
    // under a card would misread. kWholeInventory shows them all again.
    static constexpr float kWholeInventory = 1e9f;
    void showInventoryBelow(float top);
    bool hidden = false;
    bool choosingEvent = false;
    bool messageReturn = false;
    // The message that the story can no longer end is shown; its return ends the goal check.
    bool deadEndReturn = false;
    bool interaction = true;
    float hiddenY = 0;
    float shownY = 0;
    std::function<void()> onGoalCheckDone;
    std::function<void(bool)> onVisibilityChanged;
    std::function<void(Event*)> onEventDone;
    std::function<void()> onFinishGame;

    // A touch none of the panel's buttons took.
    bool touchDown(const engine::Touch& touch);
    void createInventory();
    void createButtons();
    // The button's name in words, beside it.
    void nameButton(engine::Sprite* panel, const std::string& key);
    // The main-menu or encyclopedia panel: `action` 0.3 s after a press, under `timer`.
    void addPanelButton(engine::Sprite* picture, const std::string& timer,
                        std::function<void()> action);
    void slideButtonsTo(float x);
    void presentGoal();
    void pushGoalMessage(const std::string& goalId);
    // When a pending goal can no longer be met and the player was not told yet this game: a
    // message saying the story cannot end any more, pushed over the camp; true when pushed.
    bool tellDeadEnd();
    bool sceneIsChecking() const;
};

}  // namespace Veyrun
