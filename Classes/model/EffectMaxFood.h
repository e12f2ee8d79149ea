// Changes the group's food limit; food above the new limit comes down to it.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectMaxFood : public Effect {
public:
    explicit EffectMaxFood(int value) : Effect("maxFood"), value_(value) {}

    void apply() override;
    // A raise always applies; a cut only while the limit stays above kLeastLimit.
    bool canBeApplied() const override;

    static constexpr int kLeastLimit = 6;

private:
    int value_;
};

}  // namespace Veyrun
