// ETC1 at build time: the bits of a block as the format lays them out, what the encoder keeps
// of flat, split, graded and extreme blocks, edge blocks of pictures whose sides are not whole
// blocks, alpha as a second picture, and PKM files the game's reader takes or refuses.
#include <gtest/gtest.h>

#include <cstdlib>  // Required for: std::abs
#include <fstream>  // Required for: damaged files

#include "engine/render/CompressedPicture.h"
#include "engine/render/TexturePixels.h"
#include "tests/support/TempDir.h"
#include "tools/atlas-packer/Etc1.h"

namespace {

using atlas::Pixel;

// Takes atlas pixels through the ETC1 encoder and back, first as single 4 x 4 blocks and then as
// whole pictures, and measures how much colour and alpha survive. Later tests write the encoded
// pictures to a temporary folder with the atlas writers and load them through
// engine::CompressedPicture, so writer and reader must agree on the byte layout. Alpha travels
// beside the colour either as a second ETC1 picture or as a plane of plain values, and the
// reader's exact flag tells which one was found. Block comparisons here look at red, green and
// blue only and yield the worst single channel gap.
int largestDifference(const std::array<Pixel, 16>& a, const std::array<Pixel, 16>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        largest = std::max({largest, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                            std::abs(a[i].b - b[i].b)});
    }
    return largest;
}

TEST(Etc1Test, ABlockDecodesAsTheFormatLaysItOut) {
    // Individual mode, no flip: left half base red 15 (255), right half base 0; table 0 (+-2,
    // +-8); every index 0 (+2) but pixel (3, 0), whose index 3 is -8.
    const uint8_t block[8] = {0xF0, 0x00, 0x00, 0x00, 0x10, 0x00, 0x10, 0x00};
    // Index bits run down the columns, so pixel (3, 0) is number 3 * 4 + 0 = 12. Its bit 12 is set
    // in both the high-bit word (bytes 4 and 5) and the low-bit word (bytes 6 and 7), hence the
    // two 0x10 bytes giving index 3. The decoded array runs along rows instead, so the same pixel
    // is pixels[3].
    const std::array<Pixel, 16> pixels = atlas::decodeEtc1Block(block);
    EXPECT_EQ(pixels[0], (Pixel{255, 2, 2, 255}));          // (0, 0), left half
    EXPECT_EQ(pixels[1 * 4 + 1], (Pixel{255, 2, 2, 255}));  // (1, 1)
    EXPECT_EQ(pixels[2], (Pixel{2, 2, 2, 255}));            // (2, 0), right half
    EXPECT_EQ(pixels[3], (Pixel{0, 0, 0, 255}));            // (3, 0): 0 - 8, clamped
    // Differential mode, flipped: top half 5-bit base 31 (255) grey, bottom half 31 - 4.
    const uint8_t flipped[8] = {0xFC, 0xFC, 0xFC, 0x03, 0x00, 0x00, 0x00, 0x00};
    // 0xFC is base 31 in the top five bits and 100 in the low three, a signed step of -4. The two
    // low bits of byte 3 switch on differential mode and the flip. The top half's 255 + 2 clamps
    // to 255, and the bottom half's 27 widens to 222 before the +2.
    const std::array<Pixel, 16> halves = atlas::decodeEtc1Block(flipped);
    EXPECT_EQ(halves[0], (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(halves[3 * 4 + 3], (Pixel{224, 224, 224, 255}));  // (27 << 3 | 27 >> 2) + 2
}

TEST(Etc1Test, TheEncoderKeepsFlatSplitGradedAndExtremeBlocksClose) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        Pixel (*at)(int x, int y);
        // Largest gap allowed in a channel. Black and white allow none: clamping absorbs the
        // modifier, as with 0 - 2 giving 0 and 255 + 2 giving 255.
        int tolerance;
    };
    const Case cases[] = {
        {"flat",
         [](int, int) {
             return Pixel{120, 80, 40, 255};
         },
         4},
        {"black",
         [](int, int) {
             return Pixel{0, 0, 0, 255};
         },
         0},
        {"white",
         [](int, int) {
             return Pixel{255, 255, 255, 255};
         },
         0},
        {"left red, right blue",
         [](int x, int) {
             // The halves are too far apart for differential mode, whose step covers only -4 to 3
             // in five-bit units, so a close result needs two individual four-bit bases and an
             // upright split.
             return x < 2 ? Pixel{200, 20, 20, 255} : Pixel{20, 20, 200, 255};
         },
         8},
        {"top light, bottom dark",
         [](int, int y) {
             // The same strain turned on its side: only a flipped block gives rows 0-1 and rows
             // 2-3 a base each.
             const uint8_t v = y < 2 ? 230 : 30;
             return Pixel{v, v, v, 255};
         },
         8},
        {"grey ramp",
         [](int x, int y) {
             // Runs from 60 at (0, 0) to 60 + 30 + 15 = 105 at (3, 3), so neither split gives a
             // flat half and the modifiers have to follow the slope.
             const auto v = static_cast<uint8_t>(60 + 10 * x + 5 * y);
             return Pixel{v, v, v, 255};
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Pixel, 16> pixels;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                pixels[y * 4 + x] = c.at(x, y);
            }
        }
        const std::array<uint8_t, 8> block = atlas::encodeEtc1Block(pixels);
        EXPECT_LE(largestDifference(pixels, atlas::decodeEtc1Block(block.data())), c.tolerance);
    }
}

TEST(Etc1Test, PicturesOfAnySizeRoundTripWithTheirAlphaAsASecondPicture) {
    // 6 x 5: edge blocks hold pixels outside the picture.
    atlas::Image picture(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Alpha jumps between x = 2 and x = 3, inside the first block rather than on its
            // border. One half block must then hold both 0 and 255, which works through clamping:
            // base 119 with modifiers -183 and +183 lands on exactly those two.
            picture.at(x, y) =
                Pixel{static_cast<uint8_t>(40 * x), 100, static_cast<uint8_t>(50 * y),
                      static_cast<uint8_t>(x < 3 ? 0 : 255)};
        }
    }
    const atlas::Etc1Picture colour = atlas::encodeEtc1(picture, atlas::Etc1Plane::Colour);
    const atlas::Etc1Picture alpha = atlas::encodeEtc1(picture, atlas::Etc1Plane::Alpha);
    // Six by five pixels round up to two blocks each way, at 8 bytes a block.
    EXPECT_EQ(colour.blocks.size(), 2u * 2u * 8u);
    const atlas::Image seen = atlas::decodeEtc1(colour, &alpha);
    ASSERT_EQ(seen.width(), 6);
    ASSERT_EQ(seen.height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(seen.at(x, y).a, picture.at(x, y).a) << x << "," << y;  // hard edge kept
            // Red and blue climb across the blocks, and a modifier moves all three channels.
            EXPECT_NEAR(seen.at(x, y).g, 100, 16) << x << "," << y;
        }
    }
    EXPECT_EQ(atlas::decodeEtc1(colour).at(0, 0).a, 255) << "no alpha picture: opaque";
}

TEST(Etc1Test, TheGameReadsWrittenFilesAndRefusesDamagedOnes) {
    test::TempDir dir;
    atlas::Image picture(9, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            picture.at(x, y) = Pixel{10, 20, 30, static_cast<uint8_t>(y * 30)};
        }
    }
    const atlas::Etc1Picture colour = atlas::encodeEtc1(picture, atlas::Etc1Plane::Colour);
    atlas::writePkm(colour, dir.path() + "/page.pkm");
    atlas::writePkm(atlas::encodeEtc1(picture, atlas::Etc1Plane::Alpha),
                    dir.path() + "/page.alpha.pkm");
    int w = 0, h = 0;
    std::vector<uint8_t> blocks, alpha;
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // sets it.
    bool exact = true;
    // The path names a page.png that is never written: the reader uses it only to find page.pkm
    // and its alpha neighbour.
    ASSERT_TRUE(engine::CompressedPicture::readBeside(dir.path() + "/page.png", w, h, blocks, alpha,
                                                      exact));
    EXPECT_FALSE(exact);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(blocks, colour.blocks);
    // Alpha is stored as ETC1 blocks too, so both hold 3 * 2 * 8 = 48 bytes.
    EXPECT_EQ(alpha.size(), blocks.size());
    EXPECT_EQ(atlas::readPkm(dir.path() + "/page.pkm").blocks, colour.blocks);

    // No ETC1 beside a picture: silently no.
    EXPECT_FALSE(engine::CompressedPicture::readBeside(dir.path() + "/other.png", w, h, blocks,
                                                       alpha, exact));
    const std::string whole(reinterpret_cast<const char*>(colour.blocks.data()),
                            colour.blocks.size());
    struct Damage {
        const char* name;
        std::string bytes;
    };
    // Sixteen bytes, numbers high byte first: magic and version, format 0, padded size 12 x 8,
    // then real size 9 x 7. The zeros are appended as single characters because a string literal
    // would end at the first one.
    const std::string header = std::string("PKM 10") + '\0' + '\0' + '\0' + '\x0c' + '\0' + '\x08' +
                               '\0' + '\x09' + '\0' + '\x07';
    // Each entry spoils one thing and leaves the rest sound, so a refusal points at that check.
    // Dropping 8 bytes loses one block, leaving 40 of 48, and the wrong padded width claims 16
    // where 9 rounds up to 12.
    const Damage damages[] = {
        {"short", "PKM 1"},
        {"other magic", std::string("PKM 20") + header.substr(6) + whole},
        {"other format", header.substr(0, 7) + '\x01' + header.substr(8) + whole},
        {"blocks missing", header + whole.substr(8)},
        {"padded size wrong", header.substr(0, 9) + '\x10' + header.substr(10) + whole},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        {
            // The inner scope closes the stream, so the bytes are on disk before the reader opens
            // the file.
            std::ofstream out(dir.path() + "/bad.pkm", std::ios::binary | std::ios::trunc);
            out << damage.bytes;
        }
        EXPECT_FALSE(engine::CompressedPicture::readPkm(dir.path() + "/bad.pkm", w, h, blocks));
    }
    // A sound file as written reads; its alpha picture of another size does not.
    {
        std::ofstream out(dir.path() + "/bad.pkm", std::ios::binary | std::ios::trunc);
        out << header << whole;
    }
    // Also the control for the loop above: the handmade header is accepted when undamaged, so
    // those refusals came from the damage.
    EXPECT_TRUE(engine::CompressedPicture::readPkm(dir.path() + "/bad.pkm", w, h, blocks));
    atlas::writePkm(atlas::encodeEtc1(atlas::Image(4, 4), atlas::Etc1Plane::Alpha),
                    dir.path() + "/bad.alpha.pkm");
    EXPECT_FALSE(
        engine::CompressedPicture::readBeside(dir.path() + "/bad.png", w, h, blocks, alpha, exact));
}

TEST(Etc1Test, AnExactAlphaPlaneKeepsEveryValueAndIsRefusedWhenDamaged) {
    test::TempDir dir;
    // Alpha rising one step a pixel: any rounding or block averaging shows.
    atlas::Image picture(9, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            picture.at(x, y) = Pixel{200, 40, 10, static_cast<uint8_t>(y * 9 + x + 1)};
        }
    }
    const atlas::Etc1Picture colour = atlas::encodeEtc1(picture, atlas::Etc1Plane::Colour);
    atlas::writePkm(colour, dir.path() + "/page.pkm");
    // No page.alpha.pkm is written in this folder, so the plain plane is the only alpha the reader
    // can find.
    atlas::writeAlpha8(atlas::alphaPlaneOf(picture), dir.path() + "/page.alpha8");

    int w = 0, h = 0;
    std::vector<uint8_t> blocks, alpha;
    bool exact = false;
    ASSERT_TRUE(engine::CompressedPicture::readBeside(dir.path() + "/page.png", w, h, blocks, alpha,
                                                      exact));
    EXPECT_TRUE(exact);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(blocks, colour.blocks);
    // One byte a pixel, 9 * 7, with no padding to whole blocks.
    ASSERT_EQ(alpha.size(), 63u);
    for (int i = 0; i < 63; ++i) {
        EXPECT_EQ(alpha[i], i + 1) << "value " << i;
    }
    // The game's pixels take it as a plane of its own size, and count its bytes.
    engine::TexturePixels pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.format = engine::PixelFormat::ETC1;
    pixels.bytes = blocks;
    pixels.alpha = alpha;
    pixels.alphaExact = true;
    EXPECT_TRUE(pixels.isValid());
    // Nothing else changes, so the flag alone decides how the alpha length is judged: 63 bytes as
    // a plane, 48 as blocks.
    pixels.alphaExact = false;  // 63 values are no ETC1 blocks of a 9x7 picture
    EXPECT_FALSE(pixels.isValid());

    // The review decoder shows the same values.
    const atlas::Image seen =
        atlas::decodeEtc1(colour, atlas::readAlpha8(dir.path() + "/page.alpha8"));
    EXPECT_EQ(seen.at(3, 2).a, 2 * 9 + 3 + 1);

    // Read before the loop, which overwrites this same file on each pass.
    const std::string written = test::readFile(dir.path() + "/page.alpha8");
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"short", written.substr(0, 10)},
        {"other magic", "ALPHA9" + written.substr(6)},
        {"a value missing", written.substr(0, written.size() - 1)},
        {"a value too many", written + '\x01'},
        {"other width", written.substr(0, 9) + '\x08' + written.substr(10)},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        {
            std::ofstream out(dir.path() + "/page.alpha8", std::ios::binary | std::ios::trunc);
            out << damage.bytes;
        }
        EXPECT_FALSE(
            engine::CompressedPicture::readAlpha8(dir.path() + "/page.alpha8", w, h, alpha));
        // page.pkm is still sound here, so a damaged alpha plane must fail the whole picture
        // rather than let it load as opaque.
        EXPECT_FALSE(engine::CompressedPicture::readBeside(dir.path() + "/page.png", w, h, blocks,
                                                           alpha, exact));
        // The packer's reader reports the same damage by throwing, where the game's returns false.
        EXPECT_THROW(atlas::readAlpha8(dir.path() + "/page.alpha8"), atlas::Error);
    }
}

}  // namespace
