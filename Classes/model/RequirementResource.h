// Holding an amount of a resource; the option "food" stands for the group's food.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementResource : public Requirement {
public:
    RequirementResource(const std::string& option, int value, bool exact)
        : Requirement("resource", option, value, exact) {}

    bool isCompleted() const override;
    void consume() override;
};

}  // namespace Veyrun
