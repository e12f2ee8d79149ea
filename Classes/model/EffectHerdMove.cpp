/*
 * Empties a herd at its source camp, then adds the number taken to the destination.
 */
#include "Classes/model/EffectHerdMove.h"

#include "Classes/model/Group.h"

namespace Veyrun {

bool EffectHerdMove::canBeApplied() const {
    const Camp* from = Group::getInstance().findCamp(from_);
    return from != nullptr && from->getNumAnimals(herd_) > 0;
}

void EffectHerdMove::apply() {
    Group& group = Group::getInstance();
    int moved = 0;
    for (auto& camp : group.getCamps()) {
        if (camp->getName() == from_) {
            // A camp without the herd has none to give (getNumAnimals answers -1 there).
            int size = camp->getNumAnimals(herd_);
            moved = size > 0 ? size : 0;
            camp->removeHerd(herd_);
        }
    }
    Camp* to = group.findCamp(to_);
    if (to != nullptr) {
        // Runs after the removal. An existing herd is capped, so 15 plus 8 gives 20; a missing one
        // takes all 8, and 0 creates nothing.
        to->updateHerd(herd_, moved);
    }
}

}  // namespace Veyrun
