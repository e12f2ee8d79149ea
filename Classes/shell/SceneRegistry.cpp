/*
 * Looks up scene factories in two tables, a fixed array indexed by destination and a map keyed by
 * activity name. Factories are stored first and called later, once for each open, so every open
 * asks for a scene afresh. A missing factory and one that returns nullptr look the same to the
 * caller: a log line and nullptr. Neither table is locked against use from several threads.
 */
#include "Classes/shell/SceneRegistry.h"

#include <array>  // Required for: the destinations' slots
#include <map>    // Required for: the activities' slots

#include "engine/core/Log.h"

namespace Veyrun {

namespace {

// Counted from the last enumerator: Move is 9, so there are 10 slots. A destination added after
// Move must take its place here, or its index falls outside the array.
constexpr size_t kDestinations = static_cast<size_t>(SceneRegistry::Destination::Move) + 1;

const char* nameOf(SceneRegistry::Destination destination) {
    // The order must follow the enum, as the destination is the index. A name too few still
    // compiles and leaves a null pointer in the last slot.
    static const std::array<const char*, kDestinations> names = {
        "main menu", "camp start", "camp continue", "camp from activity", "camp migration",
        "prologue",  "migration",  "game over",     "encyclopedia",       "move"};
    return names[static_cast<size_t>(destination)];
}

// Function-local so the table exists before any static initialiser could register into it.
std::array<SceneRegistry::Factory, kDestinations>& destinations() {
    static std::array<SceneRegistry::Factory, kDestinations> slots;
    return slots;
}

std::map<std::string, SceneRegistry::ActivityFactory>& activities() {
    static std::map<std::string, SceneRegistry::ActivityFactory> slots;
    return slots;
}

}  // namespace

void SceneRegistry::set(Destination destination, Factory factory) {
    destinations()[static_cast<size_t>(destination)] = std::move(factory);
}

bool SceneRegistry::has(Destination destination) {
    return static_cast<bool>(destinations()[static_cast<size_t>(destination)]);
}

engine::Scene* SceneRegistry::open(Destination destination) {
    const Factory& factory = destinations()[static_cast<size_t>(destination)];
    engine::Scene* scene = factory ? factory() : nullptr;
    if (!scene) {
        engine::log("SceneRegistry::open - error, no %s scene to open", nameOf(destination));
    }
    return scene;
}

void SceneRegistry::setActivity(const std::string& activity, ActivityFactory factory) {
    // An empty factory is erased, not stored. Stored, it would make hasActivity return true, and
    // openActivity would throw on calling it.
    if (factory) {
        activities()[activity] = std::move(factory);
    } else {
        activities().erase(activity);
    }
}

bool SceneRegistry::hasActivity(const std::string& activity) {
    return activities().count(activity) > 0;
}

engine::Scene* SceneRegistry::openActivity(const std::string& activity,
                                           const engine::Image& background) {
    // Uses find, not the index operator, which would add an empty entry for an unknown name.
    auto found = activities().find(activity);
    engine::Scene* scene = found != activities().end() ? found->second(background) : nullptr;
    if (!scene) {
        engine::log("SceneRegistry::openActivity - error, no scene for activity %s",
                    activity.c_str());
    }
    return scene;
}

void SceneRegistry::clear() {
    // The array keeps its ten slots, so each is emptied in place, while the map simply drops its
    // entries.
    for (Factory& factory : destinations()) {
        factory = nullptr;
    }
    activities().clear();
}

}  // namespace Veyrun
