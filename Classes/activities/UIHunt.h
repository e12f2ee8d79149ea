// Hunt planning: one page per herd of the current camp; a touch on the board changes the party
// (2, 3 or 4 hunters), a full hold equips it (Group::prepareHunt) and pushes the hunting ground
// over this scene. When the ground pops, the scene enters the stage again and shows the outcome:
// the food bar, the inventory, the change texts, and the pages of herds that are gone leave.
//
// The tribe calls nothing back for a hunt: the outcome is recorded by the hunting ground, and
// this scene finishes the activity itself when it returns to the stage.
#pragma once

#include <string>  // Required for: ids and texts

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class UIChoiceHunt;

class UIHunt : public UIPageActivity {
public:
    static UIHunt* create();
    static UIHunt* createScene() { return create(); }
    const char* getKind() const override { return "UIHunt"; }

    void onEnter() override;
    void runFirstAction() override;
    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    void runActivity() override;
    void updateChangeTexts() override;
    engine::Node* getChoiceRequirementsNode() override;
    engine::Node* getChoiceOutputNode() override;
    UIChoice* createChoice() override;
    // The hunt ends on the hunting ground, long after the hold.
    bool finishesAtOnce() const override { return false; }

    void updateNumHunters();
    int getNumHunters() const;
    bool isReturningFromHunt() const { return returningFromHunt_; }

    // The losses of a party of `hunters` after `animal`: the food and tools it carried out.
    static std::string lossesText(const std::string& animal, int hunters);
    // The key of those losses in the losses map.
    static std::string lossesKey(const std::string& animal, int hunters);

private:
    UIChoiceHunt* getHuntPanel() const;

    bool returningFromHunt_ = false;
};

}  // namespace Veyrun
