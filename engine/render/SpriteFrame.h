// One picture of an atlas page: where it lies in the page and how it was trimmed.
//
// Ownership: a frame retains its texture page; the frame cache and sprites retain frames.
//
//   SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("icon_bison.png");
//   Size full = frame->getOriginalSize();   // the untrimmed picture, what a sprite measures
//
//   page (pixels, y down)            untrimmed source (W x H)
//   +---------------------+          +-----------------+
//   |  rect.origin        |          |    +-------+    |  offset = centre of the trimmed
//   |   +-----+           |          |    |trimmed|    |  rect minus centre of the source,
//   |   |  w  | h         |          |    +-------+    |  in pixels, y up
//   |   +-----+           |          +-----------------+
//   +---------------------+
// A rotated frame is stored turned 90 degrees clockwise and occupies h x w in the page; `rect`
// keeps w and h in the source orientation.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    SpriteFrame();
    ~SpriteFrame() override;
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // A frame of a whole texture, untrimmed.
    static SpriteFrame* create(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
