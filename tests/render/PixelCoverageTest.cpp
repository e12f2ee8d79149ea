// Pixel coverage: clipped triangle areas (the fill count), 1:1 texel mapping (nearest sampling)
// and screen covering (dropping covered draws).
#include <gtest/gtest.h>

#include "engine/render/PixelCoverage.h"

namespace {

using engine::PixelCoverage;
using engine::Vec2;

// Checks plain geometry with hand-computed answers: tables of named cases, and four quads judged
// directly, with nothing drawn. The area and covering tests share one box, 100 wide and 200 high
// from the origin, while the texel mapping test needs only a quad's corners. Quads list their
// corners bottom left, bottom right, top left, top right.
const PixelCoverage::Box kScreen{0, 0, 100, 200};

TEST(PixelCoverageTest, TriangleAreaInsideTheBoxIsClipped) {
    struct Case {
        const char* what;
        Vec2 a, b, c;
        float area;
    };
    // The first triangle is 40 by 20, so 400, and reversing its winding must not turn the area
    // negative. The one over the left edge has an area of 800, but its slanted side meets x = 0 at
    // y = 20, which leaves a 20 by 20 corner inside: 200.
    const Case cases[] = {
        {"inside", {10, 10}, {50, 10}, {10, 30}, 400},
        {"wound the other way", {10, 10}, {10, 30}, {50, 10}, 400},
        {"wholly left of the box", {-50, 10}, {-10, 10}, {-10, 50}, 0},
        {"half over the left edge", {-20, 0}, {20, 0}, {-20, 40}, 200},
        {"larger than the box on every side",
         {-1000, -1000},
         {3000, -1000},
         {-1000, 3000},
         100 * 200},
        {"a sliver", {0, 0}, {100, 0}, {100, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PixelCoverage::clippedTriangleArea(c.a, c.b, c.c, kScreen), c.area, 0.01f)
            << c.what;
    }
}

TEST(PixelCoverageTest, OneToOneNeedsWholePixelsWholeTexelsAndUnitScale) {
    // Corners bl, br, tl, tr; texels with y down the picture.
    struct Case {
        const char* what;
        Vec2 pixels[4];
        Vec2 texels[4];
        bool oneToOne;
    };
    // The matching cases span 26 by 37 pixels and as many texels, or 36 by 10 with the texel axes
    // swapped. Each failing case breaks one condition: the half pixel case keeps its size and
    // moves only its position, and the sheared one shifts the top texels sideways by 1.
    const Case cases[] = {
        {"unscaled at whole pixels",
         {{10, 20}, {36, 20}, {10, 57}, {36, 57}},
         {{150, 157}, {176, 157}, {150, 120}, {176, 120}},
         true},
        {"mirrored",
         {{10, 20}, {36, 20}, {10, 57}, {36, 57}},
         {{176, 157}, {150, 157}, {176, 120}, {150, 120}},
         true},
        {"stored turned a quarter in the atlas",
         {{10, 20}, {46, 20}, {10, 30}, {46, 30}},
         {{0, 0}, {0, 36}, {10, 0}, {10, 36}},
         true},
        {"half a pixel off",
         {{10.5f, 20}, {36.5f, 20}, {10.5f, 57}, {36.5f, 57}},
         {{150, 157}, {176, 157}, {150, 120}, {176, 120}},
         false},
        {"at half texels",
         {{10, 20}, {36, 20}, {10, 57}, {36, 57}},
         {{150.5f, 157}, {176.5f, 157}, {150.5f, 120}, {176.5f, 120}},
         false},
        {"scaled twice",
         {{10, 20}, {62, 20}, {10, 94}, {62, 94}},
         {{150, 157}, {176, 157}, {150, 120}, {176, 120}},
         false},
        {"rotated on screen",
         {{10, 20}, {36, 30}, {0, 57}, {26, 67}},
         {{150, 157}, {176, 157}, {150, 120}, {176, 120}},
         false},
        {"sheared texture",
         {{10, 20}, {36, 20}, {10, 57}, {36, 57}},
         {{150, 157}, {176, 157}, {151, 120}, {177, 120}},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelCoverage::mapsTexelsOneToOne(c.pixels, c.texels), c.oneToOne) << c.what;
    }
}

TEST(PixelCoverageTest, CoversOnlyAnAxisAlignedQuadContainingTheBox) {
    const Vec2 screen[4] = {{0, 0}, {100, 0}, {0, 200}, {100, 200}};
    const Vec2 larger[4] = {{-5, -5}, {300, -5}, {-5, 400}, {300, 400}};
    // One row short is enough to fail, while a quad exactly the size of the box passes.
    const Vec2 shortOfTheTop[4] = {{0, 0}, {100, 0}, {0, 199}, {100, 199}};
    // A diamond around (100, 50) whose bounds, -100 to 300 by -150 to 250, contain the box
    // although its corner (0, 200) lies outside. Comparing bounds alone would accept it.
    const Vec2 turned[4] = {{-100, 50}, {100, -150}, {100, 250}, {300, 50}};
    EXPECT_TRUE(PixelCoverage::covers(screen, kScreen));
    EXPECT_TRUE(PixelCoverage::covers(larger, kScreen));
    EXPECT_FALSE(PixelCoverage::covers(shortOfTheTop, kScreen));
    EXPECT_FALSE(PixelCoverage::covers(turned, kScreen));
}

}  // namespace
