// The scenes the playing scenes leave to that live in other folders (migration, game over, main
// menu, encyclopedia, move map): each of those scenes registers its factory at start-up, so the
// camp and its HUD do not depend on every menu and activity class to build and be tested.
//
// Ownership: the slots hold copies of the factories for the life of the process.
//
//   SceneLinks::migration = [] { return UIMigration::createScene(); };
//   engine::Scene* next = SceneLinks::make(SceneLinks::migration, "migration");
#pragma once

#include <functional>  // Required for: the factories

namespace engine {
class Scene;
}

namespace Veyrun {

class SceneLinks {
public:
    using Factory = std::function<engine::Scene*()>;

    static Factory migration;
    static Factory gameOver;
    static Factory mainMenu;
    static Factory encyclopedia;
    static Factory move;

    // The factory's scene; nullptr (logged with `what`) when the slot is empty or it failed.
    static engine::Scene* make(const Factory& factory, const char* what);
};

}  // namespace Veyrun
