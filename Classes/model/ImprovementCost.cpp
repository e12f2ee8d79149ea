/*
 * Applies a cost reduction by editing the stored numbers in place. apply() picks one branch by
 * activity: hunting, making and butchering change the World catalogue, while moving and innovating
 * change the camps and the undeveloped innovations the Group holds at that moment. Nothing records
 * that the reduction took place, so a second apply() lowers the same costs again.
 */
#include "Classes/model/ImprovementCost.h"

#include "Classes/model/Group.h"
#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

// A lowered cost never goes below 0.
int lowered(int cost, int by) {
    // A cost of 2 lowered by 3 comes to -1 and is returned as 0; a negative `by` raises the cost
    // instead.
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
    : target_(activity, option, category, item, value) {}

void ImprovementCost::apply() {
    switch (target_.activity) {
        case ImprovementTarget::Activity::Hunt:
            applyHunt();
            break;
        case ImprovementTarget::Activity::Make:
            applyMake();
            break;
        case ImprovementTarget::Activity::Butcher:
            applyButcher();
            break;
        case ImprovementTarget::Activity::Move:
            applyMove();
            break;
        case ImprovementTarget::Activity::Innovate:
            applyInnovate();
            break;
        case ImprovementTarget::Activity::Gather:
        case ImprovementTarget::Activity::Unknown:
            break;
    }
}

void ImprovementCost::applyHunt() {
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (!target_.matches(id)) {
            continue;
        }
        if (target_.category == ItemCategory::Tool) {
            lowerEntry(animal.huntTools, target_.item, target_.value);
        } else if (target_.category == ItemCategory::Food && animal.food >= 1) {
            // Food below 1 never gets here, so a negative `value` cannot give a food cost to an
            // animal without one.
            animal.food = lowered(animal.food, target_.value);
        }
    }
}

void ImprovementCost::applyMake() {
    for (auto& [id, tool] : World::getInstance().getTools()) {
        if (!target_.matches(id)) {
            continue;
        }
        if (target_.category == ItemCategory::Resource) {
            lowerEntry(tool.resources, target_.item, target_.value);
        } else if (target_.category == ItemCategory::Food) {
            // Food is stored among the tool's resources under "food", so the target's item is not
            // consulted.
            lowerEntry(tool.resources, "food", target_.value);
        }
    }
}

void ImprovementCost::applyButcher() {
    if (target_.category != ItemCategory::Tool) {
        return;
    }
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (target_.matches(id)) {
            lowerEntry(animal.butcherTools, target_.item, target_.value);
        }
    }
}

void ImprovementCost::applyMove() {
    // Moving is cheaper everywhere: the option and the category do not narrow it.
    for (auto& camp : Group::getInstance().getCamps()) {
        // getFoodReq() hands out a reference, so the assignment changes the camp itself; camps
        // added later keep their own figure.
        camp->getFoodReq() = lowered(camp->getFoodReq(), target_.value);
    }
}

void ImprovementCost::applyInnovate() {
    for (auto& innovation : Group::getInstance().getInnovations()) {
        if (!target_.matches(innovation->getId())) {
            continue;
        }
        for (auto& requirement : innovation->getRequirements()) {
            // Food goes by the option alone, whatever the requirement's type; other categories
            // compare the type with the word as written, so even a word parsed as Unknown can
            // match.
            bool food =
                target_.category == ItemCategory::Food && requirement->getOption() == "food";
            bool other = target_.category != ItemCategory::Food &&
                         requirement->getType() == target_.categoryWord &&
                         requirement->getOption() == target_.item;
            // No lower bound: a requirement lowered below 0 always holds.
            if (food || other) {
                // With 2 required and a value of 3 this stores -1, where lowered() would stop at
                // 0.
                requirement->getValue() =
                    saturatingSubtract(requirement->getValue(), target_.value);
            }
        }
    }
}

}  // namespace Veyrun
