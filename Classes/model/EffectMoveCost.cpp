/*
 * Adds a value to the food cost of moving to the matching camps.
 */
#include "Classes/model/EffectMoveCost.h"

#include "Classes/model/Group.h"
#include "Classes/model/Saturating.h"

namespace Veyrun {

bool EffectMoveCost::canBeApplied() const {
    if (value_ >= 1) {
        return true;
    }
    for (const auto& camp : Group::getInstance().getCamps()) {
        // One matching camp below 1 refuses the whole change. Only the present cost counts: 3 with
        // a change of -5 passes and becomes -2.
        if (matches(camp->getName()) && camp->getFoodReq() < 1) {
            return false;
        }
    }
    return true;
}

void EffectMoveCost::apply() {
    for (auto& camp : Group::getInstance().getCamps()) {
        if (matches(camp->getName())) {
            camp->getFoodReq() = saturatingAdd(camp->getFoodReq(), value_);
        }
    }
}

}  // namespace Veyrun
