/*
 * Renders one node's subtree into an off-screen target and reads it back as an image. captureRect
 * finds which part of the screen the node covers, and captureNode sizes the target from that
 * rectangle and shifts the drawing so that its corner lands at the origin. An empty result at any
 * stage ends the capture with an empty image.
 */
#include "engine/render/NodeCapture.h"

#include <algorithm>  // Required for: std::max, std::min
#include <cmath>      // Required for: std::lround

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Rect captureRect(const Node* node) {
    if (!node) {
        return Rect();
    }
    Size content = node->getContentSize();
    Rect covered =
        node->getNodeToWorldTransform().applyToRect({0, 0, content.width, content.height});
    Director& director = Director::getInstance();
    Rect screen{director.getVisibleOrigin(), director.getVisibleSize()};
    float left = std::max(covered.getMinX(), screen.getMinX());
    float bottom = std::max(covered.getMinY(), screen.getMinY());
    float right = std::min(covered.getMaxX(), screen.getMaxX());
    float top = std::min(covered.getMaxY(), screen.getMaxY());
    // Edges that merely touch count as no overlap, so a returned rectangle has positive sides or
    // is wholly empty.
    if (right <= left || top <= bottom) {
        return Rect();
    }
    return {left, bottom, right - left, top - bottom};
}

Image captureNode(Node* node, float scale) {
    if (!node || scale <= 0) {
        return Image();
    }
    const Rect shown = captureRect(node);
    int width = static_cast<int>(std::lround(shown.size.width * scale));
    int height = static_cast<int>(std::lround(shown.size.height * scale));
    // Tested after rounding, since a thin sliver can round to zero pixels: 0.4 units at scale 1
    // gives 0.
    if (width <= 0 || height <= 0) {
        log("captureNode - error, node %s shows nothing on screen", node->getName().c_str());
        return Image();
    }
    if (!Director::getInstance().getRenderer()) {
        return Image();  // headless: nothing to draw with
    }
    RefPtr<RenderTexture> target = RenderTexture::create(width, height);
    if (!target || !target->beginWithClear({0, 0, 0, 0})) {
        return Image();
    }
    // The node's ancestors place it on screen; then the shown rectangle's corner goes to the
    // picture's origin and design units become pixels.
    AffineTransform parentToWorld = node->getParent() ? node->getParent()->getNodeToWorldTransform()
                                                      : AffineTransform::identity();
    // The shift precedes the scale because the corner is in design units. With the corner at (100,
    // 50) and scale 2, world point (110, 60) moves to (10, 10), then to pixel (20, 20).
    AffineTransform toPicture =
        parentToWorld.concat(AffineTransform{1, 0, 0, 1, -shown.origin.x, -shown.origin.y})
            .concat(AffineTransform{scale, 0, 0, scale, 0, 0});
    node->visit(*Director::getInstance().getRenderer(), toPicture);
    target->end();
    return target->newImage();
}

}  // namespace engine
