// Butchering: one page per kind of prey held; a touch on the board switches between butchering
// with tools and the emergency way. A full hold runs Group::butcher on the prey in view.
#pragma once

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class UIChoiceButcher;

class UIButcher : public UIPageActivity {
public:
    static UIButcher* create();
    static UIButcher* createScene() { return create(); }
    const char* getKind() const override { return "UIButcher"; }

    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override;
    void runActivity() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    void activityFeel(const int& percentage) override;
    engine::Node* getChoiceRequirementsNode() override;
    engine::Node* getChoiceOutputNode() override;
    UIChoice* createChoice() override;
    void updateUseTools();
    bool isUsingTools() const;

    static std::string lossesText(const std::string& animal);
    static std::string gainsText(const std::string& animal);

private:
    UIChoiceButcher* getButcherPanel() const;
};

}  // namespace Veyrun
