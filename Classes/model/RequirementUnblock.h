// The route to the first camp named by the option being open.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementUnblock : public Requirement {
public:
    explicit RequirementUnblock(const std::string& option)
        : Requirement("unblock", option, 0, false) {}

    bool isCompleted() const override;
    // Nothing to take: the condition is not a quantity.
    void consume() override {}
};

}  // namespace Veyrun
