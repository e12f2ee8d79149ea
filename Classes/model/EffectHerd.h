// Changes every herd matching `name` ("all" for every herd) in every camp, within the herd limits.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectHerd : public Effect {
public:
    EffectHerd(const std::string& name, int value) : Effect("herd"), name_(name), value_(value) {}

    void apply() override;
    bool canBeApplied() const override;
    const std::string& getName() const { return name_; }
    int getValue() const { return value_; }

private:
    bool matches(const std::string& animal) const { return name_ == "all" || name_ == animal; }

    std::string name_;
    int value_;
};

}  // namespace Veyrun
