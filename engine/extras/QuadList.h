// A list of textured quads drawn with as few draw calls as the 16-bit index limit allows: one
// for up to kMaxQuadsPerCall quads.
//
// Ownership: a plain value; it owns its vertex and index storage, which it keeps between frames
// so that a steady scene allocates nothing.
//
//   QuadList quads;
//   quads.clear();
//   emitter->appendQuads(quads.quads(), toWorld);
//   quads.draw(renderer, texture, BlendFunc::premultiplied());
#pragma once

#include <cstdint>  // Required for: uint16_t
#include <vector>   // Required for: std::vector

#include "engine/core/Renderer.h"

namespace engine {

class QuadList {
public:
    // 4 vertices a quad, indexed with 16 bits.
    static constexpr size_t kMaxQuadsPerCall = 65536 / 4;

    void clear() { quads_.clear(); }
    std::vector<QuadVertices>& quads() { return quads_; }
    const std::vector<QuadVertices>& quads() const { return quads_; }
    void reserve(size_t quadCount) { quads_.reserve(quadCount); }
    size_t capacity() const { return quads_.capacity(); }
    // Returns the number of draw calls made (0 when empty).
    size_t draw(Renderer& renderer, const Texture2D* texture, BlendFunc blend,
                ProgramState* state = nullptr);
    // The quads [first, first + count) only (clamped to the list).
    size_t drawRange(Renderer& renderer, const Texture2D* texture, BlendFunc blend, size_t first,
                     size_t count, ProgramState* state = nullptr);

private:
    std::vector<QuadVertices> quads_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
