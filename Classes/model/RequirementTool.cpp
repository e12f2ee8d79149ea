/*
 * Compares the group's tool count with the required amount, and consumes by passing that amount
 * negated.
 */
#include "Classes/model/RequirementTool.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementTool::isCompleted() const {
    return holdsEnough(Group::getInstance().getInventoryItem("tool", getOption()));
}

void RequirementTool::consume() {
    Group::getInstance().updateTool(getOption(), -getValue());
}

}  // namespace Veyrun
