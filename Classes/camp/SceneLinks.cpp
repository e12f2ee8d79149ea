/*
 * Defines the scene slots, empty until assigned, and the function that calls one, turning an empty
 * slot or a failed factory into a logged nullptr.
 */
#include "Classes/camp/SceneLinks.h"

#include "engine/core/Log.h"

namespace Veyrun {

SceneLinks::Factory SceneLinks::migration;
SceneLinks::Factory SceneLinks::gameOver;
SceneLinks::Factory SceneLinks::mainMenu;
SceneLinks::Factory SceneLinks::encyclopedia;
SceneLinks::Factory SceneLinks::move;

engine::Scene* SceneLinks::make(const Factory& factory, const char* what) {
    engine::Scene* scene = factory ? factory() : nullptr;
    if (!scene) {
        engine::log("SceneLinks::make - error, no %s scene to open", what);
    }
    return scene;
}

}  // namespace Veyrun
