// ETC1 pictures built beside the game's PNG and JPEG files: NAME.pkm holds the colours and, for
// a picture with alpha, NAME.alpha.pkm its alpha as grey, or NAME.alpha8 its alpha kept exact
// for a page whose edges a shader reads closely (all made by veyrun-atlas etc1). Reading them
// needs no GL and is safe on a loader thread.
//
//   std::vector<uint8_t> colour, alpha;
//   int w = 0, h = 0;
//   bool exact = false;
//   if (CompressedPicture::readBeside("/assets/gui/camps-0.png", w, h, colour, alpha, exact)) {}
//
// PKM: a 16-byte big-endian header ("PKM 10", format 0 for ETC1, the size rounded up to whole
// 4x4 blocks, then the picture's own size) and ceil(w/4) * ceil(h/4) blocks of 8 bytes.
// ALPHA8: a 16-byte header ("ALPHA8", two zero bytes, width and height big-endian, four zero
// bytes) and w * h bytes, rows top down.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace engine {

class CompressedPicture {
public:
    // Bytes of the blocks of a w x h ETC1 picture.
    static size_t etc1Bytes(int width, int height);
    // The blocks and size of a PKM file; false (logged) when it is unreadable, not ETC1, or its
    // blocks do not match its size.
    static bool readPkm(const std::string& absolutePath, int& width, int& height,
                        std::vector<uint8_t>& blocks);
    // The values and size of an ALPHA8 file; false (logged) when it is unreadable or its
    // values do not fill its size.
    static bool readAlpha8(const std::string& absolutePath, int& width, int& height,
                           std::vector<uint8_t>& values);
    // The ETC1 pictures beside `picturePath` (its extension replaced): false, silently, when
    // there is no NAME.pkm; false, logged, when it or its alpha is damaged or the two differ in
    // size. `alpha` is left empty when there is no alpha; `alphaExact` tells whether it is the
    // exact one (w * h bytes) rather than ETC1 blocks.
    static bool readBeside(const std::string& picturePath, int& width, int& height,
                           std::vector<uint8_t>& colour, std::vector<uint8_t>& alpha,
                           bool& alphaExact);
};

}  // namespace engine
