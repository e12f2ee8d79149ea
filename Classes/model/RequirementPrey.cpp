/*
 * Compares the group's prey count with the required amount, and consumes by passing that amount
 * negated.
 */
#include "Classes/model/RequirementPrey.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementPrey::isCompleted() const {
    return holdsEnough(Group::getInstance().getInventoryItem("prey", getOption()));
}

void RequirementPrey::consume() {
    Group::getInstance().updatePrey(getOption(), -getValue());
}

}  // namespace Veyrun
