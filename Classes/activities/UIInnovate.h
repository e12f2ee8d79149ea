// Innovation: one page per innovation the tribe may develop now, its requirements as costs and
// its description as the result; a full hold runs Group::innovate on the innovation in view.
#pragma once

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class Innovation;

class UIInnovate : public UIPageActivity {
public:
    static UIInnovate* create();
    static UIInnovate* createScene() { return create(); }
    const char* getKind() const override { return "UIInnovate"; }

    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override;
    void runActivity() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    // Results are texts: nothing flies into the info panel.
    engine::Node* getChoiceOutputNode() override { return nullptr; }
    UIChoice* createChoice() override;

    // "-3 Wood" lines, one per counted requirement, from the requirements' values of now.
    static std::string lossesText(const Innovation& innovation);
};

}  // namespace Veyrun
