// Gathering: one page per gathering area of the current camp; a full hold runs Group::gather on
// the area in view. The scene shakes twice per hold with the gatherers' sounds.
#pragma once

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class UIGather : public UIPageActivity {
public:
    static UIGather* create();
    static UIGather* createScene() { return create(); }
    const char* getKind() const override { return "UIGather"; }

    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override;
    void runActivity() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    void activityFeel(const int& percentage) override;
    UIChoice* createChoice() override;

    // The texts shown after gathering in an area: losses (food, tools) and gains.
    static std::string lossesText(const std::string& area);
    static std::string gainsText(const std::string& area);
};

}  // namespace Veyrun
