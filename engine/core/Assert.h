// Two kinds of fault, two answers:
// - Bad data (a missing file, a malformed story, a picture too big) is the player's world: it
//   is logged ("Class::operation - error, ...") and the engine carries on with something sound.
// - Programmer misuse (a call the engine's rules forbid: adding a child that already has a
//   parent, registering a listener twice, one draw larger than a batch) is a bug in the caller.
//   ENGINE_ASSERT stops a debug build at the call with the reason, so the bug is found where it
//   is; a release build logs the same line and carries on as the engine always did.
//
//   ENGINE_ASSERT(!child->getParent(), "Node::addChild - error, %s already has a parent",
//                 child->getName().c_str());
#pragma once

#include "engine/core/Log.h"

namespace engine {

// Logs the message with where it failed, then aborts.
[[noreturn]] void failAssertion(const char* file, int line, const char* condition,
                                const char* format, ...) __attribute__((format(printf, 4, 5)));

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, ...) ((condition) ? (void)0 : ::engine::log(__VA_ARGS__))
#else
#define ENGINE_ASSERT(condition, ...) \
    ((condition) ? (void)0 : ::engine::failAssertion(__FILE__, __LINE__, #condition, __VA_ARGS__))
#endif
