/*
 * Reads food and other resources through one inventory lookup, but consumes food through its own
 * call.
 */
#include "Classes/model/RequirementResource.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementResource::isCompleted() const {
    return holdsEnough(Group::getInstance().getInventoryItem("resource", getOption()));
}

void RequirementResource::consume() {
    Group& group = Group::getInstance();
    // Food has a separate update in the group.
    if (getOption() == "food") {
        group.updateFood(-getValue());
    } else {
        group.updateResource(getOption(), -getValue());
    }
}

}  // namespace Veyrun
