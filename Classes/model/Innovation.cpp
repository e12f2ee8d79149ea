/*
 * Gathers an innovation's parts and tells whether the group meets its conditions, asking the group
 * or each requirement afresh on every call.
 */
#include "Classes/model/Innovation.h"

#include "Classes/model/Group.h"

namespace Veyrun {

void Innovation::addImprovement(std::unique_ptr<Improvement> improvement) {
    // Null is dropped, so the stored list holds no empty pointers.
    if (improvement) {
        improvements_.push_back(std::move(improvement));
    }
}

void Innovation::addRequirement(std::unique_ptr<Requirement> requirement) {
    // checkRequirements dereferences each entry without testing it, so null must stay out.
    if (requirement) {
        requirements_.push_back(std::move(requirement));
    }
}

bool Innovation::checkPrerequisites() const {
    const Group& group = Group::getInstance();
    for (const auto& id : prerequisites_) {
        if (!group.isInnovationDeveloped(id)) {
            return false;
        }
    }
    return true;
}

bool Innovation::checkRequirements() const {
    for (const auto& requirement : requirements_) {
        if (!requirement->isCompleted()) {
            return false;
        }
    }
    return true;
}

}  // namespace Veyrun
