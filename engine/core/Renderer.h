// What the node tree draws into. Nodes describe; a renderer turns their calls into pictures.
// The engine's render layer implements it (engine/render/GLRenderer.h); headless runs have none,
// and nothing is drawn, so every node works without a window or GPU.
//
// Ownership: the director refers to the renderer it is given and never deletes it. Submitted
// vertices are copied; textures and program states must live until the frame (or the render
// target) ends, which the nodes holding them guarantee.
//
//   void MyNode::draw(Renderer& renderer, const AffineTransform& toWorld) {
//       QuadVertices quad = ...;                       // world positions, premultiplied colours
//       renderer.drawQuad(texture_, programState_, BlendFunc::premultiplied(), quad);
//   }
//
// Blend convention, everywhere: textures hold premultiplied alpha (PNGs are straight alpha on
// disk and are premultiplied when loaded), vertex colours are premultiplied too, and the blend is
// (ONE, ONE_MINUS_SRC_ALPHA). Art tools and shaders follow it.
//
// Coordinates: world units are design units, y up, origin bottom-left. Inside a render target a
// world unit is one pixel of the target.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t, uint16_t

#include "engine/core/Geometry.h"

namespace engine {

class Texture2D;
class ProgramState;
class RenderTexture;

// One vertex as nodes submit it: a world position, a texture coordinate (0..1, v down the
// picture) and a premultiplied colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Four corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct QuadVertices {
    Vertex bl, br, tl, tr;
};
static_assert(sizeof(QuadVertices) == 4 * sizeof(Vertex), "a quad is four packed vertices");

// GL blend factors by value, so the interface needs no GL header.
struct BlendFunc {
    unsigned src;
    unsigned dst;

    static constexpr BlendFunc premultiplied() { return {1u, 0x0303u}; }  // ONE, 1 - SRC_ALPHA
    static constexpr BlendFunc additive() { return {1u, 1u}; }            // ONE, ONE
    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }
};

// Premultiplies a straight colour with an opacity, the form vertices carry.
constexpr Color4B premultipliedColor(Color3B rgb, uint8_t alpha) {
    return {static_cast<uint8_t>(rgb.r * alpha / 255), static_cast<uint8_t>(rgb.g * alpha / 255),
            static_cast<uint8_t>(rgb.b * alpha / 255), alpha};
}

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Covers the whole visible screen with a colour (fade transitions).
    virtual void drawScreenOverlay(Color3B color, uint8_t opacity) = 0;

    // Indexed triangles, drawn after everything submitted before. A null texture draws with a
    // white texel, a null program state with the default textured program.
    virtual void drawTriangles(const Texture2D* texture, ProgramState* state, BlendFunc blend,
                               const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount) {}
    // One quad (two triangles).
    void drawQuad(const Texture2D* texture, ProgramState* state, BlendFunc blend,
                  const QuadVertices& quad) {
        static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, state, blend, &quad.bl, 4, kIndices, 6);
    }

    // Restricts drawing to a world rectangle (intersected with the one already pushed) until the
    // matching pop.
    virtual void pushClip(const Rect& worldRect) {}
    virtual void popClip() {}

    // Sends everything submitted so far into `target` until popTarget; false when the target
    // cannot be drawn into (no GL, no framebuffer), in which case popTarget must not be called.
    virtual bool pushTarget(RenderTexture& target) { return false; }
    virtual void popTarget() {}
};

}  // namespace engine
