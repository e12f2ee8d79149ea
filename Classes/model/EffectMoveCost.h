// Changes the food that moving to a camp costs ("all" for every camp), without bounds.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectMoveCost : public Effect {
public:
    EffectMoveCost(const std::string& camp, int value)
        : Effect("moveCost"), camp_(camp), value_(value) {}

    void apply() override;
    bool canBeApplied() const override;

private:
    bool matches(const std::string& camp) const { return camp_ == "all" || camp_ == camp; }

    std::string camp_;
    int value_;
};

}  // namespace Veyrun
