// The OpenGL ES 2 renderer: a batched triangle renderer behind engine::Renderer.
//
// Ownership: whoever makes the renderer owns it (the desktop shell, a test) and hands the
// director a pointer; it owns its GL buffers and white texel. A GL ES 2 context must be current
// from init() until the renderer goes.
//
//   engine::GLRenderer renderer;
//   renderer.init();                                // context current
//   director.setRenderer(&renderer);
//   director.mainLoop(1.0f / 60);                   // the scene is drawn
//   Image shot = renderer.readScreen();             // what the frame shows, rows top down
//
// Design notes:
// - Batching: submissions accumulate in one vertex buffer and go out as one draw call until the
//   texture, the program state (or its values), the blend function or the clip changes. Draw
//   order is submission order, which is the node tree order.
// - Positions are turned into clip space on the CPU, so programs need no projection matrix and
//   shapes, labels and sprites share draw calls (a white texel stands in for "no texture").
// - Culling: triangles whose bounds lie wholly outside the target (or the clip) are dropped.
// - Blend convention: premultiplied alpha, (ONE, ONE_MINUS_SRC_ALPHA); see Renderer.h.
#pragma once

#include <cstdint>  // Required for: uint16_t, uint8_t
#include <vector>   // Required for: std::vector

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer() = default;
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Makes the GL buffers; false (logged) without a usable context.
    bool init();

    void beginFrame() override;
    void endFrame() override;
    void drawScreenOverlay(Color3B color, uint8_t opacity) override;
    void drawTriangles(const Texture2D* texture, ProgramState* state, BlendFunc blend,
                       const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool pushTarget(RenderTexture& target) override;
    void popTarget() override;

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    // Sends what is batched to GL now.
    void flush();
    // The whole screen as drawn so far (flushes first).
    Image readScreen();
    // The pixels of the bound target (flushes first), rows top down.
    Image readPixels(int width, int height);

    // Figures of the last finished frame, and of the frame in progress.
    unsigned getLastFrameDrawCalls() const { return lastDrawCalls_; }
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getLastFrameCulled() const { return lastCulled_; }

private:
    struct GLVertex {
        float x, y, u, v;
        uint8_t color[4];
    };
    // World to clip space: clip = world * scale + offset.
    struct Projection {
        float sx = 1, sy = 1, tx = 0, ty = 0;
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct TargetState {
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
        Projection projection;
        std::vector<PixelRect> clips;
    };

    void bindTarget();
    void applyScissor();

    bool ready_ = false;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    RefPtr<Texture2D> white_;
    Color4F clearColor_{0, 0, 0, 1};

    TargetState current_;
    std::vector<TargetState> saved_;

    std::vector<GLVertex> vertices_;
    std::vector<uint16_t> indices_;
    const Texture2D* batchTexture_ = nullptr;
    ProgramState* batchState_ = nullptr;
    unsigned batchStateVersion_ = 0;
    BlendFunc batchBlend_ = BlendFunc::premultiplied();

    unsigned drawCalls_ = 0;
    unsigned lastDrawCalls_ = 0;
    unsigned culled_ = 0;
    unsigned lastCulled_ = 0;
};

}  // namespace engine
