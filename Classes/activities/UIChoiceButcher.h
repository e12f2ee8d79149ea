// The butchering panel: one page per kind of prey held. A touch on a board switches every page
// between butchering with tools (the animal's tools spent, its whole yield) and the emergency
// way (no tools, one of each resource and a third of the meat). Pages of preys used up leave.
#pragma once

#include "Classes/activities/UIChoice.h"

namespace Veyrun {

class UIChoiceButcher : public UIChoice {
public:
    static UIChoiceButcher* create();
    const char* getKind() const override { return "UIChoiceButcher"; }
    void updateItems() override;
    bool isUsingTools() const { return usingTools_; }
    // Called after the mode changed.
    void setToolsChanged(Callback callback) { toolsChanged_ = std::move(callback); }

protected:
    void initConcrete() override;
    engine::Node* addPanel(engine::Node* page) override;
    // Icons added right to left from the result origin to `node`.
    void addResult(engine::Node* node, const std::string& id, int amount);

private:
    // A page of a prey used up, sliding away before it is removed.
    static constexpr int kLeavingTag = 0x6c656176;

    bool usingTools_ = true;
    Callback toolsChanged_;
};

}  // namespace Veyrun
