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
// - Batching: submissions accumulate in one vertex buffer; consecutive ones with the same
//   texture, program state (and values), blend function and clip share a draw call. The frame's
//   draw calls are held back and issued together (one buffer upload) when the target changes,
//   pixels are read or the frame ends. Draw order is submission order, the node tree order.
//   Uniform values are applied as they are when the calls are issued: set them while updating,
//   not between the draws of one frame.
// - Covered draws: a quad that is opaque (opaque picture or colour, full alpha, default
//   program, source-over blend) and fills the whole target with no clip hides everything held
//   back for that target, which is dropped unsent (getLastFrameCovered counts the draws).
// - Opaque draw calls (every quad in them opaque) go out with blending off.
// - 1:1 quads: a draw call of the default program whose quads all show their texture unscaled
//   at whole pixels samples with nearest filtering, which gives the same pixels as linear there
//   and costs less (other programs may sample beside the texel, as a blur does).
// - White quads: a draw call of the default program whose vertex colours are all opaque white
//   uses a program that only samples (the same pixels, one multiply and varying fewer).
// - Fill: the pixels each draw covers after clipping to the target (or the clip) are counted;
//   getLastFrameFill gives them in screens (pixels over the frame's area), render targets
//   included, covered draws excluded.
// - The depth and stencil buffers the context has are never used, so never cleared.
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
    Color4F getClearColor() const { return clearColor_; }
    // The shortcuts that give the same pixels for less (covered draws dropped, opaque calls
    // unblended, nearest sampling of 1:1 quads, the sampling-only program), on by default; off,
    // every draw goes out as submitted, for comparing pictures and costs.
    void setShortcuts(bool on) { shortcuts_ = on; }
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
    unsigned getLastFrameCovered() const { return lastCovered_; }
    // Pixels drawn in the last frame over the pixels of the screen.
    double getLastFrameFill() const { return lastFill_; }
    // Pixels drawn so far in the frame in progress.
    double getFillPixels() const { return fillPixels_ + pendingFill_; }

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

    // Draw calls held back for the bound target.
    struct Batch {
        const Texture2D* texture = nullptr;
        ProgramState* state = nullptr;
        unsigned stateVersion = 0;
        BlendFunc blend = BlendFunc::premultiplied();
        bool clipped = false;
        PixelRect clip;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        unsigned draws = 0;
        bool opaque = true;    // every quad opaque: no blending needed
        bool oneToOne = true;  // every quad 1:1: nearest sampling gives the same pixels
        bool white = true;     // every vertex colour opaque white: the texel is the colour
    };
    // What the quads of one submission are, beyond culling.
    struct Submission {
        bool opaque = false;
        bool oneToOne = false;
        bool white = false;
        bool coversTarget = false;
        double pixels = 0;
    };

    void bindTarget();
    void applyScissor();
    Submission inspect(const Texture2D* texture, ProgramState* state, BlendFunc blend,
                       const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) const;
    // Whether every texel of the texture is opaque (the white texel, opaque picture files).
    bool isOpaque(const Texture2D* texture) const;
    // Drops every held-back draw of the bound target: a later quad hides them all.
    void dropCovered();
    // Sends the held-back draw calls to GL.
    void issue();

    bool ready_ = false;
    bool shortcuts_ = true;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    RefPtr<Texture2D> white_;
    RefPtr<ProgramState> samplingOnly_;  // the default program without the colour
    Color4F clearColor_{0, 0, 0, 1};

    TargetState current_;
    std::vector<TargetState> saved_;

    std::vector<GLVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    mutable const Texture2D* opacityOf_ = nullptr;  // the texture last asked about this frame
    mutable bool opaque_ = false;

    unsigned drawCalls_ = 0;
    unsigned lastDrawCalls_ = 0;
    unsigned culled_ = 0;
    unsigned lastCulled_ = 0;
    unsigned covered_ = 0;
    unsigned lastCovered_ = 0;
    double fillPixels_ = 0;   // issued this frame
    double pendingFill_ = 0;  // held back, not yet issued
    double lastFill_ = 0;
};

}  // namespace engine
