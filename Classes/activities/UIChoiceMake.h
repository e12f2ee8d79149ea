// The tool making panel: one page per tool of the story, with the resources (and food) one
// costs; tools the tribe cannot make now are grey.
#pragma once

#include "Classes/activities/UIChoice.h"

namespace Veyrun {

class UIChoiceMake : public UIChoice {
public:
    static UIChoiceMake* create();
    const char* getKind() const override { return "UIChoiceMake"; }
    void updateItems() override;

protected:
    void initConcrete() override;
};

}  // namespace Veyrun
