#include "Classes/shell/ShaderGrey.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramStateHolder.h"

namespace Veyrun {

ShaderGrey* ShaderGrey::getInstance() {
    static ShaderGrey* instance = new ShaderGrey();  // lives until the process ends
    return instance;
}

ShaderGrey::ShaderGrey() {
    std::string fragment = engine::FileUtils::getInstance().getStringFromFile("shader/grey.frag");
    if (fragment.empty()) {
        engine::log("ShaderGrey::ShaderGrey - error, no shader/grey.frag");
    }
    program_ =
        engine::GLProgram::createWithSources(engine::ProgramCache::defaultVertexSource(), fragment);
    if (program_) {
        program_->link();
        state_ = engine::ProgramState::create(program_.get());
    }
}

void ShaderGrey::apply(engine::Node* node) {
    auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node);
    if (!holder || !state_) {
        engine::log("ShaderGrey::apply - error, node cannot take a program");
        return;
    }
    holder->setProgramState(state_.get());
}

}  // namespace Veyrun
