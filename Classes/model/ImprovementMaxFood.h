// Raises (or lowers) the group's food limit.
#pragma once

#include "Classes/model/Improvement.h"

namespace Veyrun {

class ImprovementMaxFood : public Improvement {
public:
    explicit ImprovementMaxFood(int value) : value_(value) {}

    void apply() override;

private:
    int value_;
};

}  // namespace Veyrun
