// JPEG files as the game meets them: a built picture read whole and by its header alone, and
// files cut short or missing refused without a crash or a leak (the reader closes its file and
// frees libjpeg's state on every path; the sanitizer build sees both).
#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "engine/render/Image.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kBuiltJpeg =
    std::string(VEYRUN_BUILT_ASSETS) + "/gui/sprites/ending_antecessor1.jpg";

TEST(JpegReadingTest, ABuiltPictureDecodesOpaqueAtTheSizeItsHeaderGives) {
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::Image::readSize(kBuiltJpeg, width, height));
    EXPECT_GT(width, 100);
    EXPECT_GT(height, 100);

    engine::Image image;
    ASSERT_TRUE(image.initWithFile(kBuiltJpeg));
    EXPECT_EQ(image.getWidth(), width);
    EXPECT_EQ(image.getHeight(), height);
    EXPECT_TRUE(image.isOpaqueFile());
    const std::vector<uint8_t>& rgba = image.getData();
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4);
    bool allOpaque = true;
    bool someColour = false;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        allOpaque = allOpaque && rgba[i + 3] == 255;
        someColour = someColour || rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0;
    }
    EXPECT_TRUE(allOpaque);
    EXPECT_TRUE(someColour) << "the pixels were never filled";
}

TEST(JpegReadingTest, FilesCutShortOrMissingAreRefused) {
    const std::string whole = test::readFile(kBuiltJpeg);
    ASSERT_GT(whole.size(), 64u);
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The JPEG signature then too little to hold a header: libjpeg fails while reading it.
    const Case cases[] = {
        {"signatureOnly.jpg", whole.substr(0, 4)},
        {"headerCut.jpg", whole.substr(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, c.bytes);
        int width = -1;
        int height = -1;
        EXPECT_FALSE(engine::Image::readSize(path, width, height));
        engine::Image image;
        EXPECT_FALSE(image.initWithFile(path));
        EXPECT_TRUE(image.isEmpty());
    }
    int width = 0;
    int height = 0;
    EXPECT_FALSE(engine::Image::readSize(dir.path() + "/absent.jpg", width, height));
}

}  // namespace
