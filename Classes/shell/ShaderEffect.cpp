/*
 * Builds one GL program and one program state from shader files, then hands that same state to the
 * nodes given to apply. A subclass constructor runs one of the two build methods first;
 * giveStateTo later refuses when no state came out of it.
 */
#include "Classes/shell/ShaderEffect.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramStateHolder.h"

namespace Veyrun {

void ShaderEffect::apply(engine::Node* node) {
    // False covers both an unfit node and an effect without a state, so this one log line stands
    // for either.
    if (!giveStateTo(node)) {
        engine::log("%s::apply - error, node cannot take a program", name_);
    }
}

void ShaderEffect::buildOnDefaultVertex(const std::string& fragmentPath) {
    std::string fragment = engine::FileUtils::getInstance().getStringFromFile(fragmentPath);
    if (fragment.empty()) {
        engine::log("%s::%s - error, no %s", name_, name_, fragmentPath.c_str());
    }
    program_ =
        engine::GLProgram::createWithSources(engine::ProgramCache::defaultVertexSource(), fragment);
    // The state is created only from an existing, linked program; otherwise state_ stays null and
    // giveStateTo returns false.
    if (program_) {
        program_->link();
        state_ = engine::ProgramState::create(program_.get());
    }
}

void ShaderEffect::buildFromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    program_ = engine::GLProgram::createWithFiles(vertexPath, fragmentPath);
    if (!program_) {
        engine::log("%s::%s - error, no program from %s and %s", name_, name_, vertexPath.c_str(),
                    fragmentPath.c_str());
        return;
    }
    program_->link();
    program_->updateUniforms();
    state_ = engine::ProgramState::create(program_.get());
}

bool ShaderEffect::giveStateTo(engine::Node* node) const {
    auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node);
    if (!holder || !state_) {
        return false;
    }
    holder->setProgramState(state_.get());
    return true;
}

}  // namespace Veyrun
