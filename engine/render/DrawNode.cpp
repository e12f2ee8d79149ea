/*
 * Collects shapes as coloured triangles in the node's own space and submits them on each draw. The
 * draw calls only append to vertices_; placement, tint and opacity are applied to copies at draw
 * time, so moving or fading the node needs no rebuilding of shapes.
 */
#include "engine/render/DrawNode.h"

#include <cmath>  // Required for: std::sin, std::cos

namespace engine {

namespace {
constexpr int kCapSegments = 12;

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 becomes 128 and 1.5 becomes 255.
Color4B toBytes(const Color4F& c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : std::lround(v * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

DrawNode* DrawNode::create() {
    return createObject<DrawNode>();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    vertices_.push_back({a, {0.5f, 0.5f}, color});
    vertices_.push_back({b, {0.5f, 0.5f}, color});
    vertices_.push_back({c, {0.5f, 0.5f}, color});
}

// A fan of 12 triangles around the centre, 36 vertices for each dot.
void DrawNode::drawDot(Vec2 centre, float radius, const Color4F& color) {
    Color4B c = toBytes(color);
    const float step = 2 * 3.14159265f / kCapSegments;
    for (int i = 0; i < kCapSegments; ++i) {
        Vec2 p0 = centre + Vec2(std::cos(step * i), std::sin(step * i)) * radius;
        Vec2 p1 = centre + Vec2(std::cos(step * (i + 1)), std::sin(step * (i + 1))) * radius;
        addTriangle(centre, p0, p1, c);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    if (radius <= 0) {
        return;
    }
    Color4B c = toBytes(color);
    Vec2 d = to - from;
    float length = d.length();
    // A zero-length segment has no direction and would divide by zero, so it is drawn as its caps
    // alone.
    if (length > 0) {
        // The normal scaled to the radius: from (0, 0) to (10, 0) with radius 2 gives n = (0, 2),
        // a strip from y = -2 to y = 2.
        Vec2 n = Vec2(-d.y, d.x) * (radius / length);
        addTriangle(from + n, from - n, to + n, c);
        addTriangle(to + n, from - n, to - n, c);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    Color4B c = toBytes(color);
    Vec2 b(destination.x, origin.y), d(origin.x, destination.y);
    addTriangle(origin, b, destination, c);
    addTriangle(origin, destination, d, c);
}

void DrawNode::clear() {
    vertices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (vertices_.empty() || getDisplayedOpacity() == 0) {
        return;
    }
    const unsigned alpha = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    // Submitted in slices that stay within 16-bit indices.
    constexpr size_t kSlice = 3 * 20000;
    std::vector<Vertex> world;
    std::vector<uint16_t> indices;
    for (size_t start = 0; start < vertices_.size(); start += kSlice) {
        size_t end = std::min(vertices_.size(), start + kSlice);
        world.clear();
        indices.clear();
        for (size_t i = start; i < end; ++i) {
            Vertex v = vertices_[i];
            v.position = toWorld.apply(v.position);
            // Opacity multiplies the shape's own alpha, 128 at opacity 128 giving 64; the colour
            // is premultiplied only afterwards, to match the blend function below.
            unsigned a = v.color.a * alpha / 255;
            Color3B rgb{static_cast<uint8_t>(v.color.r * tint.r / 255),
                        static_cast<uint8_t>(v.color.g * tint.g / 255),
                        static_cast<uint8_t>(v.color.b * tint.b / 255)};
            v.color = premultipliedColor(rgb, static_cast<uint8_t>(a));
            world.push_back(v);
            // Indices restart at 0 in each slice, because each call passes its own vertex array.
            indices.push_back(static_cast<uint16_t>(i - start));
        }
        renderer.drawTriangles(nullptr, ownProgramState(), BlendFunc::premultiplied(), world.data(),
                               world.size(), indices.data(), indices.size());
    }
}

}  // namespace engine
