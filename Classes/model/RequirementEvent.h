// The event named by the option having happened.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementEvent : public Requirement {
public:
    explicit RequirementEvent(const std::string& option) : Requirement("event", option, 0, false) {}

    bool isCompleted() const override;
    // Nothing to take: the condition is not a quantity.
    void consume() override {}
};

}  // namespace Veyrun
