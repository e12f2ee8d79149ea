// What a drawing node carries to choose its program: a program state, shared or its own.
// Effects find it on any node with dynamic_cast<ProgramStateHolder*>(node).
//
// Ownership: the holder retains its state.
//
//   if (auto* holder = dynamic_cast<ProgramStateHolder*>(node)) {
//       holder->setProgramState(greyState);
//   }
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"

namespace engine {

class ProgramStateHolder {
public:
    virtual ~ProgramStateHolder() = default;

    // nullptr returns the node to the default textured program.
    void setProgramState(ProgramState* state) { state_ = state; }
    // The state the node draws with: its own, or the shared default one.
    ProgramState* getProgramState() const {
        return state_ ? state_.get() : ProgramCache::getInstance().getDefaultState();
    }

protected:
    ProgramState* ownProgramState() const { return state_.get(); }

private:
    RefPtr<ProgramState> state_;
};

}  // namespace engine
