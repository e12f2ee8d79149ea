/*
 * Holds an event's conditions and effects and looks up its texts by id. A caller asks
 * checkPrerequisites first, because runEffects applies the effects without checking them again.
 */
#include "Classes/model/Event.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/Translation.h"  // the event's texts, in the player's language

namespace Veyrun {

Event::Event(const std::string& id, const std::string& category, int cost, bool canPair,
             bool unique)
    : id_(id), category_(category), cost_(cost), canPair_(canPair), unique_(unique) {}

void Event::addEffect(std::unique_ptr<Effect> effect) {
    // Null is dropped here, so the loops below can call each effect without a test.
    if (effect) {
        effects_.push_back(std::move(effect));
    }
}

std::string Event::getName() const {
    return Translation::create(id_ + "_name", "events");
}

std::string Event::getDescr() const {
    return Translation::create(id_ + "_descr", "events");
}

std::string Event::getEffect() const {
    return Translation::create(id_ + "_effect", "events");
}

bool Event::checkPrerequisites() const {
    const Group& group = Group::getInstance();
    for (const auto& goal : goalPrereqs_) {
        if (!group.goalAchieved(goal)) {
            return false;
        }
    }
    const World& world = World::getInstance();
    for (const auto& event : eventPrereqs_) {
        if (!world.eventHappened(event)) {
            return false;
        }
    }
    // Each effect is tested against the state as it is now, not as the earlier effects would leave
    // it.
    for (const auto& effect : effects_) {
        if (!effect->canBeApplied()) {
            return false;
        }
    }
    return true;
}

// Effects run in the order they were added, so a later one sees what earlier ones changed.
void Event::runEffects() {
    for (auto& effect : effects_) {
        effect->apply();
    }
}

}  // namespace Veyrun
