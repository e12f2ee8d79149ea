/*
 * Turns a sprite frame into a textured quad. Every way of giving the sprite a picture ends in
 * setSpriteFrame(SpriteFrame*), with bare textures and rectangles wrapped in a frame first, so
 * drawing handles one case. draw() has computeQuad() lay out the corners in the node's space,
 * moves them to world space and hands them to the renderer.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& imagePath) {
    Texture2D* texture = TextureCache::getInstance().addImage(imagePath);
    if (!texture) {
        log("Sprite::create - error, no image %s", imagePath.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite::createWithSpriteFrameName - error, no frame %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (sprite) {
        // Works only after the texture is set, since setTextureRect() takes the texture from the
        // current frame.
        sprite->setTextureRect(rect);
    }
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = frame;
    // Overwrites an earlier resize, so a custom content size has to be set after the frame.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite::setSpriteFrame - error, no frame %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(SpriteFrame::create(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!frame_) {
        return;
    }
    // With no offset and the original size equal to the rectangle's, computeQuad() finds no
    // trimmed margin.
    setSpriteFrame(SpriteFrame::create(frame_->getTexture(), rect, false, {0, 0}, rect.size));
}

QuadVertices Sprite::computeQuad(Color4B color) const {
    QuadVertices quad{};
    if (!frame_) {
        return quad;
    }
    const Rect& r = frame_->getRect();
    // Width and height of the upright picture; a rotated frame takes up h by w on its page.
    const float w = r.size.width;
    const float h = r.size.height;
    const Size full = frame_->getOriginalSize();
    const Vec2 offset = frame_->getOffset();
    // The trimmed picture sits at the source's centre plus the offset (y up).
    const float x0 = (full.width - w) / 2 + offset.x;
    // For a 100x80 source trimmed to 60x40 with offset (5, -10), x0 is 20 + 5 = 25 and y0 is 20 -
    // 10 = 10.
    const float y0 = (full.height - h) / 2 + offset.y;
    // Scale the frame to the content size when the node was resized.
    const Size content = getContentSize();
    // The scale applies to the margins as well: with that source resized to 200 wide, sx is 2 and
    // the left edge moves from 25 to 50. An empty source size gives 1 and avoids a division by
    // zero.
    const float sx = full.width > 0 ? content.width / full.width : 1;
    const float sy = full.height > 0 ? content.height / full.height : 1;

    const Texture2D* texture = frame_->getTexture();
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const bool rotated = frame_->isRotated();
    // Texture coordinate of a point of the source picture (x right, y down, in pixels).
    auto texAt = [&](float x, float y) -> Vec2 {
        // Mirroring comes before the turn, so it follows the upright picture's axes for rotated
        // frames too.
        if (flippedX_) {
            x = w - x;
        }
        if (flippedY_) {
            y = h - y;
        }
        // Stored turned clockwise: source (x, y) lies at page (rect.x + h - y, rect.y + x).
        Vec2 page = rotated ? Vec2(r.origin.x + h - y, r.origin.y + x)
                            : Vec2(r.origin.x + x, r.origin.y + y);
        // For a rotated 60x40 frame at (10, 20), source (0, 0) lies at page (50, 20) and source
        // (60, 40) at (10, 80). Dividing by the page size gives 0..1 coordinates.
        return {page.x / tw, page.y / th};
    };
    // Positions grow upwards but source y grows downwards, so the bottom corners sample y = h and
    // the top ones y = 0.
    quad.bl = {{x0 * sx, y0 * sy}, texAt(0, h), color};
    quad.br = {{(x0 + w) * sx, y0 * sy}, texAt(w, h), color};
    quad.tl = {{x0 * sx, (y0 + h) * sy}, texAt(0, 0), color};
    quad.tr = {{(x0 + w) * sx, (y0 + h) * sy}, texAt(w, 0), color};
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!frame_ || getDisplayedOpacity() == 0) {
        return;
    }
    QuadVertices quad = computeQuad(premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        v->position = toWorld.apply(v->position);
    }
    // Passes null when the node has no state of its own, unlike getProgramState(), which leaves
    // the renderer to pick the state that suits the texture.
    renderer.drawQuad(frame_->getTexture(), ownProgramState(), blend_, quad);
}

}  // namespace engine
