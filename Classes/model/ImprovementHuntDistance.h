// Scales the group's hunting distance by a factor.
#pragma once

#include "Classes/model/Improvement.h"

namespace Veyrun {

class ImprovementHuntDistance : public Improvement {
public:
    explicit ImprovementHuntDistance(float value) : value_(value) {}

    void apply() override;

private:
    float value_;
};

}  // namespace Veyrun
