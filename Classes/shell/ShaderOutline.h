// Draws a coloured outline around a sprite's opaque pixels: the button or spot being pressed.
// One program state shared by every sprite it is applied to, so the texture size of the sprite
// outlined last applies to all of them. The singleton lives for the process.
//
//   ShaderOutline::getInstance()->apply(spot);
#pragma once

#include "Classes/shell/ShaderEffect.h"

namespace Veyrun {

class ShaderOutline : public ShaderEffect {
public:
    static ShaderOutline* getInstance();

    // Sets "u_textureSize" to the sprite's texture size in pixels, "u_OutlineWidth" to 10 and
    // "a_color" to (0.9, 0.2, 0.2, 1) in the shared state, then gives the sprite that state.
    // A node that is not a sprite is left as it is.
    void apply(engine::Node* node) override;

private:
    ShaderOutline();
};

}  // namespace Veyrun
