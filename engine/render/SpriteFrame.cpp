/*
 * Makes frames for a whole texture or for a part of an atlas page. The one-argument create works
 * out an untrimmed rectangle and hands over to the other create; init refuses a null texture
 * before it changes the frame.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

// Out of line, where Texture2D is complete: the frame retains and releases its page.
SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    // Tested ahead of init's own check because the size is read from the texture first.
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return create(texture, {0, 0, size.width, size.height}, false, {0, 0}, size);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    if (!texture) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
