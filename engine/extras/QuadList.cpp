/*
 * Splits a list of quads into draw calls that 16-bit indices can address. Every call points at its
 * own first vertex, so one index buffer starting at 0 serves them all.
 */
#include "engine/extras/QuadList.h"

#include <algorithm>  // Required for: std::min

namespace engine {

size_t QuadList::draw(Renderer& renderer, const Texture2D* texture, BlendFunc blend,
                      ProgramState* state) {
    return drawRange(renderer, texture, blend, 0, quads_.size(), state);
}

size_t QuadList::drawRange(Renderer& renderer, const Texture2D* texture, BlendFunc blend,
                           size_t begin, size_t length, ProgramState* state) {
    // Comparing the length with what is left, instead of adding first, avoids overflow for a huge
    // length; a begin past the end draws nothing.
    size_t end = begin < quads_.size() ? begin + std::min(length, quads_.size() - begin) : begin;
    size_t calls = 0;
    for (size_t first = begin; first < end; first += kMaxQuadsPerCall) {
        size_t count = std::min(kMaxQuadsPerCall, end - first);
        // The same indices serve every call: they grow once to the largest call seen.
        while (indices_.size() < count * 6) {
            // Six indices stand for four vertices: with 12 stored, the next quad starts at vertex
            // 8. The last quad of a full call ends at 65535, the highest 16-bit value.
            auto base = static_cast<uint16_t>(indices_.size() / 6 * 4);
            for (uint16_t corner : {0, 1, 2, 2, 1, 3}) {
                indices_.push_back(static_cast<uint16_t>(base + corner));
            }
        }
        renderer.drawTriangles(texture, state, blend, &quads_[first].bl, count * 4, indices_.data(),
                               count * 6);
        ++calls;
    }
    return calls;
}

}  // namespace engine
