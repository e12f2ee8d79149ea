#include "Classes/model/ImprovementOutcome.h"

#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"

namespace Veyrun {

ImprovementOutcome::ImprovementOutcome(const std::string& activity, const std::string& option,
                                       const std::string& category, const std::string& item,
                                       int value)
    : target_(activity, option, category, item, value) {}

void ImprovementOutcome::apply() {
    if (target_.activity == ImprovementTarget::Activity::Butcher) {
        applyButcher();
    } else if (target_.activity == ImprovementTarget::Activity::Gather) {
        applyGather();
    }
}

void ImprovementOutcome::applyButcher() {
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (!target_.matches(id)) {
            continue;
        }
        if (target_.category == ItemCategory::Food) {
            int& food = animal.resources["food"];
            food = saturatingAdd(food, target_.value);
        } else if (target_.category == ItemCategory::Resource) {
            int& amount = animal.resources[target_.item];
            amount = saturatingAdd(amount, target_.value);
        }
    }
}

void ImprovementOutcome::applyGather() {
    for (auto& [id, area] : World::getInstance().getAreas()) {
        if (!target_.matches(id)) {
            continue;
        }
        if (target_.category == ItemCategory::Food) {
            // An outcome raises what gathering yields: the food found there, never the food it
            // costs (that would make the improvement a penalty).
            auto food = area.resources.find("food");
            if (food != area.resources.end() && food->second >= 1) {
                food->second = saturatingAdd(food->second, target_.value);
            }
        } else if (target_.category == ItemCategory::Resource) {
            // An area that yields none of the item gets an entry at 0 and keeps yielding none.
            int& amount = area.resources[target_.item];
            if (amount >= 1) {
                amount = saturatingAdd(amount, target_.value);
            }
        }
    }
}

}  // namespace Veyrun
