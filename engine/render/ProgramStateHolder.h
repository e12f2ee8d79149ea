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

namespace engine {

class ProgramState;

// Every drawing node's header includes this one: the program cache and the texture and picture
// headers behind it stay out of them, with the members that need them in ProgramStateHolder.cpp.
class ProgramStateHolder {
public:
    ProgramStateHolder();
    virtual ~ProgramStateHolder();

    // nullptr returns the node to the default textured program.
    void setProgramState(ProgramState* state);
    // The state the node draws with: its own, or the shared default one.
    ProgramState* getProgramState() const;

protected:
    ProgramState* ownProgramState() const { return state_.get(); }

private:
    RefPtr<ProgramState> state_;
};

}  // namespace engine
