// What the three shader effects share: one program and the one program state every node given
// the effect draws with, built once when the effect's singleton is first asked for.
// ShaderGrey, ShaderRedTint and ShaderOutline differ only in their program files and in what
// apply sets before it hands the state over.
//
// Ownership: the effect retains its program and state; nodes retain the state they are given.
//
//   class ShaderSepia : public ShaderEffect {          // a new effect
//       ShaderSepia() : ShaderEffect("ShaderSepia") { buildOnDefaultVertex("shader/sepia.frag"); }
//   };
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace Veyrun {

class ShaderEffect {
public:
    virtual ~ShaderEffect() = default;
    ShaderEffect(const ShaderEffect&) = delete;
    ShaderEffect& operator=(const ShaderEffect&) = delete;

    // Gives `node` the shared state; a node that cannot take a program is left as it is
    // ("<Effect>::apply - error, node cannot take a program").
    virtual void apply(engine::Node* node);
    // nullptr when the program could not be built.
    engine::ProgramState* getProgramState() const { return state_.get(); }

protected:
    // `name` is the class's name, for its log lines.
    explicit ShaderEffect(const char* name) : name_(name) {}
    // The engine's textured vertex program (no model-view-projection matrix) with the fragment
    // program of an asset file.
    void buildOnDefaultVertex(const std::string& fragmentPath);
    // Both programs from asset files, linked, uniforms updated before first use.
    void buildFromFiles(const std::string& vertexPath, const std::string& fragmentPath);
    // Gives `node` the state; false when it cannot take a program or there is none.
    bool giveStateTo(engine::Node* node) const;

    const char* name_;
    engine::RefPtr<engine::GLProgram> program_;
    engine::RefPtr<engine::ProgramState> state_;
};

}  // namespace Veyrun
