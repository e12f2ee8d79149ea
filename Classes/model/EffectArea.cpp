#include "Classes/model/EffectArea.h"

#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"

namespace Veyrun {

bool EffectArea::canBeApplied() const {
    if (value_ > 0) {
        return true;
    }
    // Any area yielding the resource will do: the area's own name is not looked at here.
    for (const auto& entry : World::getInstance().getAreas()) {
        if (entry.second.resources.count(resource_) > 0) {
            return true;
        }
    }
    return false;
}

void EffectArea::apply() {
    auto& areas = World::getInstance().getAreas();
    auto area = areas.find(area_);
    if (area == areas.end()) {
        return;
    }
    auto amount = area->second.resources.find(resource_);
    if (amount != area->second.resources.end()) {
        amount->second = saturatingAdd(amount->second, value_);
    }
}

}  // namespace Veyrun
