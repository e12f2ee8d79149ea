// A renderer that draws nothing and remembers each draw call: what the extras' nodes hand over.
#pragma once

#include <vector>  // Required for: std::vector

#include "engine/core/Renderer.h"

namespace test {

class CountingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::vector<engine::Vertex> vertices;
        size_t indexCount;
    };

    void beginFrame() override {}
    void endFrame() override {}
    void drawScreenOverlay(engine::Color3B, uint8_t) override {}
    void drawTriangles(const engine::Texture2D* texture, engine::ProgramState*,
                       engine::BlendFunc blend, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override {
        calls.push_back({texture, blend, {vertices, vertices + vertexCount}, indexCount});
        for (size_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) {
                badIndices = true;
            }
        }
    }

    std::vector<Call> calls;
    bool badIndices = false;
};

}  // namespace test
