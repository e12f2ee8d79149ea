/*
 * Compares the current camp's name with the option; having no current camp fails the condition.
 */
#include "Classes/model/RequirementMove.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementMove::isCompleted() const {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    return camp != nullptr && camp->getName() == getOption();
}

}  // namespace Veyrun
