// The gathering panel: one page per gathering area of the current camp, with the food and tools
// it costs and what it yields; areas the tribe cannot gather in now are grey.
#pragma once

#include "Classes/activities/UIChoice.h"

namespace Veyrun {

class UIChoiceGather : public UIChoice {
public:
    static UIChoiceGather* create();
    const char* getKind() const override { return "UIChoiceGather"; }
    void updateItems() override;

protected:
    void initConcrete() override;
};

}  // namespace Veyrun
