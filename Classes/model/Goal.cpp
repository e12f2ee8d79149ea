/*
 * Collects a goal's requirements and tests them together.
 */
#include "Classes/model/Goal.h"

namespace Veyrun {

void Goal::addRequirement(std::unique_ptr<Requirement> requirement) {
    // Null is dropped, so isCompleted can call every stored requirement.
    if (requirement) {
        requirements_.push_back(std::move(requirement));
    }
}

bool Goal::isCompleted() const {
    for (const auto& requirement : requirements_) {
        if (!requirement->isCompleted()) {
            return false;
        }
    }
    return true;
}

}  // namespace Veyrun
