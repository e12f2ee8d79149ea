// Draws every particle system among its children in one draw call, with one texture: hundreds
// of small emitters (the stars of the night sky) cost one call instead of hundreds.
//
// Ownership: the batch retains its children like any node and owns its vertex buffer; it refers
// to its texture by asset path (the texture cache owns the texture).
//
//   auto* stars = engine::ParticleBatchNode::create("gui/sprites/star.png", 4000);
//   sky->addChild(stars, 0, "stars");
//   for (int i = 0; i < 400; ++i) {
//       stars->addChild(makeStar());   // a ParticleSystem; its own texture is not used here
//   }
//
// NOTE: children that are not particle systems are not drawn by the batch. The capacity is the
// number of particles the buffer is sized for at creation; it grows when the children hold more,
// so no particle is ever dropped.
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/extras/QuadList.h"
#include "engine/extras/TextureSlot.h"

namespace engine {

class ParticleBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 500;

    static ParticleBatchNode* create(const std::string& textureFile,
                                     size_t capacity = kDefaultCapacity);
    bool init(const std::string& textureFile, size_t capacity);
    const char* getKind() const override { return "ParticleBatchNode"; }

    const std::string& getTexture() const { return texture_.getPath(); }
    void setTexture(const std::string& file) { texture_.setPath(file); }
    // As the renderer takes it (premultiplied); the default is BlendFunc::premultiplied().
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Particles the buffer holds without growing.
    size_t getCapacity() const { return quads_.capacity(); }

    // Fills the buffer with the quads of every visible particle-system child, in draw order,
    // in world space through `toWorld` (the batch's own node-to-world transform); returns the
    // number of quads.
    size_t collectQuads(const AffineTransform& toWorld);
    const std::vector<QuadVertices>& getQuads() const { return quads_.quads(); }

    // Draws all children at once (one draw call up to QuadList::kMaxQuadsPerCall particles);
    // the children's own draw is never called. Returns nothing; see getLastDrawCalls.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    size_t getLastDrawCalls() const { return lastDrawCalls_; }

private:
    TextureSlot texture_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    QuadList quads_;
    size_t lastDrawCalls_ = 0;
};

}  // namespace engine
