/*
 * Brackets the drawing of a subtree with a clip rectangle pushed to the renderer in world space.
 */
#include "engine/render/ClippingRectangleNode.h"

#include "engine/core/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    return createObject<ClippingRectangleNode>(clippingRegion);
}

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect());
}

bool ClippingRectangleNode::init(const Rect& clippingRegion) {
    region_ = clippingRegion;
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!enabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.pushClip(toWorld.applyToRect(region_));
    // Node::visit gets the parent's transform, as any visit does; toWorld serves the clip alone.
    // The pop must follow on the same path, or the clip would stay on for later nodes.
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
