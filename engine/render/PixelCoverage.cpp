/*
 * Measures quads and triangles against pixel boxes using plain geometry, with no state kept
 * between calls. Triangle area comes from clipping against the four box edges in turn and summing
 * cross products over what is left. The two quad tests first demand an axis-aligned rectangle,
 * then compare edges within a small tolerance, so float noise from transforms does not change the
 * answer.
 */
#include "engine/render/PixelCoverage.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cmath>      // Required for: std::fabs, std::round

namespace engine {

namespace {

// Positions come through float transforms: a hair off a whole pixel is still on it.
constexpr float kSlack = 1.0f / 256;

bool same(float a, float b) {
    return std::fabs(a - b) <= kSlack;
}
bool whole(float v) {
    return same(v, std::round(v));
}

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise, so callers take
// the absolute value. For (0,0), (2,0), (0,2) it gives 4, twice the area of 2.
float twiceSignedArea(const Vec2* points, int count) {
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % count];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// Keeps the part of the polygon on the inner side of one box edge (Sutherland-Hodgman).
template <typename Inside, typename Cut>
int clipEdge(const Vec2* in, int count, Vec2* out, Inside inside, Cut cut) {
    // Walks the edges p to q, the last one closing back to the first corner. Inside corners are
    // copied, and an edge that changes side adds its crossing point. The input and output arrays
    // must differ, because corners are still being read while others are written. A count of 0
    // yields 0.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& p = in[i];
        const Vec2& q = in[(i + 1) % count];
        const bool pIn = inside(p);
        const bool qIn = inside(q);
        if (pIn) {
            out[kept++] = p;
        }
        if (pIn != qIn) {
            out[kept++] = cut(p, q);
        }
    }
    return kept;
}

}  // namespace

float PixelCoverage::clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Box& box) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // A triangle that only touches the box edge has no area inside, hence the inclusive
    // comparisons.
    if (maxX <= box.minX || minX >= box.maxX || maxY <= box.minY || minY >= box.maxY) {
        return 0;
    }
    Vec2 polygon[3] = {a, b, c};
    if (minX >= box.minX && maxX <= box.maxX && minY >= box.minY && maxY <= box.maxY) {
        return std::fabs(twiceSignedArea(polygon, 3)) / 2;
    }
    // A triangle cut by four edges has at most seven corners.
    Vec2 one[9], two[9];
    // The division cannot be by zero: clipEdge asks for a cut only when p and q lie on opposite
    // sides of the line, so their x values differ. The same holds for y in atY.
    auto atX = [](float x) {
        return [x](const Vec2& p, const Vec2& q) {
            return Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
        };
    };
    auto atY = [](float y) {
        return [y](const Vec2& p, const Vec2& q) {
            return Vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y);
        };
    };
    // The four passes alternate between the two buffers and end in two. For (0,0), (4,0), (0,4)
    // and a box from 0 to 2, the cut at x = 2 leaves (0,0), (2,0), (2,2), (0,4), and the cut at y
    // = 2 leaves a 2 by 2 square of area 4. A corner repeated by a cut adds nothing to the sum.
    int n = clipEdge(
        polygon, 3, one, [&](const Vec2& p) { return p.x >= box.minX; }, atX(box.minX));
    n = clipEdge(
        one, n, two, [&](const Vec2& p) { return p.x <= box.maxX; }, atX(box.maxX));
    n = clipEdge(
        two, n, one, [&](const Vec2& p) { return p.y >= box.minY; }, atY(box.minY));
    n = clipEdge(
        one, n, two, [&](const Vec2& p) { return p.y <= box.maxY; }, atY(box.maxY));
    return n < 3 ? 0 : std::fabs(twiceSignedArea(two, n)) / 2;
}

bool PixelCoverage::mapsTexelsOneToOne(const Vec2 pixels[4], const Vec2 texels[4]) {
    const Vec2 &bl = pixels[0], &br = pixels[1], &tl = pixels[2], &tr = pixels[3];
    if (!same(bl.y, br.y) || !same(tl.y, tr.y) || !same(bl.x, tl.x) || !same(br.x, tr.x)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!whole(pixels[i].x) || !whole(pixels[i].y) || !whole(texels[i].x) ||
            !whole(texels[i].y)) {
            return false;
        }
    }
    // Along each edge of the quad the texture moves as far as the pixels, on one axis only.
    const float width = br.x - bl.x, height = tl.y - bl.y;
    const Vec2 acrossX{texels[1].x - texels[0].x, texels[1].y - texels[0].y};
    const Vec2 acrossY{texels[2].x - texels[0].x, texels[2].y - texels[0].y};
    // Absolute lengths let mirrored textures pass, and either axis may carry the step, which
    // admits quarter turns. A quad 10 pixels wide showing 5 texels fails.
    auto unitStep = [](const Vec2& step, float length) {
        return (same(step.y, 0) && same(std::fabs(step.x), std::fabs(length))) ||
               (same(step.x, 0) && same(std::fabs(step.y), std::fabs(length)));
    };
    // Without this, both quad edges could run along the same texture axis and still pass unitStep.
    const bool perpendicular = same(acrossX.x * acrossY.x + acrossX.y * acrossY.y, 0);
    const bool closes =
        same(texels[3].x, texels[1].x + acrossY.x) && same(texels[3].y, texels[1].y + acrossY.y);
    // A zero width or height is refused explicitly, since a zero texel step would match it.
    return width != 0 && height != 0 && unitStep(acrossX, width) && unitStep(acrossY, height) &&
           perpendicular && closes;
}

bool PixelCoverage::covers(const Vec2 pixels[4], const Box& box) {
    const Vec2 &bl = pixels[0], &br = pixels[1], &tl = pixels[2], &tr = pixels[3];
    if (!same(bl.y, br.y) || !same(tl.y, tr.y) || !same(bl.x, tl.x) || !same(br.x, tr.x)) {
        return false;
    }
    // Taking min and max makes flipped quads count too; the quad may reach past the box on any
    // side.
    const float minX = std::min(bl.x, br.x), maxX = std::max(bl.x, br.x);
    const float minY = std::min(bl.y, tl.y), maxY = std::max(bl.y, tl.y);
    return minX <= box.minX + kSlack && maxX >= box.maxX - kSlack && minY <= box.minY + kSlack &&
           maxY >= box.maxY - kSlack;
}

}  // namespace engine
