// The packer's JPEG writer: what it writes reads back, and every failure is an Error the tool
// reports, never the end of the process.
#include <gtest/gtest.h>

#include <cstdlib>  // Required for: std::abs
#include <utility>  // Required for: std::pair

#include "tests/support/TempDir.h"
#include "tools/atlas-packer/Image.h"
#include "tools/atlas-packer/Jpeg.h"

namespace {

using atlas::Image;
using atlas::Pixel;

// Flat colour in four quarters, half transparent: JPEG keeps flat areas close and drops alpha.
Image quarters(int w, int h) {
    const Pixel colours[4] = {
        {200, 40, 30, 128}, {20, 180, 60, 0}, {30, 50, 220, 255}, {240, 230, 210, 10}};
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.at(x, y) = colours[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
        }
    }
    return image;
}

TEST(AtlasJpeg, WrittenPictureReadsBackOpaqueWithItsColours) {
    test::TempDir dir;
    const Image source = quarters(64, 32);
    atlas::writeJpeg(source, dir.path() + "/p.jpg", 95);
    const Image back = atlas::readPng(dir.path() + "/p.jpg");
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 32);
    // The middle of each quarter, away from the edges where the blocks meet.
    for (auto [x, y] : {std::pair{16, 8}, {48, 8}, {16, 24}, {48, 24}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        const Pixel want = source.at(x, y);
        const Pixel got = back.at(x, y);
        EXPECT_LE(std::abs(got.r - want.r), 6);
        EXPECT_LE(std::abs(got.g - want.g), 6);
        EXPECT_LE(std::abs(got.b - want.b), 6);
        EXPECT_EQ(got.a, 255);
    }
}

TEST(AtlasJpeg, QualityIsClampedAndEqualPixelsGiveEqualBytes) {
    test::TempDir dir;
    const Image source = quarters(40, 40);
    auto bytes = [&](int quality) {
        const std::string path = dir.path() + "/q" + std::to_string(quality) + ".jpg";
        atlas::writeJpeg(source, path, quality);
        return test::readFile(path);
    };
    const std::string best = bytes(100);
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(bytes(250), best);
    EXPECT_EQ(bytes(1), bytes(-5));
    EXPECT_NE(bytes(1), best);
    EXPECT_EQ(bytes(100), best);
}

TEST(AtlasJpeg, FailuresAreErrorsAndTheToolGoesOn) {
    test::TempDir dir;
    struct Case {
        const char* what;
        Image image;
        std::string path;
    };
    const Case cases[] = {
        {"an empty picture", Image(), dir.path() + "/empty.jpg"},
        {"a folder that is not there", quarters(8, 8), dir.path() + "/none/p.jpg"},
        // libjpeg's own fatal errors: a side over its limit, and a disk that fills up.
        {"wider than JPEG allows", Image(70000, 1), dir.path() + "/wide.jpg"},
        {"a full disk", quarters(256, 256), "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(atlas::writeJpeg(c.image, c.path, 88), atlas::Error);
    }
    // And the writer still works after them.
    atlas::writeJpeg(quarters(8, 8), dir.path() + "/after.jpg", 88);
    EXPECT_EQ(atlas::readPng(dir.path() + "/after.jpg").width(), 8);
}

}  // namespace
