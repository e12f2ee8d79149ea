// Makes the matching animals ("all" or one id) easier to bring down: resistance lowered by a
// percentage.
#pragma once

#include <string>  // Required for: std::string

#include "Classes/model/Improvement.h"

namespace Veyrun {

class ImprovementHuntResistance : public Improvement {
public:
    ImprovementHuntResistance(const std::string& herd, float value) : herd_(herd), value_(value) {}

    void apply() override;

private:
    std::string herd_;
    float value_;
};

}  // namespace Veyrun
