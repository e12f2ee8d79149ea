// Living at the camp named by the option.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementMove : public Requirement {
public:
    explicit RequirementMove(const std::string& option) : Requirement("move", option, 0, false) {}

    bool isCompleted() const override;
    // Nothing to take: the condition is not a quantity.
    void consume() override {}
};

}  // namespace Veyrun
