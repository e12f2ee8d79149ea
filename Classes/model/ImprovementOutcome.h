// Raises a yield of an activity ("butcher", "gather") by `value`.
#pragma once

#include <string>  // Required for: std::string

#include "Classes/model/Improvement.h"

namespace Veyrun {

class ImprovementOutcome : public Improvement {
public:
    ImprovementOutcome(const std::string& activity, const std::string& option,
                       const std::string& category, const std::string& item, int value);

    void apply() override;

private:
    void applyButcher();
    void applyGather();
    bool matches(const std::string& id) const { return option_ == "all" || option_ == id; }

    std::string activity_;
    std::string option_;
    std::string category_;
    std::string item_;
    int value_;
};

}  // namespace Veyrun
