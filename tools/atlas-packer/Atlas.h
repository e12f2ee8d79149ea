// One atlas page: pictures trimmed, packed, bled and extruded into a single texture, and the
// property list that tells the renderer where each frame lies.
//
// Ownership: a Page owns its texture and frame records; sources are read, never kept.
//
//   std::vector<atlas::Source> sources = {{"icon_bison.png", atlas::readPng("icon_bison.png")}};
//   atlas::Page page = atlas::packPage(sources, atlas::PackOptions{});   // throws when too big
//   atlas::writePng(page.texture, "gui/base-0.png");
//   std::string plist = atlas::plistText(page, "base-0.png");
//
// Page file format ("gui/NAME.plist" beside "gui/NAME.png"): an XML property list whose root
// dict holds
//   "frames"   dict keyed by frame name ("icon_bison.png"), each a dict of
//              "frame"      "{{x,y},{w,h}}"  trimmed picture's rectangle in the page, pixels,
//              origin
//                                            at the page's top-left, w and h as in the source
//              "rotated"    <true/>/<false/>  true: stored turned 90° clockwise, occupying h × w
//              "offset"     "{ox,oy}"        centre of the trimmed rectangle minus centre of the
//                                            untrimmed source, pixels, y pointing up (may end .5)
//              "sourceSize" "{W,H}"          untrimmed size
//   "metadata" dict of "textureFileName" (the png's file name), "size" "{w,h}" of the page and
//              "format" <integer>1</integer>.
// Textures are straight-alpha; the renderer premultiplies at load and blends (ONE,
// ONE_MINUS_SRC_ALPHA). Transparent pixels carry their nearest visible neighbour's colour and
// every frame's edge is extruded by one pixel, with two pixels of padding between frames, and
// each frame's cell padded further to whole 4x4 blocks (no compressed block holds two frames).
//
// Outlined frames (drawn by the game with the outline effect, which samples up to 10 texture
// pixels around each drawn pixel) are trimmed no closer than `outlineRoom` pixels to their
// opaque pixels, so the outline has room inside the frame's own quad, and keep `outlineRoom`
// pixels of empty page all round, so no neighbour is within the outline's reach:
//
//   page:  . . . . . . . . . . . . .    # opaque   o transparent room inside the frame rectangle
//          . o o o o o o o o o o o .    . empty page (no other frame), both outlineRoom wide
//          . o o # # # # # # # o o .
//          . o o # # # # # # # o o .
//          . o o o o o o o o o o o .
//          . . . . . . . . . . . . .
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "tools/atlas-packer/Edges.h"
#include "tools/atlas-packer/Image.h"

namespace atlas {

struct Source {
    std::string name;  // the frame name, file name included (e.g. "icon_bison.png")
    Image image;
    bool outlined = false;  // drawn with the outline effect: keeps room around it (see above)
};

struct PackOptions {
    int maxSize = 2048;         // the largest texture a phone is sure to load
    int padding = 2;            // transparent pixels between two extruded frames
    int extrusion = 1;          // edge pixels repeated outward
    bool trim = true;           // cut fully transparent borders off (false: frames keep their size)
    bool allowRotation = true;  // frames may be stored turned 90° clockwise
    // An outlined frame's transparent room and empty page: the outline's 10 pixels, half a
    // pixel of rounding (phones add the sample offsets at medium precision, which on a 2048 page
    // is one texel step), one of filtering, and one more so the outline has faded out before
    // the quad's edge.
    int outlineRoom = 13;
    // Every cell (a frame, its extrusion and room, the padding after it) starts and ends on this
    // many pixels, and so does the page: the pages ship ETC1-compressed, whose 4x4 blocks are
    // each encoded from their own pixels, so a block holding two frames' edges would mix their
    // colours into both. 1 packs to the pixel.
    int blockAlign = 4;
};

struct Frame {
    std::string name;
    Rect rect;             // in the page; w and h in the source's orientation
    bool rotated = false;  // stored turned 90° clockwise
    int offsetX2 = 0;      // twice the offset, so that half pixels stay exact
    int offsetY2 = 0;      // y up
    int sourceW = 0, sourceH = 0;
};

struct Page {
    Image texture;
    std::vector<Frame> frames;  // in name order
};

// Packs every source into the smallest power-of-two page (at most maxSize on each side) they fit
// in. Throws Error when they do not fit, when a name repeats, when a source is empty or when an
// outlined source has opaque pixels closer than outlineRoom to its edge (its frame could not hold
// the room without growing past the source, which would move and resize the sprite: draw it on a
// larger canvas instead).
Page packPage(const std::vector<Source>& sources, const PackOptions& options);

// The page's property list, as described at the top of this file.
std::string plistText(const Page& page, const std::string& textureFileName);

// The page as a skeleton atlas (engine/extras/SKELETON_FORMAT.md): one `page` line naming the
// picture and its size, then a `region NAME x y w h` line per frame, NAME being the frame name
// without ".png". Throws Error for a rotated or trimmed frame (that format has neither) and for a
// name with a space.
//
//   # lothia
//   page lothia.png 1024 512
//   region head 3 3 250 260
std::string skeletonAtlasText(const Page& page, const std::string& textureFileName,
                              const std::string& title);

// The frame's picture cut back out of a page texture, turned upright and untrimmed (so it equals
// the source wherever the source was visible).
Image extractFrame(const Image& texture, const Frame& frame);

}  // namespace atlas
