/*
 * Builds a node sized from the director at init, with its anchor kept central although positioning
 * ignores it.
 */
#include "engine/render/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
