// Closes the route to a camp with a block.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectBlock : public Effect {
public:
    EffectBlock(const std::string& camp, const std::string& block)
        : Effect("block"), camp_(camp), block_(block) {}

    void apply() override;
    bool canBeApplied() const override;

private:
    std::string camp_;
    std::string block_;
};

}  // namespace Veyrun
