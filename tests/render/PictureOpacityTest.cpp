// Opacity known from a picture's file before it is decoded.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/PictureOpacity.h"
#include "tests/render/RgbPng.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PictureOpacity;

TEST(PictureOpacityTest, OnlyPicturesWithoutAlphaAreOpaque) {
    test::TempDir dir;
    const std::vector<uint8_t> grey(4 * 4, 90), rgb(4 * 4 * 3, 90), rgba(4 * 4 * 4, 255);
    ASSERT_TRUE(test::writePng(dir.path() + "/rgb.png", 4, 4, 3, rgb));
    ASSERT_TRUE(test::writePng(dir.path() + "/grey.png", 4, 4, 1, grey));
    ASSERT_TRUE(test::writePng(dir.path() + "/rgbKeyed.png", 4, 4, 3, rgb, true));
    ASSERT_TRUE(test::writePng(dir.path() + "/rgbaFullAlpha.png", 4, 4, 4, rgba));
    ASSERT_TRUE(engine::Image(4, 4, rgba, false).savePng(dir.path() + "/written.png"));
    std::vector<uint8_t> translucent = rgba;
    translucent[3] = 128;
    ASSERT_TRUE(
        engine::Image(4, 4, translucent, false).savePng(dir.path() + "/writtenTranslucent.png"));
    dir.write("notAPicture.png", "plain text, not a PNG");
    dir.write("photo.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "rest of a JPEG");
    dir.write("fake.jpg", "not a JPEG at all");
    const struct {
        const char* file;
        bool opaque;
    } cases[] = {
        {"rgb.png", true},
        {"grey.png", true},
        {"photo.jpg", true},
        // A transparency chunk keys one colour out.
        {"rgbKeyed.png", false},
        // An alpha channel may be translucent somewhere; decoding it all to know is not
        // worth it here.
        {"rgbaFullAlpha.png", false},
        // The engine writes an opaque picture without its alpha channel, translucent with it.
        {"written.png", true},
        {"writtenTranslucent.png", false},
        {"notAPicture.png", false},
        {"fake.jpg", false},
        {"missing.png", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureOpacity::isOpaqueFile(dir.path() + "/" + c.file), c.opaque) << c.file;
    }
}

TEST(PictureOpacityTest, TheRgbPngDecodesToWhatWasWritten) {
    // The writer above makes real pictures: the renderer tests draw them.
    test::TempDir dir;
    std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    ASSERT_TRUE(test::writePng(dir.path() + "/four.png", 2, 2, 3, rgb));
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(dir.path() + "/four.png"));
    ASSERT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getPixel(1, 1).b, 30);
    EXPECT_EQ(image.getPixel(0, 0).r, 255);
    EXPECT_EQ(image.getPixel(1, 0).a, 255);
}

}  // namespace
