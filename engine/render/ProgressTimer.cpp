/*
 * Shows a sprite as a pie that grows from twelve o'clock, clockwise or reversed. computeFan cuts
 * the sprite's quad to the swept part, as a centre point followed by rim points in sweep order,
 * and draw turns that into indexed triangles in world space. Texture, program and blending come
 * from the sprite, while colour and opacity come from the timer.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>  // Required for: std::clamp
#include <cmath>      // Required for: std::sin, std::cos

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createObject<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) {
        return false;
    }
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    // Copied once here, so a later change of the sprite's size does not reach the timer's own.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

std::vector<Vertex> ProgressTimer::computeFan(Color4B color) const {
    std::vector<Vertex> fan;
    if (percentage_ <= 0) {
        return fan;
    }
    QuadVertices q = sprite_->computeQuad(color);
    const float x0 = q.bl.position.x, x1 = q.br.position.x;
    const float y0 = q.bl.position.y, y1 = q.tl.position.y;
    // A flat or flipped quad gives an empty fan; past this point the divisions in at() have
    // positive divisors.
    if (x1 <= x0 || y1 <= y0) {
        return fan;
    }
    // A point of the quad and its texture coordinate, by bilinear interpolation of the corners.
    auto at = [&](float x, float y) {
        float s = (x - x0) / (x1 - x0);
        float t = (y - y0) / (y1 - y0);
        Vec2 bottom = q.bl.texCoord * (1 - s) + q.br.texCoord * s;
        Vec2 top = q.tl.texCoord * (1 - s) + q.tr.texCoord * s;
        return Vertex{{x, y}, bottom * (1 - t) + top * t, color};
    };
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The hub comes first and the start of the sweep second, the order the indices in draw rely
    // on.
    fan.push_back(at(cx, cy));
    fan.push_back(at(cx, y1));
    // Angles clockwise from twelve o'clock, in turns (0..1), of the corners in sweep order.
    const float pi = 3.14159265f;
    auto turnOf = [&](float x, float y) {
        float a = std::atan2(x - cx, y - cy) / (2 * pi);  // clockwise from up
        // atan2 gives negative angles on the left half. On a square the top-left corner comes out
        // as -0.125 and becomes 0.875.
        return a < 0 ? a + 1 : a;
    };
    struct Corner {
        float x, y;
    };
    Corner corners[4] = {{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
    // Swapping left with right keeps the corners in the order a counter-clockwise sweep meets
    // them.
    if (reverse_) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    const float sweep = percentage_ / 100.0f;
    for (const Corner& c : corners) {
        float turn = turnOf(c.x, c.y);
        if (reverse_) {
            turn = 1 - turn;
        }
        // Strict, because a corner exactly at the sweep is added below as the exit point. At 50
        // percent on a square, the corners at 0.125 and 0.375 pass.
        if (turn < sweep) {
            fan.push_back(at(c.x, c.y));
        }
    }
    // Where the sweep leaves the rectangle.
    float angle = sweep * 2 * pi;
    float dx = std::sin(angle) * (reverse_ ? -1.0f : 1.0f);
    float dy = std::cos(angle);
    float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // The nearer wall decides the exit. At 25 percent of a 100 by 100 quad the direction is (1,
    // 0): dy is about zero and skipped, so scale is 50 and the ray leaves at the middle of the
    // right side.
    float scale = 1e9f;
    if (std::fabs(dx) > 1e-6f) {
        scale = std::min(scale, hx / std::fabs(dx));
    }
    if (std::fabs(dy) > 1e-6f) {
        scale = std::min(scale, hy / std::fabs(dy));
    }
    fan.push_back(at(cx + dx * scale, cy + dy * scale));
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (getDisplayedOpacity() == 0) {
        return;
    }
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Vertex> fan = computeFan(color);
    // Catches the empty fan; a filled one has at least the hub, the start and the exit.
    if (fan.size() < 3) {
        return;
    }
    // The sprite's own space is the timer's: both have the sprite's content size.
    std::vector<uint16_t> indices;
    // Each triangle joins the hub to two neighbouring rim points, so 5 vertices give 3 triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
    for (Vertex& v : fan) {
        v.position = toWorld.apply(v.position);
    }
    renderer.drawTriangles(sprite_->getTexture(), sprite_->getProgramState(),
                           sprite_->getBlendFunc(), fan.data(), fan.size(), indices.data(),
                           indices.size());
}

}  // namespace engine
