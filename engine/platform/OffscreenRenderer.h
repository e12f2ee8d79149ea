// An offscreen GL context with the game's renderer on it: the one bring-up that screenshots,
// offscreen play and benchmarks share.
//
// Ownership: owns its surface and its renderer; the renderer goes first, while its context is
// still there. Mesa's driver is kept mapped to the end of the process, so that LeakSanitizer can
// still name (and the suppressions match) what the driver keeps for itself.
//
//   engine::OffscreenRenderer offscreen;
//   if (!offscreen.init(1080, 1920)) return 1;          // current on this thread from now on
//   director.setRenderer(&offscreen.renderer());
//   Image shot = offscreen.renderer().readScreen();
#pragma once

#include "engine/platform/OffscreenSurface.h"
#include "engine/render/GLRenderer.h"

namespace engine {

class OffscreenRenderer {
public:
    // False (logged by the part that failed) when no context or no renderer can be had.
    bool init(int width, int height);
    bool isReady() const { return ready_; }
    GLRenderer& renderer() { return renderer_; }
    OffscreenSurface& surface() { return surface_; }
    // Makes the context current again (after another one was).
    bool makeCurrent() { return surface_.makeCurrent(); }

private:
    OffscreenSurface surface_;  // declared first, so destroyed after the renderer
    GLRenderer renderer_;
    bool ready_ = false;
};

}  // namespace engine
