// Holding an amount of a tool.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementTool : public Requirement {
public:
    RequirementTool(const std::string& option, int value, bool exact)
        : Requirement("tool", option, value, exact) {}

    bool isCompleted() const override;
    void consume() override;
};

}  // namespace Veyrun
