/*
 * Applies one signed change to the group's resources, tools or preys, and to its food, which is
 * changed apart from those counts. heldCounts() picks the map that both public methods read:
 * canBeApplied() looks there for a matching count above zero when the change is not a rise, and
 * apply() collects the matching ids from it. The changes themselves go through the group's update
 * methods, so this class writes no count itself.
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

const Counts* EffectInventory::heldCounts() const {
    const Group& group = Group::getInstance();
    switch (category_) {
        case ItemCategory::Resource:
            return &group.getResources();
        case ItemCategory::Tool:
            return &group.getTools();
        case ItemCategory::Prey:
            return &group.getPreys();
        case ItemCategory::Food:
        case ItemCategory::Unknown:
            break;
    }
    return nullptr;
}

bool EffectInventory::canBeApplied() const {
    // A rise passes whatever is held; with no matching entry apply() then changes no count.
    if (value_ > 0) {
        return true;
    }
    const bool changesFood = category_ == ItemCategory::Resource && name_ == "food";
    if (changesFood) {
        return true;
    }
    const Counts* counts = heldCounts();
    if (!counts) {
        return false;
    }
    return everyEntry_ ? someAboveZero(*counts) : entryAboveZero(*counts, name_);
}

void EffectInventory::apply() {
    const Counts* counts = heldCounts();
    if (!counts) {
        return;
    }
    Group& group = Group::getInstance();
    // Only entries that exist change: an effect never creates one.
    std::vector<std::string> ids;
    // The pointer leads to the group's own map, and an update during the walk could upset the
    // loop.
    for (const auto& entry : *counts) {
        if (everyEntry_ || name_ == entry.first) {
            ids.push_back(entry.first);
        }
    }
    for (const auto& id : ids) {
        if (category_ == ItemCategory::Resource) {
            group.updateResource(id, value_);
        } else if (category_ == ItemCategory::Tool) {
            group.updateTool(id, value_);
        } else {
            // Only Prey is left here: Food and Unknown gave no counts and returned above.
            group.updatePrey(id, value_);
        }
    }
    // Food changes once, even when the group holds no resource entry at all.
    if (category_ == ItemCategory::Resource && (name_ == "food" || everyEntry_)) {
        group.updateFood(value_);
    }
}

}  // namespace Veyrun
