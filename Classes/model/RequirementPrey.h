// Holding an amount of a prey (a hunted animal not yet butchered).
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementPrey : public Requirement {
public:
    RequirementPrey(const std::string& option, int value, bool exact)
        : Requirement("prey", option, value, exact) {}

    bool isCompleted() const override;
    void consume() override;
};

}  // namespace Veyrun
