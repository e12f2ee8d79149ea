/*
 * Looks the option up among the group's developed innovations on each call.
 */
#include "Classes/model/RequirementInnovation.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool RequirementInnovation::isCompleted() const {
    return Group::getInstance().isInnovationDeveloped(getOption());
}

}  // namespace Veyrun
