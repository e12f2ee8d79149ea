// The table the camp looks activity scenes up in: an activity name ("gather", "hunt", ...) to
// the factory that creates its scene with the blurred picture of the landscape as background.
// Each activity scene registers its row, so the camp knows no activity class and a spot whose
// scene is not built (or not registered) is simply "unknown".
//
// Ownership: the table owns copies of the factories for the life of the process.
//
//   ActivityScenes::add("gather", [](const engine::Image& background) {
//       UIGather* scene = UIGather::createScene();
//       scene->setBackground(background);
//       return scene;
//   });
//   if (const ActivityScenes::Factory* factory = ActivityScenes::find("gather")) { ... }
#pragma once

#include <functional>  // Required for: the factories
#include <map>         // Required for: the table
#include <string>      // Required for: names

#include "engine/render/Image.h"

namespace engine {
class Scene;
}

namespace Veyrun {

class ActivityScenes {
public:
    using Factory = std::function<engine::Scene*(const engine::Image& background)>;

    // A later factory for the same name replaces the earlier one.
    static void add(const std::string& activity, Factory factory);
    static void remove(const std::string& activity);
    // nullptr when no scene is registered for the name.
    static const Factory* find(const std::string& activity);

private:
    static std::map<std::string, Factory>& table();
};

}  // namespace Veyrun
