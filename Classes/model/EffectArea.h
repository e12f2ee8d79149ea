// Changes how much of a resource a gathering area yields, without bounds.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectArea : public Effect {
public:
    EffectArea(const std::string& area, const std::string& resource, int value)
        : Effect("area"), area_(area), resource_(resource), value_(value) {}

    void apply() override;
    bool canBeApplied() const override;

private:
    std::string area_;
    std::string resource_;
    int value_;
};

}  // namespace Veyrun
