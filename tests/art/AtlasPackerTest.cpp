// The atlas packer: trimming and offsets, rotation, bleeding, extrusion, padding, limits and the
// property list it writes.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::any_of

#include "tests/support/TempDir.h"
#include "tools/atlas-packer/Atlas.h"
#include "tools/atlas-packer/Edges.h"
#include "tools/atlas-packer/Image.h"
#include "tools/atlas-packer/MaxRects.h"
#include "tools/atlas-packer/PlistReader.h"
#include "tools/atlas-packer/SkeletonAtlasReader.h"

namespace {

using atlas::Image;
using atlas::Pixel;

// A picture whose visible pixels all differ, so that any misplaced pixel shows.
Image patterned(int w, int h, atlas::Rect visible, uint8_t seed) {
    // The new image starts out transparent, so everything outside `visible` keeps alpha 0; the
    // trim and bleed tests rely on that border. `visible` has to lie inside w x h, because the
    // loops write to it without clipping.
    Image image(w, h);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        for (int x = visible.x; x < visible.x + visible.w; ++x) {
            // Channels wrap modulo 256. The factors 7 and 13 are odd, so red tells 256 columns
            // apart and green 256 rows before either repeats. With seed 1, pixel (0,0) is red 1,
            // green 0, blue 3 and its right neighbour is red 8, green 0, blue 4. The seed shifts
            // red and blue, so pictures with different seeds differ too.
            image.at(x, y) = Pixel{static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 13),
                                   static_cast<uint8_t>(seed * 3 + x + y), 255};
        }
    }
    return image;
}

// Looks the frame up by name, because the tests do not assume that the packer keeps the order of
// its sources. The reference points into `page.frames`, so the page has to outlive it.
const atlas::Frame& frameNamed(const atlas::Page& page, const std::string& name) {
    for (const atlas::Frame& frame : page.frames) {
        if (frame.name == name) {
            return frame;
        }
    }
    // A missing frame ends the test through the exception, which GoogleTest reports as a failure,
    // so no caller goes on with a frame that is not there.
    throw std::runtime_error("no frame " + name);
}

}  // namespace

// Packs one picture at a time and checks the trimmed size, the untrimmed source size and the shift
// between the two centres.
TEST(AtlasTrim, RectAndOffsetFollowTheVisiblePart) {
    struct Case {
        int w, h;
        atlas::Rect visible;
        // Doubling keeps half pixels in whole numbers. In x it is 2 * visible.x + visible.w - w,
        // in y it is h - 2 * visible.y - visible.h, with the sign turned because y points up. For
        // the 9 x 7 picture: 4 + 3 - 9 = -2 and 7 - 2 - 2 = 3, that is one pixel left and 1.5 up.
        int offsetX2, offsetY2;  // twice the expected offset, y up
    };
    const Case cases[] = {
        {10, 10, {0, 0, 10, 10}, 0, 0},  // nothing to trim
        {10, 10, {0, 0, 4, 4}, -6, 6},   // top-left corner: left and up
        {10, 10, {6, 6, 4, 4}, 6, -6},   // bottom-right corner: right and down
        {9, 7, {2, 1, 3, 2}, -2, 3},     // odd source: a whole pixel left, 1.5 up
        {10, 8, {1, 2, 4, 3}, -4, 1},    // half-pixel vertical offset
    };
    for (const Case& c : cases) {
        atlas::Page page =
            atlas::packPage({{"a.png", patterned(c.w, c.h, c.visible, 1)}}, atlas::PackOptions{});
        const atlas::Frame& frame = page.frames.at(0);
        // The rectangle's w and h are those of the upright picture even if the packer turned it,
        // so they compare directly with the visible part.
        EXPECT_EQ(frame.rect.w, c.visible.w);
        EXPECT_EQ(frame.rect.h, c.visible.h);
        EXPECT_EQ(frame.sourceW, c.w);
        EXPECT_EQ(frame.sourceH, c.h);
        EXPECT_EQ(frame.offsetX2, c.offsetX2) << c.visible.x << "," << c.visible.y;
        EXPECT_EQ(frame.offsetY2, c.offsetY2) << c.visible.x << "," << c.visible.y;
    }
}

TEST(AtlasTrim, FullyTransparentPictureKeepsOnePixel) {
    // With no visible pixel there is nothing to bound, so the result is the single pixel at the
    // middle, 8 / 2 = 4 and 6 / 2 = 3. The rectangle is therefore not empty and can still be
    // packed like another frame.
    const atlas::Rect box = atlas::opaqueBounds(Image(8, 6));
    EXPECT_EQ(box, (atlas::Rect{4, 3, 1, 1}));
}

// Mixes eight wide and eight tall pictures with transparent borders, so that trimming, turning and
// cutting back out are exercised together.
TEST(AtlasPack, EveryFrameComesBackOutUnchangedRotatedOrNot) {
    std::vector<atlas::Source> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back({"wide" + std::to_string(i) + ".png",
                           patterned(180, 20 + i, {3, 2, 170, 16 + i}, static_cast<uint8_t>(i))});
        sources.push_back({"tall" + std::to_string(i) + ".png",
                           patterned(24, 150 + i, {0, 5, 24, 140}, static_cast<uint8_t>(40 + i))});
    }
    atlas::Page page = atlas::packPage(sources, atlas::PackOptions{});
    // Guards the test itself: without at least one turned frame the comparison below would pass
    // while saying nothing about rotation.
    EXPECT_TRUE(std::any_of(page.frames.begin(), page.frames.end(), [](const atlas::Frame& f) {
        return f.rotated;
    })) << "this set only packs tightly with some pictures turned";
    for (const atlas::Source& source : sources) {
        // extractFrame undoes the turn and puts the trimmed pixels back at their offset, so the
        // result has the size of the untrimmed source.
        const Image back = atlas::extractFrame(page.texture, frameNamed(page, source.name));
        // The sizes are asserted first because the loops use the same coordinates to index both
        // images.
        ASSERT_EQ(back.width(), source.image.width());
        ASSERT_EQ(back.height(), source.image.height());
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x) {
                // Only visible pixels have to match: transparent ones may come back with a colour
                // bled in from their neighbours.
                if (source.image.at(x, y).a > 0) {
                    ASSERT_EQ(back.at(x, y), source.image.at(x, y))
                        << source.name << " at " << x << "," << y;
                }
            }
        }
    }
}

// These pictures are visible to their very edges, so the frame's outermost pixels are opaque and a
// missing or misplaced extruded ring shows at once.
TEST(AtlasPack, FramesKeepPaddingAndExtrudedEdges) {
    std::vector<atlas::Source> sources;
    for (int i = 0; i < 12; ++i) {
        sources.push_back({"p" + std::to_string(i) + ".png",
                           patterned(30 + i * 3, 20 + i, {0, 0, 30 + i * 3, 20 + i},
                                     static_cast<uint8_t>(i * 9))});
    }
    const atlas::PackOptions options;
    atlas::Page page = atlas::packPage(sources, options);
    std::vector<atlas::Rect> stored;
    for (const atlas::Frame& f : page.frames) {
        // Here w and h are swapped for a turned frame to get the area it really covers in the
        // page; x and y are its top-left corner either way.
        const atlas::Rect r{f.rect.x, f.rect.y, f.rotated ? f.rect.h : f.rect.w,
                            f.rotated ? f.rect.w : f.rect.h};
        // These four checks keep the ring inside the page. They are fatal because the loops below
        // read one pixel beyond the frame on all four sides.
        ASSERT_GE(r.x, options.extrusion);
        ASSERT_GE(r.y, options.extrusion);
        ASSERT_LE(r.x + r.w + options.extrusion, page.texture.width());
        ASSERT_LE(r.y + r.h + options.extrusion, page.texture.height());
        // The ring around the frame repeats its edge pixels.
        for (int x = r.x; x < r.x + r.w; ++x) {
            EXPECT_EQ(page.texture.at(x, r.y - 1), page.texture.at(x, r.y)) << f.name;
            EXPECT_EQ(page.texture.at(x, r.y + r.h), page.texture.at(x, r.y + r.h - 1)) << f.name;
        }
        for (int y = r.y; y < r.y + r.h; ++y) {
            EXPECT_EQ(page.texture.at(r.x - 1, y), page.texture.at(r.x, y)) << f.name;
            EXPECT_EQ(page.texture.at(r.x + r.w, y), page.texture.at(r.x + r.w - 1, y)) << f.name;
        }
        // The corner of the ring lies outside both loops above, which run along the frame's width
        // and height only; it repeats the frame's own corner pixel.
        EXPECT_EQ(page.texture.at(r.x - 1, r.y - 1), page.texture.at(r.x, r.y)) << f.name;
        // Pushed in the order of `page.frames`, so the index in `stored` also finds the frame's
        // name for the message below.
        stored.push_back(r);
    }
    // Extruded rectangles are at least the padding apart.
    const int gap = options.padding;
    for (size_t i = 0; i < stored.size(); ++i) {
        for (size_t j = i + 1; j < stored.size(); ++j) {
            const atlas::Rect& a = stored[i];
            const atlas::Rect& b = stored[j];
            // Two rectangles are apart if one of the four sides separates them. a.x + a.w + 1 is
            // the first column past a's ring and b.x - 1 the first column of b's ring. With a gap
            // of 2, a frame at x 1 and 30 wide gives 1 + 30 + 1 + 2 = 34, so a frame to its right
            // starts at 35 or later.
            const bool apart = a.x + a.w + 1 + gap <= b.x - 1 || b.x + b.w + 1 + gap <= a.x - 1 ||
                               a.y + a.h + 1 + gap <= b.y - 1 || b.y + b.h + 1 + gap <= a.y - 1;
            EXPECT_TRUE(apart) << page.frames[i].name << " and " << page.frames[j].name;
        }
    }
}

// A page is as large as its frames reach, not the power of two around them: packed to the
// pixel, its last column and its last row belong to a frame's extruded ring, and a lone frame's
// page is that frame and its ring.
TEST(AtlasPack, APageIsCutToWhatItHolds) {
    atlas::PackOptions options;
    // An alignment of 1 switches off the rounding to whole blocks; with it, the page could end a
    // few pixels past the last ring and the exact sizes below would not hold.
    options.blockAlign = 1;
    // The extrusion counts twice, once for each of two opposite sides.
    const int ring = 2 * options.extrusion;
    struct Case {
        std::vector<std::pair<int, int>> sizes;
        int width, height;  // 0: not one frame, any size its frames reach
    } cases[] = {
        {{{100, 60}}, 100 + ring, 60 + ring},
        {{{300, 17}}, 300 + ring, 17 + ring},
        {{{50, 40}, {50, 40}, {50, 40}}, 0, 0},
        {{{200, 30}, {31, 90}, {64, 64}, {10, 10}, {120, 45}}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<atlas::Source> sources;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const auto [w, h] = c.sizes[i];
            sources.push_back({"p" + std::to_string(i) + ".png",
                               patterned(w, h, {0, 0, w, h}, static_cast<uint8_t>(i * 40))});
        }
        const atlas::Page page = atlas::packPage(sources, options);
        // With several frames the layout is the packer's choice, so only the single-frame cases
        // have a known page size.
        if (c.width > 0) {
            EXPECT_EQ(page.texture.width(), c.width);
            EXPECT_EQ(page.texture.height(), c.height);
        }
        bool lastColumnUsed = false, lastRowUsed = false;
        for (const atlas::Frame& f : page.frames) {
            const int w = f.rotated ? f.rect.h : f.rect.w, h = f.rotated ? f.rect.w : f.rect.h;
            // The left side is one past the last column of the frame's ring, and it equals the
            // page width only if that column is the page's last. One such frame is enough, hence
            // the |=.
            lastColumnUsed |= f.rect.x + w + options.extrusion == page.texture.width();
            lastRowUsed |= f.rect.y + h + options.extrusion == page.texture.height();
            // Names are "p" and the source's index: cut back out, the frame is its source.
            EXPECT_EQ(atlas::extractFrame(page.texture, f),
                      sources[std::stoul(f.name.substr(1))].image)
                << f.name;
        }
        EXPECT_TRUE(lastColumnUsed) << c.sizes.size() << " frames, " << page.texture.width();
        EXPECT_TRUE(lastRowUsed) << c.sizes.size() << " frames, " << page.texture.height();
    }
}

// Packed in whole 4x4 blocks, as the pages ship: no compressed block holds pixels of two
// frames (their extruded rings included), the page is whole blocks, cut to the block its
// frames reach, and every frame still comes back out as it went in.
TEST(AtlasPack, NoBlockOfFourHoldsTwoFrames) {
    const atlas::PackOptions options;
    // The test works with a literal 4 from here on, so a changed default has to stop it instead of
    // letting it check the wrong grid.
    ASSERT_EQ(options.blockAlign, 4);
    // Most sides are not multiples of 4, and one picture is a single pixel, so frames end inside
    // blocks and a neighbour could slip into the rest of one.
    const std::vector<std::pair<int, int>> sizes = {{200, 30}, {31, 90}, {64, 64}, {10, 10},
                                                    {120, 45}, {33, 7},  {5, 61},  {17, 17},
                                                    {1, 1},    {98, 3}};
    std::vector<atlas::Source> sources;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        sources.push_back({"p" + std::to_string(i) + ".png",
                           patterned(w, h, {0, 0, w, h}, static_cast<uint8_t>(i * 25))});
    }
    const atlas::Page page = atlas::packPage(sources, options);
    EXPECT_EQ(page.texture.width() % 4, 0);
    EXPECT_EQ(page.texture.height() % 4, 0);
    // The block each extruded pixel falls in, by frame.
    const int columns = page.texture.width() / 4, rows = page.texture.height() / 4;
    // One entry per block, row by row, holding the index of the frame that touches it; -1 means
    // still free.
    std::vector<int> owner(static_cast<size_t>(columns) * rows, -1);
    int reachX = 0, reachY = 0;
    for (size_t i = 0; i < page.frames.size(); ++i) {
        const atlas::Frame& f = page.frames[i];
        const int w = f.rotated ? f.rect.h : f.rect.w, h = f.rotated ? f.rect.w : f.rect.h;
        const int e = options.extrusion;
        // The furthest column and row any ring reaches, exclusive, collected over the frames for
        // the page size check at the end.
        reachX = std::max(reachX, f.rect.x + w + e);
        reachY = std::max(reachY, f.rect.y + h + e);
        // Runs from the block of the ring's first row to the block of its last, both included; the
        // - 1 turns the exclusive end into the last pixel. With e 1, y 5 and h 10 the ring covers
        // rows 4 to 15, so blocks 4 / 4 = 1 to 15 / 4 = 3.
        for (int by = (f.rect.y - e) / 4; by <= (f.rect.y + h + e - 1) / 4; ++by) {
            for (int bx = (f.rect.x - e) / 4; bx <= (f.rect.x + w + e - 1) / 4; ++bx) {
                // Fatal, because bx and by index `owner` next.
                ASSERT_LT(bx, columns);
                ASSERT_LT(by, rows);
                int& block = owner[static_cast<size_t>(by) * columns + bx];
                // The message looks up the other frame's name with `block`. GoogleTest builds it
                // only on failure, and then `block` is a real index, not -1.
                EXPECT_TRUE(block == -1 || block == static_cast<int>(i))
                    << f.name << " shares block " << bx << "," << by << " with "
                    << page.frames[static_cast<size_t>(block)].name;
                block = static_cast<int>(i);
            }
        }
        EXPECT_EQ(atlas::extractFrame(page.texture, f), sources[std::stoul(f.name.substr(1))].image)
            << f.name;
    }
    // Rounds up to the next multiple of 4: a reach of 97 gives 100 / 4 * 4 = 100, and a reach of
    // 100 stays 100 because 103 / 4 is 25. A page one block larger than needed fails here.
    EXPECT_EQ(page.texture.width(), (reachX + 3) / 4 * 4);
    EXPECT_EQ(page.texture.height(), (reachY + 3) / 4 * 4);
}

// Filtering mixes in the colour of transparent neighbours, which would draw a dark fringe around
// sprites if those pixels stayed black. Bleeding changes their colour and leaves their alpha at 0.
TEST(AtlasPack, TransparentPixelsCarryTheNearestColour) {
    Image image(7, 3);
    image.at(1, 1) = Pixel{200, 10, 10, 255};
    // Half-transparent pixels count as visible: this one passes on its colour unscaled and keeps
    // its own alpha of 128.
    image.at(5, 1) = Pixel{10, 10, 200, 128};
    atlas::bleedTransparent(image);
    EXPECT_EQ(image.at(0, 0), (Pixel{200, 10, 10, 0}));
    EXPECT_EQ(image.at(2, 1), (Pixel{200, 10, 10, 0}));
    EXPECT_EQ(image.at(6, 2), (Pixel{10, 10, 200, 0}));
    EXPECT_EQ(image.at(5, 1), (Pixel{10, 10, 200, 128})) << "visible pixels are untouched";

    // Without a visible pixel there is no colour to spread, so the image has to stay as it was.
    Image empty(4, 4);
    atlas::bleedTransparent(empty);
    EXPECT_EQ(empty, Image(4, 4));
}

TEST(AtlasPack, RefusesWhatCannotBeAPage) {
    atlas::PackOptions small;
    // The picture below is 70 wide, and turning it only makes it 70 high, so it exceeds 64 either
    // way.
    small.maxSize = 64;
    EXPECT_THROW(atlas::packPage({{"big.png", patterned(70, 10, {0, 0, 70, 10}, 1)}}, small),
                 atlas::Error);
    // The pictures differ but share a name. Frames are found by name, so one of the two could not
    // be reached.
    EXPECT_THROW(atlas::packPage({{"a.png", patterned(4, 4, {0, 0, 4, 4}, 1)},
                                  {"a.png", patterned(4, 4, {0, 0, 4, 4}, 2)}},
                                 atlas::PackOptions{}),
                 atlas::Error);
    // A picture of no size is refused, unlike a fully transparent one, which still has a middle
    // pixel to keep.
    EXPECT_THROW(atlas::packPage({{"none.png", Image()}}, atlas::PackOptions{}), atlas::Error);
}

TEST(AtlasPack, SameSourcesGiveTheSameBytes) {
    std::vector<atlas::Source> sources;
    for (int i = 0; i < 10; ++i) {
        // Names run from s9 down to s0, so the sources arrive in the reverse of their name order,
        // and the sizes vary so that there is a real layout to repeat.
        sources.push_back({"s" + std::to_string(9 - i) + ".png",
                           patterned(20 + i * 5, 40 - i * 2, {1, 1, 18 + i * 5, 36 - i * 2},
                                     static_cast<uint8_t>(i))});
    }
    const atlas::Page first = atlas::packPage(sources, atlas::PackOptions{});
    const atlas::Page second = atlas::packPage(sources, atlas::PackOptions{});
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(atlas::plistText(first, "x.png"), atlas::plistText(second, "x.png"));

    test::TempDir dir;
    // The files are compared as well as the pixels, so the PNG writer must not add anything that
    // varies from run to run.
    atlas::writePng(first.texture, dir.path() + "/a.png");
    atlas::writePng(second.texture, dir.path() + "/b.png");
    EXPECT_EQ(test::readFile(dir.path() + "/a.png"), test::readFile(dir.path() + "/b.png"));
    // Reading back has to restore the page exactly, including the bled colours under alpha 0.
    EXPECT_EQ(atlas::readPng(dir.path() + "/a.png"), first.texture);
}

TEST(AtlasPlist, WrittenFieldsReadBack) {
    atlas::Page page = atlas::packPage({{"icon_bison.png", patterned(10, 8, {1, 2, 4, 3}, 5)},
                                        {"back.png", patterned(30, 12, {0, 0, 30, 12}, 6)}},
                                       atlas::PackOptions{});
    // The text goes through the reader, so writer and reader are checked against each other, with
    // names, rectangles, turns and doubled offsets intact.
    const atlas::PageInfo info = atlas::parsePagePlist(atlas::plistText(page, "base-0.png"));
    EXPECT_EQ(info.textureFileName, "base-0.png");
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.width, page.texture.width());
    EXPECT_EQ(info.height, page.texture.height());
    // Fatal because the loop indexes both lists, and it expects the frames in the same order on
    // both sides.
    ASSERT_EQ(info.frames.size(), page.frames.size());
    for (size_t i = 0; i < info.frames.size(); ++i) {
        EXPECT_EQ(info.frames[i].name, page.frames[i].name);
        EXPECT_EQ(info.frames[i].rect, page.frames[i].rect);
        EXPECT_EQ(info.frames[i].rotated, page.frames[i].rotated);
        EXPECT_EQ(info.frames[i].offsetX2, page.frames[i].offsetX2);
        EXPECT_EQ(info.frames[i].offsetY2, page.frames[i].offsetY2);
        EXPECT_EQ(info.frames[i].sourceW, page.frames[i].sourceW);
    }
    // The bison icon is 10 x 8 with its visible part at (1,2), 4 x 3 large: doubled offsets 2 + 4
    // - 10 = -4 and 8 - 4 - 3 = 1. The property list holds the plain values, -2 and 0.5, which
    // this string pins since the round trip alone would accept any shared scale.
    EXPECT_NE(atlas::plistText(page, "p.png").find("<string>{-2,0.5}</string>"), std::string::npos)
        << "offsets keep their half pixel and their sign";
}

TEST(AtlasPlist, MalformedPagesAreRefused) {
    // In order: text that is no XML, a page without its metadata, and complete metadata with a
    // frame rectangle whose size has one number where two are needed.
    const char* broken[] = {
        "not xml at all <",
        "<plist><dict><key>frames</key><dict/></dict></plist>",  // no metadata
        "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>a.png</string>"
        "<key>size</key><string>{4,4}</string><key>format</key><integer>1</integer></dict>"
        "<key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{4}}</string>"
        "</dict></dict></dict></plist>",
    };
    for (const char* text : broken) {
        EXPECT_THROW(atlas::parsePagePlist(text), atlas::Error) << text;
    }
}

TEST(MaxRectsBin, TurnsARectangleOnlyWhenThatFits) {
    atlas::MaxRects bin(20, 100);
    // 100 x 20 is too wide for the bin as it is and fits turned, as 20 x 100, which uses up the
    // bin exactly; that is why not even 1 x 1 fits afterwards.
    auto spot = bin.insert(100, 20);
    ASSERT_TRUE(spot.has_value());
    EXPECT_TRUE(spot->rotated);
    EXPECT_FALSE(bin.insert(1, 1).has_value()) << "the bin is full";

    // A fresh bin, since the first one is full. With turning forbidden, a rectangle that does not
    // fit gives an empty result and no exception.
    atlas::MaxRects noTurn(20, 100);
    EXPECT_FALSE(noTurn.insert(100, 20, false).has_value());
}

TEST(AtlasSkeletonPage, KeepsPartsWholeAndUprightAndWritesTheirRegions) {
    // A part with transparent borders and one taller than wide: neither trimmed nor turned.
    atlas::PackOptions options;
    // Both options are on by default and have to be off for a skeleton page: its regions carry
    // only a position and a size, with no offset or turn to undo.
    options.trim = false;
    options.allowRotation = false;
    const Image arm = patterned(20, 90, {5, 5, 10, 80}, 1);
    const Image head = patterned(60, 50, {0, 0, 60, 50}, 2);
    atlas::Page page = atlas::packPage({{"arm.png", arm}, {"head.png", head}}, options);
    for (const atlas::Frame& frame : page.frames) {
        EXPECT_FALSE(frame.rotated) << frame.name;
        EXPECT_EQ(frame.rect.w, frame.sourceW) << frame.name;
        EXPECT_EQ(frame.rect.h, frame.sourceH) << frame.name;
    }
    // Visible pixels come back unchanged; the transparent border stays transparent (bled).
    const Image armBack = atlas::extractFrame(page.texture, frameNamed(page, "arm.png"));
    int differing = 0;
    for (int y = 0; y < arm.height(); ++y) {
        for (int x = 0; x < arm.width(); ++x) {
            const Pixel& want = arm.at(x, y);
            const Pixel& got = armBack.at(x, y);
            // A transparent pixel only has to stay transparent, a visible one has to match fully.
            // The mismatches are counted, so a broken page gives one failure with a number and not
            // one for each pixel.
            differing += want.a == 0 ? got.a != 0 : !(got == want);
        }
    }
    EXPECT_EQ(differing, 0);

    const std::string text = atlas::skeletonAtlasText(page, "figure.png", "figure");
    const atlas::PageInfo back = atlas::parseSkeletonAtlas(text);
    EXPECT_EQ(back.textureFileName, "figure.png");
    EXPECT_EQ(back.width, page.texture.width());
    EXPECT_EQ(back.height, page.texture.height());
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].name, "arm");  // ".png" dropped: regions are named by part
    // Regions carry only x, y, width and height, so the rectangle has to survive the text form
    // unchanged.
    EXPECT_EQ(back.frames[0].rect, frameNamed(page, "arm.png").rect);
    EXPECT_EQ(back.frames[1].name, "head");
    EXPECT_EQ(back.frames[1].rect, frameNamed(page, "head.png").rect);

    // A trimmed page cannot be a skeleton's: its regions would not match the drawn sizes.
    atlas::Page trimmed = atlas::packPage({{"arm.png", arm}}, atlas::PackOptions{});
    // With default options the arm is cut from 20 x 90 to its visible 10 x 80, so the frame no
    // longer equals its source size and the writer throws.
    EXPECT_THROW(atlas::skeletonAtlasText(trimmed, "figure.png", "figure"), atlas::Error);
}

TEST(AtlasSkeletonPage, MalformedAtlasTextIsRefused) {
    const char* cases[] = {
        "",                                                        // no page
        "region a 0 0 4 4\npage p.png 16 16\n",                    // region before the page
        "page p.png 16 16\npage q.png 16 16\n",                    // a second page
        "page p.png 16 16\nregion a 10 10 8 8\n",                  // leaves its page
        "page p.png 16 16\nregion a 0 0 4\n",                      // missing field
        "page p.png 16 16\nregion a 0 0 4 4 extra\n",              // extra field
        "page p.png 16 16\nregion a -1 0 4 4\n",                   // negative
        "page p.png 16 16\nframe a 0 0 4 4\n",                     // unknown statement
        "page p.png sixteen 16\n",                                 // not a number
        "page p.png 16.5 16\n",                                    // half a pixel
        "page p.png 16 16\nregion a 0 0 4 4\nregion a 4 4 4 4\n",  // repeated region
    };
    for (const char* text : cases) {
        // The text is added to the message so that a failure tells which case was accepted. In the
        // case that leaves its page, 10 + 8 = 18 goes past 16.
        EXPECT_THROW(atlas::parseSkeletonAtlas(text), atlas::Error) << text;
    }
    // The counterpart to the refusals: comment and blank lines are skipped, and a region that
    // fills its page exactly is still inside it.
    EXPECT_EQ(
        atlas::parseSkeletonAtlas("# x\n\npage p.png 16 16\nregion a 0 0 16 16\n").frames.size(),
        1u);
}

namespace {

// Stored rectangle of a frame in its page (turned frames occupy h x w).
atlas::Rect storedRect(const atlas::Frame& f) {
    return {f.rect.x, f.rect.y, f.rotated ? f.rect.h : f.rect.w, f.rotated ? f.rect.w : f.rect.h};
}

// Pixels with alpha above 0 in the page within `reach` of the rectangle but outside it.
int visibleAround(const Image& page, const atlas::Rect& r, int reach) {
    // Counts and does not compare colours: bled pixels with alpha 0 may lie around the rectangle,
    // but anything visible, a neighbour's extruded ring included, adds one.
    int visible = 0;
    // The bounds are clamped to the page, so a frame near the edge is checked only where pixels
    // exist. A rectangle at 10, 5 long, with reach 2 covers 8 to 16.
    for (int y = std::max(0, r.y - reach); y < std::min(page.height(), r.y + r.h + reach); ++y) {
        for (int x = std::max(0, r.x - reach); x < std::min(page.width(), r.x + r.w + reach); ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            visible += !inside && page.at(x, y).a > 0;
        }
    }
    return visible;
}

}  // namespace

TEST(AtlasOutlined, FrameKeepsItsRoomInsideAndEmptyPageAround) {
    const atlas::PackOptions options;
    // Tightly packed opaque blocks with outlined pictures among them, some taller than wide so
    // that turning is tried too.
    std::vector<atlas::Source> sources;
    for (int i = 0; i < 10; ++i) {
        sources.push_back(
            {"block" + std::to_string(i) + ".png",
             patterned(40 + i * 4, 30, {0, 0, 40 + i * 4, 30}, static_cast<uint8_t>(i))});
    }
    const int room = options.outlineRoom;
    for (int i = 0; i < 4; ++i) {
        // Visible parts run from 60 x 90 to 90 x 45. The margins are room + i left, room right,
        // room + 1 above and room + 2 below, so the packer has something to trim without touching
        // the room itself.
        const int w = 60 + i * 10, h = 90 - i * 15;
        sources.push_back({"spot" + std::to_string(i) + ".png",
                           patterned(w + 2 * room + i, h + 2 * room + 3, {room + i, room + 1, w, h},
                                     static_cast<uint8_t>(50 + i)),
                           true});
    }
    const atlas::Page page = atlas::packPage(sources, options);
    for (const atlas::Source& source : sources) {
        SCOPED_TRACE(source.name);
        const atlas::Frame& frame = frameNamed(page, source.name);
        const atlas::Rect opaque = atlas::opaqueBounds(source.image);
        if (!source.outlined) {
            EXPECT_EQ(frame.rect.w, opaque.w) << "trimmed to its opaque pixels as before";
            continue;
        }
        // Trimmed no closer than the room: the frame rectangle is the opaque pixels and the room.
        EXPECT_EQ(frame.rect.w, opaque.w + 2 * room);
        EXPECT_EQ(frame.rect.h, opaque.h + 2 * room);
        // The frame's own ring does not count here: it repeats the edge of the room, which is
        // transparent.
        EXPECT_EQ(visibleAround(page.texture, storedRect(frame), room), 0)
            << "another frame lies within the outline's reach";
        // Size and placement of the sprite unchanged: cut back out, it equals its source.
        EXPECT_EQ(frame.sourceW, source.image.width());
        EXPECT_EQ(frame.sourceH, source.image.height());
        const Image back = atlas::extractFrame(page.texture, frame);
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x) {
                // Alpha is compared everywhere, so the room has to come back transparent, while
                // colour counts only where the source is visible because of the bleeding.
                ASSERT_EQ(back.at(x, y).a, source.image.at(x, y).a) << x << "," << y;
                if (source.image.at(x, y).a > 0) {
                    ASSERT_EQ(back.at(x, y), source.image.at(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(AtlasOutlined, PictureWithoutRoomForTheOutlineIsRefused) {
    const int room = atlas::PackOptions{}.outlineRoom;
    struct Case {
        const char* side;
        atlas::Rect visible;  // in a 100 x 100 picture
    };
    // One pixel is missing on the named side. On the right, the visible part ends at 100 - room -
    // 49 + 50 = 101 - room, which leaves room - 1 columns.
    const Case cases[] = {
        {"left", {room - 1, room, 50, 50}},
        {"top", {room, room - 1, 50, 50}},
        {"right", {100 - room - 49, room, 50, 50}},
        {"bottom", {room, 100 - room - 49, 50, 50}},
    };
    for (const Case& c : cases) {
        // A plain try block and not EXPECT_THROW, because the message matters too: it has to name
        // the side and the picture. ADD_FAILURE does not end the test, so the remaining sides are
        // still tried.
        try {
            atlas::packPage({{"spot.png", patterned(100, 100, c.visible, 1), true}},
                            atlas::PackOptions{});
            ADD_FAILURE() << c.side << ": packed without its room";
        } catch (const atlas::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.side), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("spot.png"), std::string::npos);
        }
    }
    // Exactly the room on every side is enough; unmarked, the same picture is simply trimmed.
    EXPECT_NO_THROW(atlas::packPage(
        {{"spot.png", patterned(100, 100, {room, room, 100 - 2 * room, 100 - 2 * room}, 1), true}},
        atlas::PackOptions{}));
    // The third field is left out here, so the picture is not marked as outlined; the same pixels
    // are refused above when it is.
    EXPECT_NO_THROW(atlas::packPage({{"spot.png", patterned(100, 100, cases[0].visible, 1)}},
                                    atlas::PackOptions{}));
}
