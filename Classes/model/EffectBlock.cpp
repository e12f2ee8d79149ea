#include "Classes/model/EffectBlock.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool EffectBlock::canBeApplied() const {
    const Group& group = Group::getInstance();
    for (const auto& camp : group.getCamps()) {
        if (camp->getName() == camp_ && camp->isBlocked()) {
            return false;
        }
    }
    // The route to where the group lives cannot close under it.
    const Camp* current = group.getCurrentCamp();
    return current == nullptr || current->getName() != camp_;
}

void EffectBlock::apply() {
    Camp* camp = Group::getInstance().findCamp(camp_);
    if (camp != nullptr) {
        camp->block(block_);
    }
}

}  // namespace Veyrun
