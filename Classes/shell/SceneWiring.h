// The composition root of the scenes: fills the scene registry (`SceneRegistry`) with every
// scene one scene leaves for in another folder, once at start-up, so that no scene folder
// includes another's scenes. A new activity is one `setActivity` line here.
//
//   SceneWiring::linkAll();   // Launcher::applicationDidFinishLaunching, before the first scene
#pragma once

namespace Veyrun {

class SceneWiring {
public:
    static void linkAll();
};

}  // namespace Veyrun
