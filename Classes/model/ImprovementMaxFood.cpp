/*
 * Passes the signed value on to the group, which holds the limit.
 */
#include "Classes/model/ImprovementMaxFood.h"

#include "Classes/model/Group.h"

namespace Veyrun {

void ImprovementMaxFood::apply() {
    Group::getInstance().updateMaxFood(value_);
}

}  // namespace Veyrun
