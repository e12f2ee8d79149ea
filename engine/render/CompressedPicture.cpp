/*
 * Loads ETC1 colour blocks and their alpha from the files beside a picture, and checks each header
 * against the byte count before anything is handed out. readBeside() derives the file names from
 * the picture's path and passes them to readPkm() or readAlpha8(), which read the whole file
 * through readAll(). Results are gathered in locals and reach the caller's variables only after
 * the last check, so a false return leaves the outputs as they were.
 */
#include "engine/render/CompressedPicture.h"

#include <cstdio>  // Required for: FILE, fopen

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr size_t kHeaderBytes = 16;

// The file's bytes; false when it cannot be opened (a missing file is no error here).
bool readAll(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // fread gives 0 both at the end of the file and on a read error; ferror tells the two apart,
    // and has to be asked before the file is closed.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// Opening for reading is the test, so a file that is there but cannot be opened counts as absent.
bool exists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

}  // namespace

// Part blocks count as whole ones: 5 x 9 pixels take 2 * 3 blocks, 48 bytes. A side of zero or
// less gives 0.
size_t CompressedPicture::etc1Bytes(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4) * 8;
}

bool CompressedPicture::readPkm(const std::string& absolutePath, int& width, int& height,
                                std::vector<uint8_t>& blocks) {
    std::vector<uint8_t> bytes;
    if (!readAll(absolutePath, bytes)) {
        log("CompressedPicture::readPkm - error, cannot read %s", absolutePath.c_str());
        return false;
    }
    // The length is tested first, so the byte reads after it stay inside the buffer.
    const bool header = bytes.size() >= kHeaderBytes && bytes[0] == 'P' && bytes[1] == 'K' &&
                        bytes[2] == 'M' && bytes[3] == ' ' && bytes[4] == '1' && bytes[5] == '0' &&
                        bytes[6] == 0 && bytes[7] == 0;
    if (!header) {
        log("CompressedPicture::readPkm - error, %s is no ETC1 picture", absolutePath.c_str());
        return false;
    }
    // High byte first: bytes 2 and 30 give 2 << 8 | 30 = 542, whose padded size is (542 + 3) / 4 *
    // 4 = 544.
    const int paddedW = bytes[8] << 8 | bytes[9], paddedH = bytes[10] << 8 | bytes[11];
    const int w = bytes[12] << 8 | bytes[13], h = bytes[14] << 8 | bytes[15];
    // The padded size is the blocks' own: it must be the picture's rounded up, and the blocks
    // must fill it exactly, or GL would read past them.
    if (w <= 0 || h <= 0 || paddedW != (w + 3) / 4 * 4 || paddedH != (h + 3) / 4 * 4 ||
        bytes.size() != kHeaderBytes + etc1Bytes(w, h)) {
        log("CompressedPicture::readPkm - error, %s has blocks that do not match its size",
            absolutePath.c_str());
        return false;
    }
    width = w;
    height = h;
    blocks.assign(bytes.begin() + kHeaderBytes, bytes.end());
    return true;
}

bool CompressedPicture::readAlpha8(const std::string& absolutePath, int& width, int& height,
                                   std::vector<uint8_t>& values) {
    std::vector<uint8_t> bytes;
    if (!readAll(absolutePath, bytes)) {
        log("CompressedPicture::readAlpha8 - error, cannot read %s", absolutePath.c_str());
        return false;
    }
    const bool header = bytes.size() >= kHeaderBytes && bytes[0] == 'A' && bytes[1] == 'L' &&
                        bytes[2] == 'P' && bytes[3] == 'H' && bytes[4] == 'A' && bytes[5] == '8' &&
                        bytes[6] == 0 && bytes[7] == 0;
    if (!header) {
        log("CompressedPicture::readAlpha8 - error, %s is no alpha plane", absolutePath.c_str());
        return false;
    }
    const int w = bytes[8] << 8 | bytes[9], h = bytes[10] << 8 | bytes[11];
    // Each side can reach 65535, and the product of two such sides overflows an int, so the width
    // is widened before the multiplication.
    if (w <= 0 || h <= 0 || bytes.size() != kHeaderBytes + static_cast<size_t>(w) * h) {
        log("CompressedPicture::readAlpha8 - error, %s has values that do not match its size",
            absolutePath.c_str());
        return false;
    }
    width = w;
    height = h;
    values.assign(bytes.begin() + kHeaderBytes, bytes.end());
    return true;
}

bool CompressedPicture::readBeside(const std::string& picturePath, int& width, int& height,
                                   std::vector<uint8_t>& colour, std::vector<uint8_t>& alpha,
                                   bool& alphaExact) {
    // A dot counts as the start of an extension only after the last slash: "/a/pic.png" gives the
    // stem "/a/pic", while "/a.b/pic" keeps its whole path.
    const size_t dot = picturePath.find_last_of('.');
    const size_t slash = picturePath.find_last_of('/');
    const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                 ? picturePath
                                 : picturePath.substr(0, dot);
    const std::string colourPath = stem + ".pkm", alphaPath = stem + ".alpha.pkm",
                      exactAlphaPath = stem + ".alpha8";
    if (!exists(colourPath)) {
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> blocks;
    if (!readPkm(colourPath, w, h, blocks)) {
        return false;
    }
    std::vector<uint8_t> alphaBlocks;
    bool exact = false;
    // These start at the colour picture's size, so a picture without alpha passes the size
    // comparison below.
    int aw = w, ah = h;
    // The ETC1 alpha wins when both kinds exist. If it is damaged the whole read fails; there is
    // no fall back to the exact plane.
    if (exists(alphaPath)) {
        if (!readPkm(alphaPath, aw, ah, alphaBlocks)) {
            return false;
        }
    } else if (exists(exactAlphaPath)) {
        exact = true;
        if (!readAlpha8(exactAlphaPath, aw, ah, alphaBlocks)) {
            return false;
        }
    }
    if (aw != w || ah != h) {
        log("CompressedPicture::readBeside - error, %s and its alpha differ in size",
            colourPath.c_str());
        return false;
    }
    width = w;
    height = h;
    colour = std::move(blocks);
    alpha = std::move(alphaBlocks);
    alphaExact = exact;
    return true;
}

}  // namespace engine
