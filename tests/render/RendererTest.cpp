// The renderer's batching, culling, blending and render targets, and the effects' shared states.
#include <gtest/gtest.h>

#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/ShaderRedTint.h"
#include "Classes/shell/UIBlurLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GL.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeCapture.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/samples/SampleScene.h"
#include "tests/render/GLTestContext.h"

namespace {

using engine::Color4B;
using test::near;

class RendererTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            engine::SampleScene::kAtlas));
        scene = engine::Scene::create();
        app.director().runWithScene(scene);
    }
    engine::Sprite* bunny(float x, float y) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("bunny.png");
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(RendererTest, SpritesOfOneAtlasShareOneDrawCall) {
    for (int i = 0; i < 1000; ++i) {
        bunny(static_cast<float>(i % 1000), static_cast<float>((i * 7) % 1900));
    }
    app.step(1);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);
}

TEST_F(RendererTest, BatchesBreakOnTextureAndProgramChangesOnly) {
    bunny(100, 100);
    bunny(200, 100);
    // A colour layer draws with the white texel: another texture.
    auto* layer = engine::LayerColor::create({10, 20, 30, 255}, 50, 50);
    layer->setPosition(300, 300);
    scene->addChild(layer);
    bunny(300, 100);
    engine::Sprite* grey = bunny(400, 100);
    Veyrun::ShaderGrey::getInstance()->apply(grey);
    engine::Sprite* grey2 = bunny(500, 100);
    Veyrun::ShaderGrey::getInstance()->apply(grey2);  // the same shared state: same batch
    app.step(1);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 4u);
}

TEST_F(RendererTest, QuadsWhollyOffScreenAreSkipped) {
    bunny(540, 960);
    bunny(-100, 960);
    bunny(2000, 960);
    bunny(540, 3000);
    bunny(-12, 960);  // 26 wide: half of it still shows
    app.step(1);
    EXPECT_EQ(renderer->getLastFrameCulled(), 3u);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);
}

TEST_F(RendererTest, OpacityBlendsPremultiplied) {
    auto* white = engine::LayerColor::create({255, 255, 255, 128}, 100, 100);
    white->setPosition(0, 0);
    scene->addChild(white);
    auto* faded = engine::LayerColor::create({0, 0, 255, 255}, 100, 100);
    faded->setPosition(200, 0);
    faded->setOpacity(64);
    scene->addChild(faded);
    app.step(1);
    engine::Image screen = renderer->readScreen();
    EXPECT_TRUE(near(at(screen, 50, 50), {128, 128, 128, 255}, 2));
    EXPECT_TRUE(near(at(screen, 250, 50), {0, 0, 64, 255}, 2));
}

TEST_F(RendererTest, ProgressTimerAtAQuarterShowsTheTopRightQuadrant) {
    auto* timer =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("square.png"));
    timer->setScale(4);
    timer->setPosition(540, 960);
    timer->setPercentage(25);
    scene->addChild(timer);
    app.step(1);
    engine::Image screen = renderer->readScreen();
    const Color4B orange{230, 120, 40, 255};
    EXPECT_TRUE(near(at(screen, 570, 990), orange));
    EXPECT_TRUE(near(at(screen, 510, 990), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(screen, 570, 930), {0, 0, 0, 255}));
    timer->setPercentage(0);
    EXPECT_TRUE(timer->computeFan({255, 255, 255, 255}).empty());
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(RendererTest, RenderTextureDrawsNodesByTheirOwnTransform) {
    for (engine::PixelFormat format :
         {engine::PixelFormat::RGBA8888, engine::PixelFormat::RGB565}) {
        engine::RefPtr<engine::RenderTexture> target =
            engine::RenderTexture::create(64, 64, format);
        auto* red = engine::LayerColor::create({255, 0, 0, 255}, 32, 32);
        ASSERT_TRUE(target->beginWithClear({0, 0, 1, 1}));
        target->visit(red);
        target->end();
        engine::Image image = target->newImage();
        ASSERT_EQ(image.getWidth(), 64);
        // Rows top down: world y 10 is row 53.
        EXPECT_TRUE(near(image.getPixel(10, 53), {255, 0, 0, 255}));
        EXPECT_TRUE(near(image.getPixel(50, 10), {0, 0, 255, 255}));
    }
}

TEST_F(RendererTest, CaptureNodeGivesItAsItShowsWhereverItIsPlaced) {
    auto* panel = engine::LayerColor::create({10, 200, 30, 255}, 100, 50);
    auto* corner = engine::LayerColor::create({250, 250, 0, 255}, 10, 10);
    panel->addChild(corner);        // bottom-left corner of the panel
    panel->setAnchorPoint({0, 0});  // grows from its bottom-left corner
    panel->setPosition(500, 700);
    panel->setScale(3);  // shows 300 x 150
    scene->addChild(panel);
    engine::Image image = engine::captureNode(panel);
    ASSERT_EQ(image.getWidth(), 300);
    ASSERT_EQ(image.getHeight(), 150);
    EXPECT_TRUE(near(image.getPixel(150, 30), {10, 200, 30, 255}));
    EXPECT_TRUE(near(image.getPixel(15, 135), {250, 250, 0, 255}));  // 30 x 30 at the bottom
    EXPECT_TRUE(near(image.getPixel(45, 135), {10, 200, 30, 255}));  // and no more
    engine::Texture2D* texture = engine::Texture2D::create(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(300, 150));

    panel->setPosition(20, 1500);  // elsewhere on screen: the same picture
    EXPECT_EQ(engine::captureNode(panel).getData(), image.getData());
    engine::Image twice = engine::captureNode(panel, 2);
    EXPECT_EQ(twice.getWidth(), 600);
    EXPECT_TRUE(near(twice.getPixel(30, 270), {250, 250, 0, 255}));

    // Partly off the right edge: only what shows; wholly off: nothing, logged.
    panel->setPosition(980, 100);
    EXPECT_EQ(engine::captureNode(panel).getWidth(), 100);
    panel->setPosition(2000, 100);
    engine::LogCapture capture;
    EXPECT_TRUE(engine::captureNode(panel).isEmpty());
    EXPECT_TRUE(capture.contains("captureNode - error, node  shows nothing on screen"));
}

TEST_F(RendererTest, OutlineStateIsSharedAndTakesTheLastTextureSize) {
    engine::Sprite* atlasSprite = engine::Sprite::createWithSpriteFrameName("square.png");
    engine::Sprite* imageSprite = engine::Sprite::createWithTexture(
        engine::Texture2D::create(engine::Image(10, 20, std::vector<uint8_t>(800, 255), false)));
    auto* outline = Veyrun::ShaderOutline::getInstance();
    outline->apply(atlasSprite);
    outline->apply(imageSprite);
    EXPECT_EQ(atlasSprite->getProgramState(), imageSprite->getProgramState());
    engine::Vec2 size;
    ASSERT_TRUE(outline->getProgramState()->getUniformVec2("u_textureSize", size));
    EXPECT_EQ(size, engine::Vec2(10, 20));
    float width = 0;
    ASSERT_TRUE(outline->getProgramState()->getUniformFloat("u_OutlineWidth", width));
    EXPECT_EQ(width, 10.0f);
    engine::Color4F colour;
    ASSERT_TRUE(outline->getProgramState()->getUniformVec4("a_color", colour));
    EXPECT_FLOAT_EQ(colour.r, 0.9f);
    EXPECT_FLOAT_EQ(colour.g, 0.2f);
    // Back to normal drawing: the default textured program's state.
    atlasSprite->setProgramState(nullptr);
    EXPECT_EQ(atlasSprite->getProgramState(),
              engine::ProgramCache::getInstance().getDefaultState());
}

// The effects share one base: each builds its program once, hands the same state to every node
// and draws what its name says over a plain green picture.
TEST_F(RendererTest, EachEffectDrawsItsSpritesThroughItsOwnSharedState) {
    struct Case {
        const char* name;
        Veyrun::ShaderEffect* effect;
        bool (*looksRight)(Color4B);
    };
    const Case cases[] = {
        {"ShaderGrey", Veyrun::ShaderGrey::getInstance(),
         [](Color4B c) { return c.r == c.g && c.g == c.b && c.g > 60; }},
        {"ShaderRedTint", Veyrun::ShaderRedTint::getInstance(),
         [](Color4B c) { return c.r > 2 * c.g && c.r > 2 * c.b; }},
        {"ShaderOutline", Veyrun::ShaderOutline::getInstance(),
         [](Color4B c) { return c.g > 150 && c.r < 60; }},  // inside the outline: as it was
    };
    std::vector<uint8_t> green;
    for (int i = 0; i < 64 * 64; ++i) {
        green.insert(green.end(), {0, 200, 0, 255});
    }
    float x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.effect->getProgramState(), nullptr);
        engine::Sprite* first = engine::Sprite::createWithTexture(
            engine::Texture2D::create(engine::Image(64, 64, green, false)));
        engine::Sprite* second = engine::Sprite::createWithTexture(
            engine::Texture2D::create(engine::Image(64, 64, green, false)));
        first->setPosition(x, 500);
        second->setPosition(x, 700);
        scene->addChild(first);
        scene->addChild(second);
        c.effect->apply(first);
        c.effect->apply(second);
        EXPECT_EQ(first->getProgramState(), c.effect->getProgramState());
        EXPECT_EQ(second->getProgramState(), c.effect->getProgramState());
        app.step(1);
        engine::Image screen = renderer->readScreen();
        Color4B drawn = at(screen, x, 500);
        EXPECT_TRUE(c.looksRight(drawn))
            << int(drawn.r) << "," << int(drawn.g) << "," << int(drawn.b);
        EXPECT_EQ(drawn, at(screen, x, 700));
        engine::LogCapture capture;
        c.effect->apply(engine::Node::create());
        EXPECT_EQ(capture.count(std::string(c.name) + "::apply - error"), 1u);
        x += 200;
    }
    EXPECT_NE(cases[0].effect->getProgramState(), cases[1].effect->getProgramState());
}

TEST_F(RendererTest, EffectsLeaveNodesThatCannotTakeAProgram) {
    engine::LogCapture capture;
    Veyrun::ShaderOutline::getInstance()->apply(engine::Node::create());
    EXPECT_TRUE(capture.contains("ShaderOutline::apply - error"));
    Veyrun::ShaderGrey::getInstance()->apply(nullptr);
    EXPECT_TRUE(capture.contains("ShaderGrey::apply - error"));
}

class BlurLayerTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        picture = engine::SampleScene::makeBlurPicture();
        picture->setPosition(100, 200);
        scene->addChild(picture);
        blur = Veyrun::UIBlurLayer::create(picture);
        ASSERT_NE(blur, nullptr);
        scene->addChild(blur, 1);
    }
    engine::Node* picture = nullptr;
    Veyrun::UIBlurLayer* blur = nullptr;
};

TEST_F(BlurLayerTest, BuildsQuarterSurfacesAndOffsetsOfOneTexel) {
    EXPECT_EQ(blur->getFirstTarget()->getPixelsWide(), 60);
    EXPECT_EQ(blur->getFirstTarget()->getPixelsHigh(), 60);
    EXPECT_EQ(blur->getFirstTarget()->getTexture()->getPixelFormat(), engine::PixelFormat::RGB565);
    engine::Vec2 h, v;
    ASSERT_TRUE(blur->getHorizontalState()->getUniformVec2("u_blurOffset", h));
    ASSERT_TRUE(blur->getVerticalState()->getUniformVec2("u_blurOffset", v));
    EXPECT_EQ(h, engine::Vec2(1.0f / 60, 0));
    EXPECT_EQ(v, engine::Vec2(0, 1.0f / 60));
    EXPECT_EQ(blur->getScale(), Veyrun::UIBlurLayer::_scale);
    EXPECT_TRUE(blur->getHorizontalSprite()->isFlippedY());
}

TEST_F(BlurLayerTest, ApplyHidesTheTargetAndShowsOnlyTheVerticalSprite) {
    blur->setBlurStrength(0.5f);
    blur->apply();
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getPosition(), engine::Vec2(100, 200));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.25f);
    EXPECT_FALSE(blur->getHorizontalSprite()->isVisible());
    EXPECT_TRUE(blur->getVerticalSprite()->isVisible());
    float strength = 0;
    ASSERT_TRUE(blur->getVerticalState()->getUniformFloat("u_blurStrength", strength));
    EXPECT_EQ(strength, 0.5f);
}

TEST_F(BlurLayerTest, TwoAppliesAtOneStrengthGiveTheSamePicture) {
    blur->setBlurStrength(0.7f);
    blur->apply();
    engine::Image first = blur->getSecondTarget()->newImage();
    blur->apply();  // the target is hidden and a quarter size now: apply must redraw it alike
    engine::Image second = blur->getSecondTarget()->newImage();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.getData(), second.getData());
}

TEST_F(BlurLayerTest, StrengthZeroLeavesTheSnapshotUnblurred) {
    blur->setBlurStrength(0);
    blur->apply();
    engine::Image snapshot = blur->getFirstTarget()->newImage();
    engine::Image shown = blur->getSecondTarget()->newImage();
    ASSERT_EQ(snapshot.getWidth(), shown.getWidth());
    // The second surface holds the first drawn upright again: compare them row-flipped.
    snapshot.flipVertically();
    int far = 0;
    for (int y = 0; y < snapshot.getHeight(); ++y) {
        for (int x = 0; x < snapshot.getWidth(); ++x) {
            far += near(snapshot.getPixel(x, y), shown.getPixel(x, y), 8) ? 0 : 1;
        }
    }
    EXPECT_EQ(far, 0);
}

// The camp's blurred landscape as the next scene gets it: a screen-sized layer grown four times
// from a quarter-size snapshot. Its picture at scale 1 is the whole screen, every corner and the
// middle where the landscape has them.
TEST_F(RendererTest, CapturingTheBlurLayerGivesTheWholeScreenItCovers) {
    const engine::Size screen = app.director().getVisibleSize();
    auto* landscape = engine::LayerColor::create({0, 0, 255, 255});  // blue, the whole screen
    landscape->setAnchorPoint({0, 0});  // as the camp places it: the blur scales it from there
    struct Mark {
        float x, y;  // design position of a 120 x 120 square's centre
        Color4B colour;
    };
    const Mark marks[] = {{60, 60, {255, 0, 0, 255}},
                          {screen.width - 60, 60, {0, 255, 0, 255}},
                          {60, screen.height - 60, {255, 255, 0, 255}},
                          {screen.width - 60, screen.height - 60, {255, 255, 255, 255}},
                          {screen.width / 2, screen.height / 2, {255, 0, 255, 255}}};
    for (const Mark& mark : marks) {
        auto* square = engine::LayerColor::create(mark.colour, 120, 120);
        square->setPosition(mark.x - 60, mark.y - 60);
        landscape->addChild(square);
    }
    scene->addChild(landscape);
    Veyrun::UIBlurLayer* blur = Veyrun::UIBlurLayer::create(landscape);
    ASSERT_NE(blur, nullptr);
    scene->addChild(blur, 1);
    blur->setBlurStrength(0);
    blur->apply();

    engine::Image picture = engine::captureNode(blur);
    ASSERT_EQ(picture.getWidth(), static_cast<int>(screen.width));
    ASSERT_EQ(picture.getHeight(), static_cast<int>(screen.height));
    for (const Mark& mark : marks) {
        SCOPED_TRACE(testing::Message() << "mark at " << mark.x << "," << mark.y);
        // Rows top down; 16-bit surfaces round the colours a little.
        EXPECT_TRUE(near(at(picture, mark.x, mark.y), mark.colour, 8));
    }
    EXPECT_TRUE(near(at(picture, screen.width / 2, 300), {0, 0, 255, 255}, 8));
}

// The scenes anchor their "game" and "hud" layers: a layer counting its anchor draws itself and
// its children where the anchor puts them.
TEST_F(RendererTest, AnchoredLayersDrawWhereTheirAnchorPutsThem) {
    auto* hud = engine::Layer::create();  // the whole screen
    hud->setIgnoreAnchorPointForPosition(false);
    hud->setAnchorPoint({1, 1});
    hud->setPosition(1080 - 100, 1920 - 200);  // pushed 100 left and 200 down
    auto* corner = engine::LayerColor::create({255, 0, 0, 255}, 50, 50);
    corner->setPosition(1080 - 50, 1920 - 50);  // the hud's own top-right corner
    hud->addChild(corner);
    scene->addChild(hud);
    auto* panel = engine::LayerColor::create({0, 255, 0, 255}, 200, 100);
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(540, 960);  // centred on the screen
    scene->addChild(panel);
    app.step(1);
    engine::Image screen = renderer->readScreen();
    EXPECT_TRUE(near(at(screen, 955, 1695), {255, 0, 0, 255}));  // 100 left, 200 down
    EXPECT_TRUE(near(at(screen, 1055, 1895), {0, 0, 0, 255}));   // not the screen's corner
    EXPECT_TRUE(near(at(screen, 445, 915), {0, 255, 0, 255}));   // the panel's corners
    EXPECT_TRUE(near(at(screen, 635, 1005), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(screen, 435, 960), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(screen, 645, 960), {0, 0, 0, 255}));
}

// The caches live in statics that die after the shell's context: the shell empties them first,
// and the textures go while GL can still free them.
TEST_F(RendererTest, PurgingTheRenderCachesFreesTheirTexturesWhileTheContextLives) {
    engine::Sprite* sprite = bunny(100, 100);
    engine::FontAtlas* font = engine::FontAtlas::get(engine::SampleScene::findFont(), 40, 0);
    ASSERT_NE(font, nullptr);
    font->getGlyph(U'a');
    engine::Texture2D* loaded = engine::TextureCache::getInstance().addImage("sample/sample.png");
    ASSERT_NE(loaded, nullptr);
    const unsigned names[] = {sprite->getTexture()->bind(), font->getTexture()->bind(),
                              loaded->bind()};
    for (unsigned name : names) {
        ASSERT_NE(name, 0u);
        ASSERT_TRUE(glIsTexture(name));
    }
    int called = 0;
    engine::TextureCache::getInstance().addImageAsync("sample/sample.png",
                                                      [&](engine::Texture2D*) { ++called; });

    app.director().end();  // the scene lets go of its sprite
    engine::purgeRenderCaches();
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance().getPendingAsyncCount(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    EXPECT_EQ(engine::FontAtlas::getSharedAtlasCount(), 0u);
    for (unsigned name : names) {
        EXPECT_FALSE(glIsTexture(name)) << name;
    }
    app.step(3);
    EXPECT_EQ(called, 0);  // a load asked for before the purge never calls back
}

TEST(OffscreenSurfaceTest, ASurfaceGoingWhileCurrentEmptiesTheRenderCachesFirst) {
    ASSERT_NE(test::sharedRenderer(), nullptr);
    engine::HeadlessApp app;
    auto& cache = engine::TextureCache::getInstance();
    {
        engine::OffscreenSurface surface;
        ASSERT_TRUE(surface.init(64, 64));  // current from now on
        engine::Texture2D* texture = cache.addImage("sample/sample.png");
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->bind(), 0u);
        // Another surface going while this one is current leaves the caches alone.
        {
            engine::OffscreenSurface other;
            ASSERT_TRUE(other.init(8, 8));
            ASSERT_TRUE(surface.makeCurrent());
        }
        EXPECT_EQ(cache.getTextureCount(), 1u);
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
    ASSERT_TRUE(test::sharedSurface()->makeCurrent());
}

#ifndef NDEBUG
// Drawing nodes cut their geometry into calls that fit one batch; one that does not is a bug
// in the node, not a picture to drop without a word.
TEST(RendererDeathTest, OneDrawLargerThanABatchStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::GLRenderer renderer;  // the check comes before any GL
    std::vector<engine::Vertex> vertices(70000);
    std::vector<uint16_t> indices(3, 0);
    EXPECT_DEATH(
        renderer.drawTriangles(nullptr, nullptr, engine::BlendFunc::premultiplied(),
                               vertices.data(), vertices.size(), indices.data(), indices.size()),
        "GLRenderer::drawTriangles - error, 70000 vertices in one call, at most 65535");
}
#endif

}  // namespace
