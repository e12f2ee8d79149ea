// The band of clouds drifting across the top 30 % of a clear camp sky. A fixed number of clouds
// (one to three) travel the same way at the same base speed; each one that leaves is replaced by
// one entering from the edge they all come from, and the pictures repeat every ten clouds.
//
// Ownership: the camp's "sky" owns the node; the node owns its cloud sprites, which remove
// themselves at the end of their path.
//
//   auto* clouds = UIClouds::create(V);                // V the visible size
//   clouds->setAnchorPoint({0.5f, 1.0f});
//   clouds->setPositionNormalized({0.5f, 1.0f});
//   sky->addChild(clouds);
//
//   y ^  Hc = 0.3 V.height
//     |   xl = -w/2 ........................... xr = Wc + h
//     |   direction 0: clouds travel xl -> xr; direction 1: mirrored, xr -> xl
#pragma once

#include <vector>  // Required for: the picture order

#include "engine/core/Geometry.h"  // Required for: Size
#include "engine/core/Node.h"      // Required for: the node the band is

namespace engine {
class Sprite;
}

namespace Veyrun {

class UIClouds : public engine::Node {
public:
    static constexpr int kPictures = 10;

    static UIClouds* create(engine::Size visibleSize);
    const char* getKind() const override { return "UIClouds"; }

    // Adds one cloud: entering at its edge (`fromEdge`) or anywhere along its path.
    engine::Sprite* createCloud(bool fromEdge);

    float getSpeedFactor() const { return speedFactor_; }
    int getDirection() const { return direction_; }
    const std::vector<int>& getCloudIds() const { return cloudIds_; }
    int getNextCloud() const { return nextCloud_; }

protected:
    UIClouds() = default;
    bool initWithSize(engine::Size visibleSize);

private:
    float speedFactor_ = 0.0f;
    int direction_ = 0;
    std::vector<int> cloudIds_;
    int nextCloud_ = 0;
};

}  // namespace Veyrun
