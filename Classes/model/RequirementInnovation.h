// Having developed the innovation named by the option.
#pragma once

#include "Classes/model/Requirement.h"

namespace Veyrun {

class RequirementInnovation : public Requirement {
public:
    explicit RequirementInnovation(const std::string& option)
        : Requirement("innovation", option, 0, false) {}

    bool isCompleted() const override;
    // Nothing to take: the condition is not a quantity.
    void consume() override {}
};

}  // namespace Veyrun
