/*
 * Divides the hunter effect in double precision: a value of 1 halves it, 0 leaves it unchanged.
 */
#include "Classes/model/ImprovementHuntEfficiency.h"

#include "Classes/model/Group.h"

namespace Veyrun {

void ImprovementHuntEfficiency::apply() {
    Group& group = Group::getInstance();
    double effect =
        static_cast<double>(group.getEffectHunter()) / (static_cast<double>(value_) + 1.0);
    group.setEffectHunter(static_cast<float>(effect));
}

}  // namespace Veyrun
