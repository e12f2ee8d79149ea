// What the node tree draws into. Nodes describe; a renderer turns their calls into pictures.
// The engine's render layer implements it (engine/render); headless runs have none, and nothing
// is drawn, so every node works without a window or GPU.
//
// Ownership: the director refers to the renderer it is given and never deletes it.
#pragma once

#include <cstdint>  // Required for: uint8_t

#include "engine/core/Geometry.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Covers the whole visible screen with a colour (fade transitions).
    virtual void drawScreenOverlay(Color3B color, uint8_t opacity) = 0;
};

}  // namespace engine
