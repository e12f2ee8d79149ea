// ETC1 compression of the game's pictures at build time, and the decoder that lets a review
// sheet and the tests see what a phone will sample.
//
// A picture with alpha becomes two ETC1 pictures of its size: its colours (straight, as bled
// by the packer, so that the block colours stay smooth across transparent pixels) and its alpha
// as grey. The game multiplies the two while drawing (see the sprite programs in
// engine/render/ProgramCache.cpp). Files are PKM: a 16-byte header ("PKM 10", format 0, the
// size rounded up to whole 4x4 blocks, the picture's size; big-endian) and the blocks row by
// row, 8 bytes each.
//
//   atlas::Image page = atlas::readPng("gui/camps-0.png");
//   atlas::writePkm(atlas::encodeEtc1(page, atlas::Etc1Plane::Colour), "gui/camps-0.pkm");
//   atlas::writePkm(atlas::encodeEtc1(page, atlas::Etc1Plane::Alpha), "gui/camps-0.alpha.pkm");
//   atlas::Image seen = atlas::decodeEtc1(colour, &alpha);   // the picture a phone samples
//
// A picture whose edges a shader reads closely (the outline samples the alpha ten pixels out)
// keeps its alpha exact instead, one byte a pixel: NAME.alpha8, a 16-byte header ("ALPHA8",
// two zero bytes, width and height big-endian, four zero bytes) and the values row by row.
#pragma once

#include <array>    // Required for: std::array
#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "tools/atlas-packer/Image.h"

namespace atlas {

enum class Etc1Plane { Colour, Alpha };

struct Etc1Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> blocks;  // ceil(w/4) * ceil(h/4) blocks of 8 bytes, rows top down
};

// One 4x4 block (pixels row by row; its colour is what is compressed) to its 8 bytes.
std::array<uint8_t, 8> encodeEtc1Block(const std::array<Pixel, 16>& pixels);
// The 16 pixels (row by row, alpha 255) a block decodes to.
std::array<Pixel, 16> decodeEtc1Block(const uint8_t* block);

// The colours of `picture`, or its alpha as grey; edge blocks repeat the last row and column.
Etc1Picture encodeEtc1(const Image& picture, Etc1Plane plane);
// The picture the colour blocks (and the alpha blocks' green, when given) decode to.
Image decodeEtc1(const Etc1Picture& colour, const Etc1Picture* alpha = nullptr);

// The alpha of `picture`, one byte a pixel, rows top down.
struct AlphaPlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};
AlphaPlane alphaPlaneOf(const Image& picture);
// The picture the colour blocks decode to, with the exact alpha plane's values.
Image decodeEtc1(const Etc1Picture& colour, const AlphaPlane& alpha);
// Throws Error when the file cannot be written or read, or is no exact alpha plane.
void writeAlpha8(const AlphaPlane& plane, const std::string& path);
AlphaPlane readAlpha8(const std::string& path);

// Throws Error when the file cannot be written or read, or is no ETC1 PKM file.
void writePkm(const Etc1Picture& picture, const std::string& path);
Etc1Picture readPkm(const std::string& path);

}  // namespace atlas
