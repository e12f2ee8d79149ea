// A texture that nodes are drawn into: begin with a clear colour, visit nodes, end.
//
// Ownership: whoever creates it retains it (the blur layer retains its two); it retains its
// texture and owns its GL framebuffer. Sprites showing the texture retain the texture only.
//
//   RenderTexture* target = RenderTexture::create(270, 480, PixelFormat::RGB565);
//   if (target->beginWithClear({0, 0, 0, 0})) {
//       target->visit(landscape);     // the node with its own transform; a world unit = a pixel
//       target->end();
//   }
//   Image picture = target->newImage();   // rows top down
//
// Drawing needs the director's renderer (a GL context); headless, begin fails and the texture
// keeps its size with no picture. The texture is stored bottom row first, as GL draws: a sprite
// shows it upright when flipped vertically.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Node;
class Renderer;

class RenderTexture : public Ref {
public:
    RenderTexture() = default;
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    bool init(int width, int height, PixelFormat format);

    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return texture_->getPixelsWide(); }
    int getPixelsHigh() const { return texture_->getPixelsHigh(); }

    // Starts drawing into the texture, cleared first; false when there is nothing to draw with.
    bool beginWithClear(const Color4F& clear);
    // Draws a node and its subtree, the node placed by its own transform.
    void visit(Node* node);
    void end();
    bool isDrawing() const { return renderer_ != nullptr; }

    // The texture's pixels, rows top down (premultiplied); empty when it was never drawn.
    Image newImage();

    // --- renderer side (GL context current): the framebuffer, made on first use; 0 on failure ---
    unsigned getFramebuffer();

protected:
    ~RenderTexture() override;

private:
    RefPtr<Texture2D> texture_;
    unsigned framebuffer_ = 0;
    bool failed_ = false;
    bool drawn_ = false;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
