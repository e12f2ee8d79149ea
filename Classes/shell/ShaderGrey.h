// Draws a node in grey: unavailable items and requirements in the choice panels and on the map.
// One program state shared by every node it is applied to; the singleton lives for the process.
//
//   ShaderGrey::getInstance()->apply(icon);
//   icon->setProgramState(nullptr);   // the caller's way back to normal drawing
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace Veyrun {

class ShaderGrey {
public:
    static ShaderGrey* getInstance();
    virtual ~ShaderGrey() = default;

    // Gives `node` the shared grey state; a node that cannot take a program is left as it is.
    void apply(engine::Node* node);
    engine::ProgramState* getProgramState() const { return state_.get(); }

private:
    ShaderGrey();
    engine::RefPtr<engine::GLProgram> program_;
    engine::RefPtr<engine::ProgramState> state_;
};

}  // namespace Veyrun
