// The renderer's batching, culling, blending and render targets, and the effects' shared states.
#include <gtest/gtest.h>

#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/UIBlurLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeCapture.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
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

TEST_F(RendererTest, CaptureNodeGivesItsContentWhereverItIsPlaced) {
    auto* panel = engine::LayerColor::create({10, 200, 30, 255}, 100, 50);
    auto* corner = engine::LayerColor::create({250, 250, 0, 255}, 10, 10);
    panel->addChild(corner);  // bottom-left corner of the panel
    panel->setPosition(500, 700);
    panel->setScale(3);
    scene->addChild(panel);
    engine::Image image = engine::captureNode(panel);
    ASSERT_EQ(image.getWidth(), 100);
    ASSERT_EQ(image.getHeight(), 50);
    EXPECT_TRUE(near(image.getPixel(50, 10), {10, 200, 30, 255}));
    EXPECT_TRUE(near(image.getPixel(5, 45), {250, 250, 0, 255}));
    engine::Texture2D* texture = engine::Texture2D::create(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(100, 50));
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

}  // namespace
