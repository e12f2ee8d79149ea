/*
 * Finds the camp by name and needs it unblocked; an unknown camp fails the condition.
 */
#include "Classes/model/RequirementUnblock.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementUnblock::isCompleted() const {
    const Camp* camp = Group::getInstance().findCamp(getOption());
    return camp != nullptr && !camp->isBlocked();
}

}  // namespace Veyrun
