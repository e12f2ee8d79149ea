// The desktop shell: until the game's first scene exists it runs the engine headless for a frame.
#include <cstdio>

#include "engine/core/HeadlessApp.h"
#include "engine/core/Scene.h"

int main() {
    engine::HeadlessApp app;
    app.director().runWithScene(engine::Scene::create());
    app.step(1);
    std::printf("%s", app.dumpTree().c_str());
    return 0;
}
