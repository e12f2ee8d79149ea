#include "engine/core/Ref.h"

namespace engine {

void Ref::release() {
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Without the swap, an autorelease() from a destructor could reallocate the vector being
    // walked.
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

}  // namespace engine
