/*
 * Carries out a cost reduction by dispatching on the activity to one routine, which walks the
 * world's catalogue or the group's camps and innovations and edits the matching entries in place.
 * The change is lasting and nothing remembers it, so applying the same object twice lowers the
 * costs twice. An activity, category or item that matches nothing leaves everything as it was.
 */
#include "Classes/model/ImprovementCost.h"

#include "Classes/model/Group.h"
#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

// A lowered cost never goes below 0.
int lowered(int cost, int by) {
    // A cost of 3 lowered by 5 gives -2, returned as 0; a negative `by` raises the cost instead.
    const int result = saturatingSubtract(cost, by);
    return result > 0 ? result : 0;
}

// Lowers an existing entry only: costs that do not exist are never created.
void lowerEntry(Counts& costs, const std::string& id, int by) {
    auto found = costs.find(id);
    if (found != costs.end()) {
        found->second = lowered(found->second, by);
    }
}

}  // namespace

ImprovementCost::ImprovementCost(const std::string& activity, const std::string& option,
                                 const std::string& category, const std::string& item, int value)
    : activity_(activity), option_(option), category_(category), item_(item), value_(value) {}

void ImprovementCost::apply() {
    if (activity_ == "hunt") {
        applyHunt();
    } else if (activity_ == "make") {
        applyMake();
    } else if (activity_ == "butcher") {
        applyButcher();
    } else if (activity_ == "move") {
        applyMove();
    } else if (activity_ == "innovate") {
        applyInnovate();
    }
}

void ImprovementCost::applyHunt() {
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (!matches(id)) {
            continue;
        }
        if (category_ == "tool") {
            lowerEntry(animal.huntTools, item_, value_);
        } else if (category_ == "food" && animal.food >= 1) {
            // Without the check for at least 1, a negative food value would be raised to 0 by the
            // lower bound.
            animal.food = lowered(animal.food, value_);
        }
    }
}

void ImprovementCost::applyMake() {
    for (auto& [id, tool] : World::getInstance().getTools()) {
        if (!matches(id)) {
            continue;
        }
        if (category_ == "resource") {
            lowerEntry(tool.resources, item_, value_);
        } else if (category_ == "food") {
            // Food is an ordinary entry of a tool's costs, so the category alone selects it and
            // the item is ignored.
            lowerEntry(tool.resources, "food", value_);
        }
    }
}

void ImprovementCost::applyButcher() {
    if (category_ != "tool") {
        return;
    }
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (matches(id)) {
            lowerEntry(animal.butcherTools, item_, value_);
        }
    }
}

void ImprovementCost::applyMove() {
    // Moving is cheaper everywhere: the option and the category do not narrow it.
    for (auto& camp : Group::getInstance().getCamps()) {
        // Written through the reference the camp returns.
        camp->getFoodReq() = lowered(camp->getFoodReq(), value_);
    }
}

void ImprovementCost::applyInnovate() {
    for (auto& innovation : Group::getInstance().getInnovations()) {
        if (!matches(innovation->getId())) {
            continue;
        }
        for (auto& requirement : innovation->getRequirements()) {
            // Food is recognised by the option alone, whatever the requirement's type; other costs
            // must match both type and item.
            bool food = category_ == "food" && requirement->getOption() == "food";
            bool other = category_ != "food" && requirement->getType() == category_ &&
                         requirement->getOption() == item_;
            // No lower bound: a requirement lowered below 0 always holds.
            if (food || other) {
                requirement->getValue() = saturatingSubtract(requirement->getValue(), value_);
            }
        }
    }
}

}  // namespace Veyrun
