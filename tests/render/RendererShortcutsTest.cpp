// The renderer's shortcuts give the same pixels as drawing everything as submitted: covered
// draws dropped, opaque calls unblended, 1:1 quads sampled nearest, white quads sampled only.
// And the frame's fill: the pixels drawn, over the screen.
#include <gtest/gtest.h>

#include <functional>  // Required for: the scene builders

#include "engine/core/Scene.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/GLProgram.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/samples/SampleScene.h"
#include "tests/render/GLTestContext.h"
#include "tests/render/RgbPng.h"
#include "tests/support/TempDir.h"

namespace {

// Each scene is built and drawn twice, with the renderer's shortcuts on and then off, and the two
// screens must match byte for byte. The renderer's counters are compared with numbers worked out
// by hand, so a shortcut that wrongly stays idle or fires too often shows even when the picture is
// right. Fill is measured in screens: drawn pixels divided by this pixel count, with overlapping
// draws counted again each time. Two further tests look at the draw calls saved and at how fill is
// clipped to the screen.
constexpr double kScreen = 1080.0 * 1920.0;
// Pixels in one unscaled bunny, 962, or about 0.00046 of a screen.
constexpr double kBunny = 26.0 * 37.0;

// Gives the tests small scene builders and a draw helper that returns the picture together with
// the counters of the same frame.
class RendererShortcutsTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The bunnies are created by frame name, so the atlas has to be loaded before any scene is
        // built.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            engine::SampleScene::kAtlas));
        // An opaque picture: RGB, no alpha channel, two colours so sampling shows.
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 8 * 8; ++i) {
            // Row plus column gives a checkerboard: texel 0 is dark, 1 is light, and 8, which
            // starts the second row, is light again. Testing i alone would give stripes, because
            // the width is even.
            const bool dark = (i / 8 + i % 8) % 2 == 0;
            rgb.insert(rgb.end(), {static_cast<uint8_t>(dark ? 30 : 200), 120,
                                   static_cast<uint8_t>(dark ? 200 : 40)});
        }
        ASSERT_TRUE(test::writePng(dir.path() + "/opaque.png", 8, 8, 3, rgb));
    }
    void TearDown() override {
        // A test may end on a draw with the shortcuts off, so they are switched on again before
        // the base class tears down.
        renderer->setShortcuts(true);
        GLTest::TearDown();
    }

    // The field order matters: draw fills this by position.
    struct Frame {
        engine::Image pixels;
        unsigned covered = 0;
        unsigned drawCalls = 0;
        double fill = 0;
    };
    // Draws one frame of a scene made by `build`, with the shortcuts on or off.
    Frame draw(const std::function<void(engine::Scene*)>& build, bool shortcuts) {
        // The switch is set before the frame is stepped, and the screen and counters are read
        // before the reset. Since build runs once for each draw, it has to create new nodes and
        // place them identically every time.
        renderer->setShortcuts(shortcuts);
        engine::Scene* scene = engine::Scene::create();
        build(scene);
        app.director().runWithScene(scene);
        app.step(1);
        Frame frame{renderer->readScreen(), renderer->getLastFrameCovered(),
                    renderer->getLastFrameDrawCalls(), renderer->getLastFrameFill()};
        app.director().reset();
        return frame;
    }

    engine::Sprite* bunny(engine::Node* parent, float x, float y) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("bunny.png");
        sprite->setPosition(x, y);
        parent->addChild(sprite);
        return sprite;
    }
    engine::Sprite* opaquePicture(engine::Node* parent) {
        auto* texture = new engine::Texture2D();
        EXPECT_TRUE(texture->initWithFile(dir.path() + "/opaque.png"));
        texture->autorelease();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        // Each of the 8 by 8 texels grows to 135 by 240 pixels. With the anchor at the bottom
        // left, the picture fills the screen exactly from the origin.
        sprite->setScaleX(1080.0f / 8);
        sprite->setScaleY(1920.0f / 8);
        parent->addChild(sprite);
        return sprite;
    }
    static engine::LayerColor* layer(engine::Node* parent, engine::Color4B colour) {
        auto* full = engine::LayerColor::create(colour, 1080, 1920);
        parent->addChild(full);
        return full;
    }

    // Belongs to the fixture, so the picture written in SetUp is still there whenever a scene
    // loads it.
    test::TempDir dir;
};

TEST_F(RendererShortcutsTest, SamePixelsWithAndWithoutShortcuts) {
    // One scene with its expected counters. A negative fill means that the fill is not compared,
    // as for the turned and scaled bunnies; the pixels and the covered count still are.
    struct Case {
        const char* what;
        std::function<void(engine::Scene*)> build;
        unsigned covered;  // submissions dropped with the shortcuts on
        double fill;       // screens drawn with the shortcuts on
        double fillAsSubmitted;
    };
    const Case cases[] = {
        {"bunnies at whole pixels (1:1, white)",
         [&](engine::Scene* s) {
             // For i = 0 the bunny spans 0 to 26 across and 0 to 37 up. The remainders keep the
             // others within 1025 by 1836, so none is cut by the screen edge and the fill is
             // exactly 300 bunnies, overlaps included.
             for (int i = 0; i < 300; ++i) {
                 // Odd heights centre on half pixels: corners on whole ones.
                 bunny(s, static_cast<float>(13 + (i * 37) % 1000),
                       18.5f + static_cast<float>((i * 53) % 1800));
             }
         },
         0, 300 * kBunny / kScreen, 300 * kBunny / kScreen},
        {"bunnies tinted, faded, scaled, turned, at fractions",
         [&](engine::Scene* s) {
             for (int i = 0; i < 40; ++i) {
                 engine::Sprite* b = bunny(s, 100.25f + i * 20, 300.7f + i * 31);
                 b->setColor({static_cast<uint8_t>(100 + i), 200, 50});
                 b->setOpacity(static_cast<uint8_t>(120 + i));
                 bunny(s, 100.0f + i * 20, 900 + i * 20.0f)->setScale(1.5f);
                 bunny(s, 600.0f + i * 5, 900 + i * 20.0f)->setRotation(10.0f * i);
             }
         },
         0, -1, -1},
        {"an opaque layer over sprites and a layer",
         [&](engine::Scene* s) {
             // This layer and the 20 bunnies after it are the 21 dropped draws. As submitted, two
             // full layers and 21 bunnies are filled; with the shortcuts, one layer and the last
             // bunny.
             layer(s, {200, 0, 0, 255});
             for (int i = 0; i < 20; ++i) {
                 bunny(s, 100 + i * 40.0f, 500);
             }
             layer(s, {10, 90, 30, 255});
             bunny(s, 540, 960.5f);
         },
         21, 1 + kBunny / kScreen, 2 + 21 * kBunny / kScreen},
        {"an opaque picture over everything before it",
         [&](engine::Scene* s) {
             layer(s, {0, 0, 200, 255});
             for (int i = 0; i < 5; ++i) {
                 bunny(s, 100 + i * 40.0f, 500);
             }
             opaquePicture(s);
             // Half a pixel off sideways, so this bunny does not qualify for 1:1 sampling, unlike
             // the one at (540, 960.5) in the case before.
             bunny(s, 540.5f, 960.5f);
         },
         6, 1 + kBunny / kScreen, 2 + 6 * kBunny / kScreen},
        {"a translucent layer covers nothing",
         [&](engine::Scene* s) {
             layer(s, {0, 0, 200, 255});
             bunny(s, 200, 500.5f);
             layer(s, {250, 250, 250, 128});
         },
         0, 2 + kBunny / kScreen, 2 + kBunny / kScreen},
        {"an opaque layer inside a clip covers nothing",
         [&](engine::Scene* s) {
             layer(s, {0, 0, 200, 255});
             bunny(s, 200, 500.5f);
             // The clip lets through the left half of the screen, so the full-size layer inside
             // adds only 0.5 to the fill. Dropping the blue layer before it would lose the right
             // half of the picture.
             auto* clip = engine::ClippingRectangleNode::create({0, 0, 540, 1920});
             s->addChild(clip);
             layer(clip, {0, 200, 0, 255});
         },
         0, 1.5 + kBunny / kScreen, 1.5 + kBunny / kScreen},
        {"a program sampling half a texel aside, at whole pixels",
         [&](engine::Scene* s) {
             // Linear filtering blends two texels there, nearest would take one.
             static const char* aside = R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_aside;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord + vec2(u_aside, 0.0));
}
)";
             auto* program = engine::GLProgram::createWithSources(
                 engine::ProgramCache::defaultVertexSource(), aside);
             program->link();
             auto* shifted = engine::ProgramState::create(program);
             for (int i = 0; i < 10; ++i) {
                 // The corners lie on whole pixels, so the quad alone looks 1:1; only the program
                 // moves the sampling point. Choosing nearest from the corners would change the
                 // picture.
                 engine::Sprite* b = bunny(s, 113.0f + i * 40, 518.5f);
                 // Texture coordinates run from 0 to 1 across the whole texture, so half a texel
                 // is 0.5 divided by its width in pixels. The bunnies share both the frame and
                 // this state, so setting it again in the loop changes nothing.
                 shifted->setUniformFloat(
                     "u_aside", 0.5f / b->getSpriteFrame()->getTexture()->getPixelsWide());
                 b->setProgramState(shifted);
             }
         },
         0, 10 * kBunny / kScreen, 10 * kBunny / kScreen},
        {"a tinted opaque picture is no longer opaque white, still opaque",
         [&](engine::Scene* s) {
             bunny(s, 200, 500.5f);
             // The tint changes the colour but leaves the alpha full, so the bunny below is still
             // dropped.
             opaquePicture(s)->setColor({128, 255, 255});
         },
         1, 1, 1 + kBunny / kScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame fast = draw(c.build, true);
        Frame plain = draw(c.build, false);
        ASSERT_FALSE(fast.pixels.isEmpty());
        // The loop below indexes both pictures by the size of the first, so unequal sizes must
        // stop the test here.
        ASSERT_EQ(fast.pixels.getData().size(), plain.pixels.getData().size());
        size_t differing = 0;
        for (size_t i = 0; i < fast.pixels.getData().size(); ++i) {
            // Counts differing bytes, not pixels: one pixel can add up to four.
            differing += fast.pixels.getData()[i] != plain.pixels.getData()[i];
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(fast.covered, c.covered);
        EXPECT_EQ(plain.covered, 0u);
        if (c.fill >= 0) {
            // The tolerance is about 207 pixels, less than a quarter of a bunny, so a single bunny
            // missing or counted twice fails.
            EXPECT_NEAR(fast.fill, c.fill, 1e-4);
            EXPECT_NEAR(plain.fill, c.fillAsSubmitted, 1e-4);
        }
    }
}

TEST_F(RendererShortcutsTest, CoveredDrawsAreNotSent) {
    auto build = [&](engine::Scene* s) {
        layer(s, {200, 0, 0, 255});
        bunny(s, 100, 100);
        engine::Sprite* scaled = bunny(s, 300, 100);
        scaled->setScale(2);  // linear, still the bunnies' batch
        layer(s, {0, 0, 200, 255});
        bunny(s, 540, 960);
    };
    Frame fast = draw(build, true);
    Frame plain = draw(build, false);
    // Layer, bunnies, layer, bunny as submitted; the second layer and its bunny with shortcuts.
    EXPECT_EQ(plain.drawCalls, 4u);
    EXPECT_EQ(fast.drawCalls, 2u);
    // The red layer and the two bunnies on it; the last bunny comes after the blue layer and
    // stays.
    EXPECT_EQ(fast.covered, 3u);
    // The first bunny stood here, so exact blue shows that nothing of it is left.
    EXPECT_TRUE(test::near(at(fast.pixels, 100, 100), {0, 0, 200, 255}, 0));
}

TEST_F(RendererShortcutsTest, FillCountsWhatShowsOnScreenOnly) {
    // No layer here contains the whole screen, so nothing is dropped even with the shortcuts on,
    // and the fill depends on clipping alone.
    Frame frame = draw(
        [&](engine::Scene* s) {
            auto* half = engine::LayerColor::create({9, 9, 9, 255}, 1080, 1920);
            half->setPosition(540, 0);  // half of it off the right edge
            s->addChild(half);
            auto* off = engine::LayerColor::create({9, 9, 9, 255}, 100, 100);
            off->setPosition(-500, 0);  // wholly off screen
            s->addChild(off);
            auto* turned = engine::LayerColor::create({9, 9, 9, 255}, 100, 100);
            turned->setIgnoreAnchorPointForPosition(false);
            turned->setAnchorPoint({0.5f, 0.5f});
            turned->setPosition(300, 300);
            // Turned by 45 degrees it reaches about 71 pixels from (300, 300), still wholly on
            // screen. Its area stays 10000, while its bounding box would count 20000.
            turned->setRotation(45);
            s->addChild(turned);
        },
        true);
    EXPECT_NEAR(frame.fill, 0.5 + 100.0 * 100.0 / kScreen, 1e-4);
}

}  // namespace
