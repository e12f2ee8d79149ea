// An activity whose options are pages of a choice panel: the panel follows the page in view as
// the current choice, the cost icons of that page fly into "run" while it is held, and the yield
// icons fly into the info panel when the activity is done.
//
// Ownership: the flying copies are nodes of the scene's tree, kept here only for the current
// choice; a page change, the end of an activity and leaving the scene remove them.
//
//   class UIGather : public UIPageActivity {
//       UIChoice* createChoice() override { return UIChoiceGather::create(); }
//       void createOptions() override;        // the change texts per area
//       void updateOptions() override;        // the panel's marks after an activity
//       void initActivityConcrete() override; // name, character, tribe callback
//   };
#pragma once

#include <vector>  // Required for: the flying copies

#include "Classes/activities/UIActivity.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

class UIChoice;

class UIPageActivity : public UIActivity {
public:
    const char* getKind() const override { return "UIPageActivity"; }

    virtual void createOptions() = 0;
    virtual void updateOptions() = 0;
    virtual void initActivityConcrete() = 0;
    virtual void checkChoice();
    virtual engine::Node* getChoiceRequirementsNode();
    virtual engine::Node* getChoiceOutputNode();
    virtual UIChoice* createChoice();

    void finishActivityConcrete() override;
    void hideInterface() override;
    void consumeRequirements(float progress) override;
    void initConsumeRequirements() override;
    void initRestoreRequirements() override;
    void generateOutput() override;
    void resetConsumedReqs() override;
    void initActivity() override;
    bool hasOptions() const override;

    UIChoice* getChoicePanel() const;
    size_t getFlyingCostCount() const { return flyingCosts_.size(); }

protected:
    // The current page, or nullptr.
    engine::Node* getChoicePage() const;

private:
    engine::Sprite* findFlyingCost(const std::string& name) const;

    float consumedProgress_ = 0;
    std::vector<engine::RefPtr<engine::Sprite>> flyingCosts_;
};

}  // namespace Veyrun
