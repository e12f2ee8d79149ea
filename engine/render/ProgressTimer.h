// A radial progress ring over a sprite: the sprite shows only in the sector swept clockwise from
// twelve o'clock up to the percentage.
// Ownership: the timer retains its sprite (not a child: the timer draws it).
//
//   auto* ring = ProgressTimer::create(Sprite::createWithSpriteFrameName("ring.png"));
//   ring->setPercentage(75);
//
//          12
//     +----+----+      the sector runs from the top middle, clockwise; the polygon is the
//     |    |   /|      centre, the top middle, the corners passed and the point where the
//     |    C  / |      sweep leaves the rectangle
//     |     \/  |
#pragma once

#include <vector>  // Required for: the swept polygon

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);
    const char* getKind() const override { return "ProgressTimer"; }

    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    // The swept polygon in the timer's space (a fan around the centre), for drawing and tests.
    std::vector<Vertex> computeFan(Color4B color) const;

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
