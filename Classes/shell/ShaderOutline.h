// Draws a coloured outline around a sprite's opaque pixels: the button or spot being pressed.
// One program state shared by every sprite it is applied to, so the texture size of the sprite
// outlined last applies to all of them. The singleton lives for the process.
//
//   ShaderOutline::getInstance()->apply(spot);
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace Veyrun {

class ShaderOutline {
public:
    static ShaderOutline* getInstance();
    virtual ~ShaderOutline() = default;

    // Sets "u_textureSize" to the sprite's texture size in pixels, "u_OutlineWidth" to 10 and
    // "a_color" to (0.9, 0.2, 0.2, 1) in the shared state, then gives the sprite that state.
    // A node that is not a sprite is left as it is.
    void apply(engine::Node* node);
    engine::ProgramState* getProgramState() const { return state_.get(); }

private:
    ShaderOutline();
    engine::RefPtr<engine::GLProgram> program_;
    engine::RefPtr<engine::ProgramState> state_;
};

}  // namespace Veyrun
