// Raises a yield of an activity ("butcher", "gather") by `value`.
#pragma once

#include <string>  // Required for: std::string

#include "Classes/model/Improvement.h"
#include "Classes/model/ImprovementTarget.h"

namespace Veyrun {

class ImprovementOutcome : public Improvement {
public:
    ImprovementOutcome(const std::string& activity, const std::string& option,
                       const std::string& category, const std::string& item, int value);

    void apply() override;

private:
    void applyButcher();
    void applyGather();

    ImprovementTarget target_;
};

}  // namespace Veyrun
