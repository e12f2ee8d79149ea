// Divides the group's hunter effect by (value + 1): each hunter needs less of the hunting ground.
#pragma once

#include "Classes/model/Improvement.h"

namespace Veyrun {

class ImprovementHuntEfficiency : public Improvement {
public:
    explicit ImprovementHuntEfficiency(float value) : value_(value) {}

    void apply() override;

private:
    float value_;
};

}  // namespace Veyrun
