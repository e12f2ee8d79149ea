// Tints a node red. One program state shared by every node it is applied to; the singleton lives
// for the process.
//
//   ShaderRedTint::getInstance()->apply(sprite);
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace Veyrun {

class ShaderRedTint {
public:
    static ShaderRedTint* getInstance();
    virtual ~ShaderRedTint() = default;

    // Gives `node` the shared red-tint state; a node that cannot take a program is left as it is.
    void apply(engine::Node* node);
    engine::ProgramState* getProgramState() const { return state_.get(); }

private:
    ShaderRedTint();
    engine::RefPtr<engine::GLProgram> program_;
    engine::RefPtr<engine::ProgramState> state_;
};

}  // namespace Veyrun
