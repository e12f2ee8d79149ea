// Lowers a cost of an activity ("hunt", "make", "butcher", "move", "innovate") by `value`.
#pragma once

#include <string>  // Required for: std::string

#include "Classes/model/Improvement.h"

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
    bool matches(const std::string& id) const { return option_ == "all" || option_ == id; }

    std::string activity_;
    std::string option_;
    std::string category_;
    std::string item_;
    int value_;
};

}  // namespace Veyrun
