#include "engine/render/NodeCapture.h"

#include <cmath>  // Required for: std::lround

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Image captureNode(Node* node, float scale) {
    if (!node || scale <= 0) {
        return Image();
    }
    Size size = node->getContentSize();
    int width = static_cast<int>(std::lround(size.width * scale));
    int height = static_cast<int>(std::lround(size.height * scale));
    if (width <= 0 || height <= 0) {
        log("captureNode - error, node %s has no size", node->getName().c_str());
        return Image();
    }
    RefPtr<RenderTexture> target = RenderTexture::create(width, height);
    if (!target || !target->beginWithClear({0, 0, 0, 0})) {
        return Image();
    }
    // Undo the node's place in its parent, then scale: the node's space fills the picture.
    AffineTransform toPicture = node->getNodeToParentTransform().inverse().concat(
        AffineTransform{scale, 0, 0, scale, 0, 0});
    Renderer* renderer = Director::getInstance().getRenderer();
    node->visit(*renderer, toPicture);
    target->end();
    return target->newImage();
}

}  // namespace engine
