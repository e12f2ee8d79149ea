#include "Classes/shell/ShaderRedTint.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramStateHolder.h"

namespace Veyrun {

ShaderRedTint* ShaderRedTint::getInstance() {
    static ShaderRedTint* instance = new ShaderRedTint();  // lives until the process ends
    return instance;
}

ShaderRedTint::ShaderRedTint() {
    std::string fragment =
        engine::FileUtils::getInstance().getStringFromFile("shader/redTint.frag");
    if (fragment.empty()) {
        engine::log("ShaderRedTint::ShaderRedTint - error, no shader/redTint.frag");
    }
    program_ =
        engine::GLProgram::createWithSources(engine::ProgramCache::defaultVertexSource(), fragment);
    if (program_) {
        program_->link();
        state_ = engine::ProgramState::create(program_.get());
    }
}

void ShaderRedTint::apply(engine::Node* node) {
    auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node);
    if (!holder || !state_) {
        engine::log("ShaderRedTint::apply - error, node cannot take a program");
        return;
    }
    holder->setProgramState(state_.get());
}

}  // namespace Veyrun
