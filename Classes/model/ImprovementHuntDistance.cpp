/*
 * Multiplies the group's current hunting distance rather than a base value, so successive factors
 * compound.
 */
#include "Classes/model/ImprovementHuntDistance.h"

#include "Classes/model/Group.h"

namespace Veyrun {

void ImprovementHuntDistance::apply() {
    Group& group = Group::getInstance();
    group.setDistHunting(group.getDistHunting() * value_);
}

}  // namespace Veyrun
