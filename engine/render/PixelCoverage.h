// What a submitted quad or triangle covers on the target, in the target's pixels (x right, y up
// from its bottom-left corner). The renderer uses it to count the pixels a frame draws, to find
// quads that show their texture 1:1 and quads that hide everything drawn before them.
//
//   PixelCoverage::Box screen{0, 0, 1080, 1920};
//   float drawn = PixelCoverage::clippedTriangleArea(a, b, c, screen);   // pixels inside
//   bool crisp = PixelCoverage::mapsTexelsOneToOne(corners, texels);     // nearest == linear
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class PixelCoverage {
public:
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };

    // The area of triangle abc that lies inside the box.
    static float clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Box& box);

    // Corners of a quad as submitted (bottom-left, bottom-right, top-left, top-right) in pixels,
    // and the same corners in texels. True when the quad is an axis-aligned rectangle with its
    // edges on whole pixels and the texture is laid on it unscaled at whole texels (turned by a
    // quarter or mirrored at most): every pixel centre then samples a texel centre, where linear
    // and nearest filtering give the same colour.
    static bool mapsTexelsOneToOne(const Vec2 pixels[4], const Vec2 texels[4]);

    // True when the quad's corners form an axis-aligned rectangle that contains the box.
    static bool covers(const Vec2 pixels[4], const Box& box);
};

}  // namespace engine
