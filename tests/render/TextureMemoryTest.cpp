// What textures cost and keep: opaque pictures in 16 bits with a dither that keeps their
// colours, premultiplied alpha, PNGs written lean and alike, glyph pages in one channel that
// grow, labels drawn from them in their colours, and pictures nothing shows leaving the caches.
#include <gtest/gtest.h>

#include <cstring>  // Required for: std::memcpy
#include <fstream>  // Required for: reading a written PNG's header

#include "engine/core/Scene.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePixels.h"
#include "engine/samples/SampleScene.h"
#include "tests/render/GLTestContext.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Image;
using engine::PixelFormat;
using engine::TexturePixels;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A w x h picture of one colour.
Image flat(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return Image(w, h, std::move(rgba), false);
}

// A gradient with every alpha from 0 to 255, so no two rows alike.
Image gradient(int w, int h, bool opaque) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 3),
                         static_cast<uint8_t>(x ^ y),
                         opaque ? uint8_t{255} : static_cast<uint8_t>((x + y * w) % 256)});
        }
    }
    return Image(w, h, std::move(rgba), false);
}

uint16_t texel565(const TexturePixels& pixels, int x, int y) {
    uint16_t value = 0;
    std::memcpy(&value, pixels.bytes.data() + (static_cast<size_t>(y) * pixels.width + x) * 2, 2);
    return value;
}

}  // namespace

// Written and read back: an opaque picture has no alpha channel in its file and comes back as
// RGB565; one transparent pixel keeps the whole picture RGBA, premultiplied; the bytes of the
// file depend on the pixels only.
TEST(TexturePixelsTest, FilesWithoutAlphaLoadInSixteenBitsOthersPremultiplied) {
    test::TempDir dir;
    struct Case {
        bool opaque;
        char colourType;  // the PNG header's: 2 RGB, 6 RGBA
        PixelFormat format;
    } cases[] = {{true, 2, PixelFormat::RGB565}, {false, 6, PixelFormat::RGBA8888}};
    for (const Case& c : cases) {
        const Image picture = gradient(64, 40, c.opaque);
        const std::string path = dir.path() + (c.opaque ? "/opaque.png" : "/alpha.png");
        ASSERT_TRUE(picture.savePng(path));
        const std::string file = bytesOf(path);
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(file[25], c.colourType) << path;
        ASSERT_TRUE(picture.savePng(path + ".again"));
        EXPECT_EQ(bytesOf(path + ".again"), file) << "same pixels, other bytes";

        Image back;
        ASSERT_TRUE(back.initWithFile(path));
        EXPECT_EQ(back.getData(), picture.getData()) << "lossless";
        EXPECT_EQ(back.isOpaqueFile(), c.opaque);

        TexturePixels pixels;
        ASSERT_TRUE(TexturePixels::decode(path, pixels));
        EXPECT_EQ(pixels.format, c.format);
        EXPECT_TRUE(pixels.isValid());
        EXPECT_EQ(pixels.byteCount(), 64u * 40u * TexturePixels::bytesPerPixel(c.format));
        if (!c.opaque) {
            Image premultiplied = picture;
            premultiplied.premultiplyAlpha();
            EXPECT_EQ(pixels.bytes, premultiplied.getData());
        }
    }
}

// Over each 4x4 cell the dithered 5- and 6-bit channels average to the 8-bit value (to a
// sixteenth of a step), so a smooth sky keeps its shades; black and white stay exact.
TEST(TexturePixelsTest, DitheredSixteenBitsKeepTheAverageColour) {
    for (int value : {0, 1, 7, 8, 100, 127, 128, 200, 250, 254, 255}) {
        const auto v = static_cast<uint8_t>(value);
        const Image picture = flat(8, 8, v, v, v, 255);
        const std::vector<uint8_t> packed = TexturePixels::toRgb565(picture.getData(), 8, 8);
        ASSERT_EQ(packed.size(), 8u * 8u * 2u);
        TexturePixels pixels{8, 8, PixelFormat::RGB565, packed, {}};
        double red = 0, green = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint16_t t = texel565(pixels, x, y);
                red += t >> 11;
                green += (t >> 5) & 63;
                EXPECT_EQ(t & 31, t >> 11) << "blue as red, value " << value;
            }
        }
        EXPECT_NEAR(red / 16, value * 31.0 / 255, 1.0 / 16 + 1e-9) << value;
        EXPECT_NEAR(green / 16, value * 63.0 / 255, 1.0 / 16 + 1e-9) << value;
        if (value == 0 || value == 255) {
            const uint16_t corner = texel565(pixels, 3, 2);
            EXPECT_EQ(corner, value == 0 ? 0 : 0xFFFF);
        }
    }
}

TEST(TexturePixelsTest, PremultiplyingRoundsToTheNearestAndClearsHiddenColour) {
    struct Case {
        uint8_t c, a, wanted;
    } cases[] = {{255, 255, 255}, {200, 255, 200}, {255, 0, 0},   {90, 0, 0},
                 {255, 128, 128}, {1, 128, 1},     {100, 51, 20}, {255, 1, 1},
                 {127, 2, 1},     {128, 254, 127}, {37, 200, 29}};
    for (const Case& c : cases) {
        Image pixel = flat(1, 1, c.c, c.c, c.c, c.a);
        pixel.premultiplyAlpha();
        EXPECT_EQ(pixel.getData()[0], c.wanted) << int(c.c) << " at alpha " << int(c.a);
        EXPECT_EQ(pixel.getData()[3], c.a);
    }
}

// A glyph page starts a few rows high and doubles as glyphs fill it; glyphs already placed keep
// their rectangles, and the texture is one byte a pixel.
TEST(FontAtlasPageTest, StartsSmallGrowsByDoublingAndKeepsOneChannel) {
    engine::FontAtlas* atlas = engine::FontAtlas::get(engine::SampleScene::findFont(), 71, 0);
    ASSERT_NE(atlas, nullptr);
    EXPECT_LE(atlas->getPageHeight(), 64);
    const engine::Rect first = atlas->getGlyph(U'A').fill.rect;
    int previous = atlas->getPageHeight();
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        atlas->getGlyph(c);
        const int height = atlas->getPageHeight();
        EXPECT_TRUE(height == previous || height == 2 * previous || height == 4 * previous)
            << height << " after " << previous;
        previous = height;
    }
    for (char32_t c = 0xC0; c <= 0xFF; ++c) {
        atlas->getGlyph(c);
    }
    EXPECT_GT(atlas->getPageHeight(), 64);
    EXPECT_LE(atlas->getPageHeight(), engine::FontAtlas::kMaxPageHeight);
    EXPECT_EQ(atlas->getGlyph(U'A').fill.rect.origin.x, first.origin.x);
    EXPECT_EQ(atlas->getGlyph(U'A').fill.rect.origin.y, first.origin.y);
    engine::Texture2D* page = atlas->getTexture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(page->getPixelsHigh(), atlas->getPageHeight());
    EXPECT_EQ(page->getGpuBytes(),
              static_cast<size_t>(atlas->getPageWidth()) * atlas->getPageHeight());
}

class LabelPixelsTest : public test::GLTest {};

// Drawn from an A8 page, a label shows its own colour at full coverage (and its outline's), not
// black: the text program reads coverage from alpha. The page grows between two frames.
TEST_F(LabelPixelsTest, LabelsShowTheirColoursFromOneChannelPages) {
    struct Case {
        engine::Color4B text;
        int outline;
    } cases[] = {{{255, 255, 255, 255}, 0}, {{250, 40, 10, 255}, 0}, {{20, 200, 90, 255}, 4}};
    engine::Scene* scene = engine::Scene::create();
    app.director().runWithScene(scene);
    for (const Case& c : cases) {
        scene->removeAllChildren();
        engine::Label* label =
            engine::Label::createWithTTF("MMMM", engine::SampleScene::findFont(), 120);
        ASSERT_NE(label, nullptr);
        label->setTextColor(c.text);
        if (c.outline > 0) {
            label->enableOutline({0, 0, 255, 255}, c.outline);
        }
        label->setPosition(540, 960);
        scene->addChild(label);
        app.step(1);
        // More glyphs than the first rows hold: the page is re-uploaded larger.
        label->setString("MMMM WWWW ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        label->setString("MMMM");
        app.step(1);
        const engine::Image screen = renderer->readScreen();
        int inTextColour = 0, inOutlineColour = 0;
        for (int y = 860; y < 1060; ++y) {
            for (int x = 300; x < 780; ++x) {
                const engine::Color4B p = at(screen, static_cast<float>(x), static_cast<float>(y));
                inTextColour += test::near(p, {c.text.r, c.text.g, c.text.b, 255}, 4) ? 1 : 0;
                inOutlineColour += test::near(p, {0, 0, 255, 255}, 4) ? 1 : 0;
            }
        }
        EXPECT_GT(inTextColour, 2000) << int(c.text.r) << "," << int(c.text.g);
        if (c.outline > 0) {
            EXPECT_GT(inOutlineColour, 500);
        } else {
            EXPECT_EQ(inOutlineColour, 0);
        }
    }
}

// An atlas whose frames no sprite shows leaves the frame cache and its page the texture cache;
// one frame still shown keeps both; a scene asking again reads the atlas anew.
TEST(UnusedTexturesTest, AnAtlasNothingShowsLeavesBothCachesUntilAskedForAgain) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    const std::string atlas = engine::SampleScene::kAtlas;
    ASSERT_TRUE(frames.addSpriteFramesWithFile(atlas));
    engine::RefPtr<engine::Sprite> shown(engine::Sprite::createWithSpriteFrameName("bunny.png"));
    ASSERT_NE(shown.get(), nullptr);
    engine::RefPtr<engine::Texture2D> page(shown->getTexture());
    engine::AutoreleasePool::getInstance().drain();

    frames.removeUnusedSpriteFrames();
    page = nullptr;
    textures.removeUnusedTextures();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(atlas));
    ASSERT_NE(frames.getSpriteFrameByName("bunny.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("bunny.png")->getTexture(), shown->getTexture());
    const size_t withPage = textures.getTextureCount();

    shown = nullptr;
    frames.removeUnusedSpriteFrames();
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(atlas));
    EXPECT_EQ(frames.getSpriteFrameByName("bunny.png"), nullptr);
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureCount(), withPage - 1);

    ASSERT_TRUE(frames.addSpriteFramesWithFile(atlas));
    EXPECT_NE(frames.getSpriteFrameByName("bunny.png"), nullptr);
    EXPECT_EQ(textures.getTextureCount(), withPage);
    engine::AutoreleasePool::getInstance().drain();  // the new frames belong to the cache alone
}
