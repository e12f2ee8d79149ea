// Moves a herd from one camp to another; with no destination camp the animals are lost.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectHerdMove : public Effect {
public:
    EffectHerdMove(const std::string& herd, const std::string& from, const std::string& to)
        : Effect("herdMove"), herd_(herd), from_(from), to_(to) {}

    void apply() override;
    bool canBeApplied() const override;

private:
    std::string herd_;
    std::string from_;
    std::string to_;
};

}  // namespace Veyrun
