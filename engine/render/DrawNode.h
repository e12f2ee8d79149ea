// A node that draws shapes made by calls: segments with round ends, rectangles, dots. Calls
// accumulate until clear().
// Ownership: as any node; it owns its vertices.
//
//   auto* path = DrawNode::create();
//   path->drawSegment({100, 100}, {600, 400}, 4, {0.28f, 0.15f, 0.04f, 1});
//   path->drawSegment({600, 400}, {900, 300}, 4, {0.28f, 0.15f, 0.04f, 1});
#pragma once

#include <vector>  // Required for: the shapes

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/ProgramStateHolder.h"

namespace engine {

class DrawNode : public Node, public ProgramStateHolder {
public:
    static DrawNode* create();
    const char* getKind() const override { return "DrawNode"; }

    // A segment `radius` wide on each side of the line, with round caps.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    void drawDot(Vec2 centre, float radius, const Color4F& color);
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void clear();
    size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    std::vector<Vertex> vertices_;  // triangles, three by three, straight colours
};

}  // namespace engine
