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

    // The change texts of butchering `animal`, with tools or with bare hands (no tool spent,
    // less gained).
    static std::string lossesText(const std::string& animal, bool withTools = true);
    static std::string gainsText(const std::string& animal, bool withTools = true);

protected:
    // What the last butchering did, in the way it was done.
    void updateChangeTexts() override;

private:
    bool butcheredWithTools_ = true;
    UIChoiceButcher* getButcherPanel() const;
};

}  // namespace Veyrun
