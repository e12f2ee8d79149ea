/*
 * Keeps activity scene factories by name in one map that add, remove and find share.
 */
#include "Classes/camp/ActivityScenes.h"

namespace Veyrun {

// Built on the first call, so registering during static initialisation works whatever the order of
// files.
std::map<std::string, ActivityScenes::Factory>& ActivityScenes::table() {
    static std::map<std::string, Factory> factories;
    return factories;
}

void ActivityScenes::add(const std::string& activity, Factory factory) {
    table()[activity] = std::move(factory);
}

void ActivityScenes::remove(const std::string& activity) {
    table().erase(activity);
}

const ActivityScenes::Factory* ActivityScenes::find(const std::string& activity) {
    auto found = table().find(activity);
    return found == table().end() ? nullptr : &found->second;
}

}  // namespace Veyrun
