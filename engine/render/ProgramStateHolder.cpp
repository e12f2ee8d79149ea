/*
 * Keeps a node's own program state, if any, and looks up the cache's shared default at each read
 * instead of storing it.
 */
#include "engine/render/ProgramStateHolder.h"

#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"

namespace engine {

ProgramStateHolder::ProgramStateHolder() = default;

ProgramStateHolder::~ProgramStateHolder() = default;

void ProgramStateHolder::setProgramState(ProgramState* state) {
    state_ = state;
}

ProgramState* ProgramStateHolder::getProgramState() const {
    return state_ ? state_.get() : ProgramCache::getInstance().getDefaultState();
}

}  // namespace engine
