// Fills the scene links of the playing scenes (`SceneLinks`) with the scenes of the other
// folders, once at start-up, so that the camp and its HUD reach the migration, the game over and
// the menu without depending on them.
//
//   SceneWiring::linkAll();   // Launcher::applicationDidFinishLaunching, before the first scene
#pragma once

namespace Veyrun {

class SceneWiring {
public:
    static void linkAll();
};

}  // namespace Veyrun
