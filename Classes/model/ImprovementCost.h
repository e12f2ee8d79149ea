// Lowers a cost of an activity ("hunt", "make", "butcher", "move", "innovate") by `value`.
#pragma once

#include <string>  // Required for: std::string

#include "Classes/model/Improvement.h"
#include "Classes/model/ImprovementTarget.h"

namespace Veyrun {

class ImprovementCost : public Improvement {
public:
    ImprovementCost(const std::string& activity, const std::string& option,
                    const std::string& category, const std::string& item, int value);

    void apply() override;

private:
    void applyHunt();
    void applyMake();
    void applyButcher();
    void applyMove();
    void applyInnovate();

    ImprovementTarget target_;
};

}  // namespace Veyrun
