// A node that shows a picture: an atlas frame, an image file or a texture rectangle.
//
// Ownership: a sprite retains its frame and texture (which the caches also hold) and its
// program state; it refers to nothing it does not retain.
//
//   auto* bison = Sprite::createWithSpriteFrameName("icon_bison.png");   // nullptr if unknown
//   auto* sky = Sprite::create("gui/sprites/sky.png");
//   bison->setFlippedX(true);
//   bison->setOpacity(128);
//
// The content size is the untrimmed picture's size, known without GL. The anchor starts at the
// middle. Trimmed transparent borders are not drawn but still count in the content size.
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/ProgramStateHolder.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite : public Node, public ProgramStateHolder {
public:
    // An empty sprite; it draws nothing until given a frame or texture.
    static Sprite* create();
    // From an image file (asset path); nullptr (logged) when unreadable.
    static Sprite* create(const std::string& imagePath);
    // From a frame of a loaded atlas; nullptr (logged) when no atlas has it.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    const char* getKind() const override { return "Sprite"; }

    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows this rectangle of the texture (pixels, origin top-left), untrimmed; the content
    // size becomes its size.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The quad the sprite draws, in its own space (texture coordinates included).
    QuadVertices computeQuad(Color4B color) const;

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
