// Tool making: one page per tool of the story; a full hold runs Group::make on the tool in view.
// Four short shakes per hold with the knapping sounds.
#pragma once

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class UIMake : public UIPageActivity {
public:
    static UIMake* create();
    static UIMake* createScene() { return create(); }
    const char* getKind() const override { return "UIMake"; }

    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override;
    void runActivity() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    void activityFeel(const int& percentage) override;
    UIChoice* createChoice() override;

    static std::string lossesText(const std::string& tool);
    static std::string gainsText(const std::string& tool);
};

}  // namespace Veyrun
