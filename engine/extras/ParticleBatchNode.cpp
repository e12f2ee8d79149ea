/*
 * Gathers the quads of its visible particle-system children into one buffer on every visit,
 * converted to world space, and draws that buffer with the batch's own texture and blend.
 */
#include "engine/extras/ParticleBatchNode.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, size_t capacity) {
    return createObject<ParticleBatchNode>(textureFile, capacity);
}

bool ParticleBatchNode::init(const std::string& textureFile, size_t capacity) {
    texture_.setPath(textureFile);
    quads_.reserve(capacity);
    return true;
}

size_t ParticleBatchNode::collectQuads(const AffineTransform& toWorld) {
    // The systems append to the buffer, so the quads of the previous pass must go first.
    quads_.clear();
    size_t quads = 0;
    for (Node* child : getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        // Only emitters live in a batch; anything else would need its own draw call.
        auto* system = dynamic_cast<ParticleSystem*>(child);
        if (system) {
            quads += system->appendQuads(quads_.quads(),
                                         system->getNodeToParentTransform().concat(toWorld));
        }
    }
    return quads;
}

void ParticleBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden batch leaves lastDrawCalls_ untouched, so the count is still that of the last visit
    // that drew.
    if (!isVisible()) {
        return;
    }
    collectQuads(getNodeToParentTransform().concat(parentToWorld));
    lastDrawCalls_ = quads_.draw(renderer, texture_.get(), blend_);
}

}  // namespace engine
