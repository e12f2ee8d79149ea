/*
 * Asks the world on each call, using the option as event id.
 */
#include "Classes/model/RequirementEvent.h"

#include "Classes/model/World.h"

namespace Veyrun {

bool RequirementEvent::isCompleted() const {
    return World::getInstance().eventHappened(getOption());
}

}  // namespace Veyrun
