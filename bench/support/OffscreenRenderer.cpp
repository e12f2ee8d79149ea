/*
 * Creates the surface and renderer as function-local statics, initialises them once, and makes the
 * context current on every successful call.
 */
#include "bench/support/OffscreenRenderer.h"

#include "engine/platform/OffscreenSurface.h"

namespace bench {

engine::GLRenderer* offscreenRenderer() {
    static auto* surface = new engine::OffscreenSurface();
    static auto* renderer = new engine::GLRenderer();
    // A failed first attempt is remembered too: later calls return null without trying again.
    static const bool ready = surface->init(1080, 1920) && renderer->init();
    if (!ready) {
        return nullptr;
    }
    surface->makeCurrent();
    return renderer;
}

engine::GLRenderer* offscreenRenderer(benchmark::State& state) {
    engine::GLRenderer* renderer = offscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
    }
    return renderer;
}

}  // namespace bench
