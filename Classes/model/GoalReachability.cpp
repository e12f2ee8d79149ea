#include "Classes/model/GoalReachability.h"

#include <set>  // Required for: the innovations already being followed

#include "Classes/model/Camp.h"
#include "Classes/model/EffectHerd.h"
#include "Classes/model/EffectInventory.h"
#include "Classes/model/Event.h"
#include "Classes/model/Goal.h"
#include "Classes/model/Group.h"
#include "Classes/model/Innovation.h"
#include "Classes/model/Requirement.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

bool names(const std::string& name, const std::string& animal) {
    return name == "all" || name == animal;
}

// An event still in the pool that raises the animal's herds (around a camp that keeps an entry
// for it, the only herds an event changes) or the group's preys of it (an entry the group
// holds: events never create one).
bool anEventCanBringBack(const std::string& animal, const Group& group, const World& world) {
    bool someCampKnowsIt = false;
    for (const auto& camp : group.getCamps()) {
        someCampKnowsIt = someCampKnowsIt || camp->getNumAnimals(animal) >= 0;
    }
    const bool groupKnowsIt = group.getPreys().count(animal) > 0;
    for (const auto& event : world.getEventPool()) {
        for (const auto& effect : event->getEffects()) {
            if (const auto* herd = dynamic_cast<const EffectHerd*>(effect.get())) {
                if (someCampKnowsIt && herd->getValue() > 0 && names(herd->getName(), animal)) {
                    return true;
                }
            } else if (const auto* item = dynamic_cast<const EffectInventory*>(effect.get())) {
                if (groupKnowsIt && item->getCategory() == ItemCategory::Prey &&
                    item->getValue() > 0 && names(item->getName(), animal)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool eventCanStillHappen(const std::string& id, const World& world) {
    if (world.eventHappened(id)) {
        return true;
    }
    for (const auto& event : world.getEventPool()) {
        if (event->getId() == id) {
            return true;
        }
    }
    return false;
}

bool requirementIsDead(const Requirement& requirement, const Group& group, const World& world,
                       std::set<std::string>& following);

// An innovation not yet developed is dead when it is gone, or when one of its requirements or
// prerequisites is. One already being followed (a prerequisite cycle) proves nothing here.
bool innovationIsDead(const std::string& id, const Group& group, const World& world,
                      std::set<std::string>& following) {
    for (const auto& developed : group.getDevelopedInnovations()) {
        if (developed->getId() == id) {
            return false;
        }
    }
    const Innovation* innovation = nullptr;
    for (const auto& candidate : group.getInnovations()) {
        if (candidate->getId() == id) {
            innovation = candidate.get();
            break;
        }
    }
    if (innovation == nullptr) {
        return true;
    }
    if (!following.insert(id).second) {
        return false;
    }
    for (const auto& requirement : innovation->getRequirements()) {
        if (requirementIsDead(*requirement, group, world, following)) {
            return true;
        }
    }
    for (const auto& prerequisite : innovation->getPrerequisites()) {
        if (innovationIsDead(prerequisite, group, world, following)) {
            return true;
        }
    }
    return false;
}

bool requirementIsDead(const Requirement& requirement, const Group& group, const World& world,
                       std::set<std::string>& following) {
    const std::string& type = requirement.getType();
    if (type == "prey") {
        // A value lowered to 0 or below always holds.
        const long long wanted = requirement.getValue();
        if (wanted <= 0 || requirement.isCompleted()) {
            return false;
        }
        const long long most =
            GoalReachability::mostPreysObtainable(requirement.getOption(), group, world);
        return most >= 0 && most < wanted;
    }
    if (type == "event") {
        return !eventCanStillHappen(requirement.getOption(), world);
    }
    if (type == "innovation") {
        return innovationIsDead(requirement.getOption(), group, world, following);
    }
    return false;
}

}  // namespace

long long GoalReachability::mostPreysObtainable(const std::string& animal, const Group& group,
                                                const World& world) {
    if (anEventCanBringBack(animal, group, world)) {
        return -1;
    }
    long long most = group.getInventoryItem("prey", animal);
    long long living = 0;
    for (const auto& camp : group.getCamps()) {
        const int herd = camp->getNumAnimals(animal);
        living += herd > 0 ? herd : 0;
    }
    // Herds of 1 or more grow at every migration; an empty herd never does.
    if (living > 0 && Camp::herdCanGrow(animal)) {
        return -1;
    }
    return most + living;
}

bool GoalReachability::canNeverHold(const Requirement& requirement, const Group& group,
                                    const World& world) {
    std::set<std::string> following;
    return requirementIsDead(requirement, group, world, following);
}

const Goal* GoalReachability::firstDeadGoal(const Group& group, const World& world) {
    for (const auto& goal : group.getPendingGoals()) {
        for (const auto& requirement : goal->getRequirements()) {
            if (canNeverHold(*requirement, group, world)) {
                return goal.get();
            }
        }
    }
    return nullptr;
}

}  // namespace Veyrun
