#include "Classes/model/EffectMaxFood.h"

#include "Classes/model/Group.h"
#include "Classes/model/Saturating.h"

namespace Veyrun {

bool EffectMaxFood::canBeApplied() const {
    if (value_ > 0) {
        return true;
    }
    // The limit after the cut must stay above the least limit; checking the limit minus a
    // negative value would let a cut of 5 apply to a limit of 2 and leave it at -3.
    return saturatingAdd(Group::getInstance().getMaxFood(), value_) > kLeastLimit;
}

void EffectMaxFood::apply() {
    Group& group = Group::getInstance();
    group.setMaxFood(saturatingAdd(group.getMaxFood(), value_));
    // Bringing food down to the limit goes through the food rule, so food never turns negative.
    if (group.getFood() > group.getMaxFood()) {
        group.updateFood(0);
    }
}

}  // namespace Veyrun
