// A node whose children show only inside a rectangle of its own space; clips nest, each inside
// the ones around it.
// Ownership: as any node.
//
//   auto* clipper = ClippingRectangleNode::create({0, 0, 900, 300});
//   clipper->addChild(scrollingText);
//
// NOTE: the clip is the axis-aligned bounds of the rectangle in the world: rotating a clipping
// node clips to the box around the turned rectangle.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    static ClippingRectangleNode* create();
    bool init(const Rect& clippingRegion);
    bool init() override { return init(Rect()); }
    const char* getKind() const override { return "ClippingRectangleNode"; }

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace engine
