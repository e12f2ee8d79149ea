// What the packer does to a picture's edges so that bilinear filtering never shows seams or dark
// halos: trimming the transparent border, bleeding colour into transparent pixels, extruding.
//
// Ownership: free functions on caller-owned pictures.
//
//   atlas::Rect box = atlas::opaqueBounds(picture);      // the trimmed rectangle
//   atlas::Image trimmed = picture.crop(box.x, box.y, box.w, box.h);
//   atlas::bleedTransparent(trimmed);                     // RGB of alpha 0 pixels from neighbours
//   page.paste(trimmed, 10, 10);
//   atlas::extrude(page, {10, 10, box.w, box.h}, 1);      // edge pixels copied 1 px outward
#pragma once

#include "tools/atlas-packer/Image.h"

namespace atlas {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
};

// The smallest rectangle holding every pixel with alpha above 0. A fully transparent picture
// keeps one pixel at its centre, so that every frame has a size.
Rect opaqueBounds(const Image& image);

// Gives every fully transparent pixel the colour of its nearest pixel with alpha above 0
// (8-neighbour distance; ties go to the neighbour met first, top row first, left first), alpha
// staying 0. Straight-alpha pictures are blended premultiplied, so the colour itself never shows;
// only filtering across the edge would pull it in. A fully transparent picture is left as it is.
void bleedTransparent(Image& image);

// Copies the outermost rows and columns of `area` (corners included) `pixels` times outward.
void extrude(Image& page, const Rect& area, int pixels);

}  // namespace atlas
