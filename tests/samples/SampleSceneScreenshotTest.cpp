// The sample scene drawn offscreen, checked pixel by pixel.
#include <gtest/gtest.h>

#include "desktop/SampleEffects.h"
#include "engine/core/Scene.h"
#include "tests/render/GLTestContext.h"

namespace {

using engine::Color4B;
using test::near;

class SampleSceneScreenshot : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        app.director().runWithScene(engine::SampleScene::create(desktop::sampleEffects()));
        app.step(2);
        screen = renderer->readScreen();
        ASSERT_EQ(screen.getWidth(), 1080);
        ASSERT_EQ(screen.getHeight(), 1920);
    }

    // Sum of squared differences of horizontal and vertical neighbours over a square.
    double neighbourVariance(float x0, float y0, float size) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0) + 8; y < static_cast<int>(y0 + size) - 8; ++y) {
            for (int x = static_cast<int>(x0) + 8; x < static_cast<int>(x0 + size) - 8; ++x) {
                Color4B p = at(screen, x, y), right = at(screen, x + 1, y),
                        up = at(screen, x, y + 1);
                for (auto [a, b] : {std::pair{p.r, right.r}, std::pair{p.g, right.g},
                                    std::pair{p.r, up.r}, std::pair{p.g, up.g}}) {
                    sum += (double(a) - b) * (double(a) - b);
                    ++n;
                }
            }
        }
        return sum / n;
    }

    engine::Image screen;
    const Color4B background{51, 43, 62, 255};
};

TEST_F(SampleSceneScreenshot, ColourLayerShowsItsColourAtItsCentre) {
    EXPECT_TRUE(near(at(screen, 190, 1780), {200, 40, 40, 255}));
    // Half-transparent sky over the red layer: premultiplied blending gives the mix.
    EXPECT_TRUE(near(at(screen, 290, 1700), {186, 133, 140, 255}, 4));
}

TEST_F(SampleSceneScreenshot, NothingIsDrawnOutsideTheClippingRectangles) {
    const Color4B green{71, 105, 63, 255};
    const Color4B cream{247, 241, 212, 255};
    EXPECT_TRUE(near(at(screen, 100, 960), green));
    EXPECT_TRUE(near(at(screen, 340, 960), cream));  // inside the nested clip
    EXPECT_TRUE(near(at(screen, 280, 960), green));  // inside the outer clip only
    for (auto [x, y] : {std::pair{30.f, 960.f}, {450.f, 960.f}, {240.f, 1070.f}, {240.f, 850.f}}) {
        EXPECT_TRUE(near(at(screen, x, y), background)) << x << "," << y;
    }
    // Edges: the last pixel row inside is green, the first outside is not.
    EXPECT_TRUE(near(at(screen, 40, 960), green));
    EXPECT_TRUE(near(at(screen, 39, 960), background));
    EXPECT_TRUE(near(at(screen, 439, 1059), green));
    EXPECT_TRUE(near(at(screen, 440, 1060), background));
}

TEST_F(SampleSceneScreenshot, GreySpritePixelsHaveEqualChannels) {
    int opaque = 0;
    for (int dy = -50; dy <= 50; dy += 5) {
        for (int dx = -50; dx <= 50; dx += 5) {
            if (dx * dx + dy * dy > 50 * 50) {
                continue;
            }
            Color4B p = at(screen, 200.f + dx, 560.f + dy);
            EXPECT_EQ(p.r, p.g) << dx << "," << dy;
            EXPECT_EQ(p.g, p.b) << dx << "," << dy;
            opaque += p.r > 100 && p.r < 140;  // the circle's luminance, not the background
        }
    }
    EXPECT_GT(opaque, 300);
}

TEST_F(SampleSceneScreenshot, OutlineColourSurroundsTheOpaqueEdge) {
    const Color4B outline{230, 51, 51, 255};
    // Circle radius 60 on screen (30 scaled by 2); outline 10 texels = 20 pixels beyond it.
    for (auto [dx, dy] : {std::pair{70, 0}, {-70, 0}, {0, 70}, {0, -70}, {49, 49}}) {
        EXPECT_TRUE(near(at(screen, 540.f + dx, 560.f + dy), outline, 6)) << dx << "," << dy;
    }
    EXPECT_TRUE(near(at(screen, 540, 560), {70, 130, 200, 255}));  // the sprite itself
    EXPECT_TRUE(near(at(screen, 540 + 88, 560), background));      // beyond the outline
    // The other circles have none.
    EXPECT_TRUE(near(at(screen, 200 + 70, 560), background));
}

TEST_F(SampleSceneScreenshot, RedTintKeepsShapeAndTurnsRed) {
    Color4B centre = at(screen, 880, 560);
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    EXPECT_TRUE(near(at(screen, 880 + 70, 560), background));
}

TEST_F(SampleSceneScreenshot, StrongerBlurHasLowerNeighbourVariance) {
    double sharp = neighbourVariance(60, 120, 240);
    double half = neighbourVariance(420, 120, 240);
    double full = neighbourVariance(780, 120, 240);
    EXPECT_GT(sharp, 0);
    EXPECT_LT(half, sharp);
    EXPECT_LT(full, half);
    EXPECT_LT(full, sharp * 0.5);
}

TEST_F(SampleSceneScreenshot, ProgressRingLeavesTheLastQuarterOpen) {
    const Color4B cream{247, 241, 212, 255};
    // Ring centre (800, 960), radius 44..62 in the sprite.
    EXPECT_TRUE(near(at(screen, 800, 960 + 53), cream));            // 12 o'clock
    EXPECT_TRUE(near(at(screen, 800 + 53, 960), cream));            // 3
    EXPECT_TRUE(near(at(screen, 800, 960 - 53), cream));            // 6
    EXPECT_TRUE(near(at(screen, 800 - 38, 960 - 38), cream));       // half past seven
    EXPECT_TRUE(near(at(screen, 800 - 38, 960 + 38), background));  // half past ten: open
}

TEST_F(SampleSceneScreenshot, RotatedAndFlippedFramesShowUpright) {
    const Color4B red{220, 30, 30, 255}, blue{30, 30, 220, 255};
    // arrow.png at (820, 1760): red left half, blue right half; the flipped one at (820, 1660).
    EXPECT_TRUE(near(at(screen, 810, 1760), red));
    EXPECT_TRUE(near(at(screen, 830, 1760), blue));
    EXPECT_TRUE(near(at(screen, 810, 1660), blue));
    EXPECT_TRUE(near(at(screen, 830, 1660), red));
    // trimmed.png at (920, 1760): its green square in the source's top-right corner.
    EXPECT_TRUE(near(at(screen, 920 + 24, 1760 + 24), {40, 200, 60, 255}));
    EXPECT_TRUE(near(at(screen, 920 - 24, 1760 - 24), background));
}

TEST_F(SampleSceneScreenshot, LabelsDrawTheirOutlineColour) {
    // Some pixel of the outlined title is the dark outline colour, some the cream fill.
    int dark = 0, cream = 0;
    for (int y = 1320; y < 1400; ++y) {
        for (int x = 360; x < 720; ++x) {
            Color4B p = at(screen, x, y);
            dark += near(p, {47, 25, 7, 255}, 6) ? 1 : 0;
            cream += near(p, {247, 241, 212, 255}, 6) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 500);
    EXPECT_GT(cream, 500);
}

}  // namespace
