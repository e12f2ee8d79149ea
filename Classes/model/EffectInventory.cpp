/*
 * Changes the group's resources, tools or preys by one amount. The check looks for a count above
 * zero that a cut could lower, while the change itself picks the map by category, collects the
 * matching ids and sends each through the group's own update method.
 */
#include "Classes/model/EffectInventory.h"

#include <vector>  // Required for: the ids to change, taken before changing them

#include "Classes/model/Group.h"

namespace Veyrun {

namespace {

bool someAboveZero(const Counts& counts) {
    for (const auto& entry : counts) {
        if (entry.second > 0) {
            return true;
        }
    }
    return false;
}

bool entryAboveZero(const Counts& counts, const std::string& id) {
    auto found = counts.find(id);
    return found != counts.end() && found->second > 0;
}

}  // namespace

// A gain passes at once; a cut or a change of 0 needs something held. With "all", one count above
// zero is enough.
bool EffectInventory::canBeApplied() const {
    if (value_ > 0) {
        return true;
    }
    const Group& group = Group::getInstance();
    if (itemType_ == "resource") {
        if (name_ == "food") {
            // Food passes without a look at the amount held, so a cut of food is accepted even at
            // 0.
            return true;
        }
        return name_ == "all" ? someAboveZero(group.getResources())
                              : entryAboveZero(group.getResources(), name_);
    }
    if (itemType_ == "tool" || itemType_ == "prey") {
        const Counts& counts = itemType_ == "tool" ? group.getTools() : group.getPreys();
        return name_ == "all" ? someAboveZero(counts) : entryAboveZero(counts, name_);
    }
    return false;
}

void EffectInventory::apply() {
    Group& group = Group::getInstance();
    const Counts* counts = nullptr;
    if (itemType_ == "resource") {
        counts = &group.getResources();
    } else if (itemType_ == "tool") {
        counts = &group.getTools();
    } else if (itemType_ == "prey") {
        counts = &group.getPreys();
    } else {
        return;
    }
    // Only entries that exist change: an effect never creates one.
    std::vector<std::string> ids;
    for (const auto& entry : *counts) {
        if (name_ == "all" || name_ == entry.first) {
            ids.push_back(entry.first);
        }
    }
    for (const auto& id : ids) {
        if (itemType_ == "resource") {
            group.updateResource(id, value_);
        } else if (itemType_ == "tool") {
            group.updateTool(id, value_);
        } else {
            group.updatePrey(id, value_);
        }
    }
    // Food has its own update method, called once after the loop, so it changes even when no
    // resource entry matched.
    if (itemType_ == "resource" && (name_ == "food" || name_ == "all")) {
        group.updateFood(value_);
    }
}

}  // namespace Veyrun
