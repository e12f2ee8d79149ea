/*
 * Creates the offscreen renderer and initialises it once, both held in function statics, and the
 * benchmark overload turns a null renderer into a skip.
 */
#include "bench/support/OffscreenRenderer.h"

#include "engine/platform/OffscreenRenderer.h"

namespace bench {

engine::GLRenderer* offscreenRenderer() {
    // Never destroyed, like the engine's singletons (see engine/core/Director.h).
    static auto* offscreen = new engine::OffscreenRenderer();
    // The result is kept, so after a failed init later calls return null without trying again.
    static const bool ready = offscreen->init(1080, 1920);
    if (!ready) {
        return nullptr;
    }
    offscreen->makeCurrent();
    return &offscreen->renderer();
}

engine::GLRenderer* offscreenRenderer(benchmark::State& state) {
    engine::GLRenderer* renderer = offscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
    }
    return renderer;
}

}  // namespace bench
