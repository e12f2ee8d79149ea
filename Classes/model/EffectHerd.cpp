/*
 * Decides whether a herd change would do anything, and applies it across all the group's camps.
 * Both methods select herds through matches, and updateHerd keeps the sizes in range.
 */
#include "Classes/model/EffectHerd.h"

#include <vector>  // Required for: the herds to change, taken before changing them

#include "Classes/model/Group.h"

namespace Veyrun {

bool EffectHerd::canBeApplied() const {
    if (value_ > 0) {
        return true;
    }
    for (const auto& camp : Group::getInstance().getCamps()) {
        for (const auto& [animal, size] : camp->getHerds()) {
            if (matches(animal) && size > 0) {
                return true;
            }
        }
    }
    return false;
}

void EffectHerd::apply() {
    for (auto& camp : Group::getInstance().getCamps()) {
        std::vector<std::string> animals;
        for (const auto& herd : camp->getHerds()) {
            if (matches(herd.first)) {
                animals.push_back(herd.first);
            }
        }
        // These names come from existing entries, so updateHerd only clamps: 18 changed by 5 gives
        // 20.
        for (const auto& animal : animals) {
            camp->updateHerd(animal, value_);
        }
    }
}

}  // namespace Veyrun
