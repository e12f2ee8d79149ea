#include "Classes/model/ImprovementOutcome.h"

#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"

namespace Veyrun {

ImprovementOutcome::ImprovementOutcome(const std::string& activity, const std::string& option,
                                       const std::string& category, const std::string& item,
                                       int value)
    : activity_(activity), option_(option), category_(category), item_(item), value_(value) {}

void ImprovementOutcome::apply() {
    if (activity_ == "butcher") {
        applyButcher();
    } else if (activity_ == "gather") {
        applyGather();
    }
}

void ImprovementOutcome::applyButcher() {
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (!matches(id)) {
            continue;
        }
        if (category_ == "food") {
            int& food = animal.resources["food"];
            food = saturatingAdd(food, value_);
        } else if (category_ == "resource") {
            int& amount = animal.resources[item_];
            amount = saturatingAdd(amount, value_);
        }
    }
}

void ImprovementOutcome::applyGather() {
    for (auto& [id, area] : World::getInstance().getAreas()) {
        if (!matches(id)) {
            continue;
        }
        if (category_ == "food") {
            // An outcome raises what gathering yields: the food found there, never the food it
            // costs (that would make the improvement a penalty).
            auto food = area.resources.find("food");
            if (food != area.resources.end() && food->second >= 1) {
                food->second = saturatingAdd(food->second, value_);
            }
        } else if (category_ == "resource") {
            // An area that yields none of the item gets an entry at 0 and keeps yielding none.
            int& amount = area.resources[item_];
            if (amount >= 1) {
                amount = saturatingAdd(amount, value_);
            }
        }
    }
}

}  // namespace Veyrun
