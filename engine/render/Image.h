// Pixels in memory: decoding PNG and JPEG files, writing PNG and JPEG, premultiplying alpha.
// Ownership: an image owns its pixels; it is a plain value, copied or moved like any other.
//
//   engine::Image image;
//   if (image.initWithFile(path)) {   // RGBA, straight alpha as on disk
//       image.premultiplyAlpha();
//   }
//   image.savePng("/tmp/shot.png");
//
// Rows go top to bottom. Decoding needs no GL and is safe on a loader thread.
#pragma once

#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "engine/core/Geometry.h"

namespace engine {

class Image {
public:
    // The longest side decoded: a texture any phone's GL takes, and a bound on the memory a
    // damaged or hostile header can ask for (larger files are refused, logged).
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    // Decodes a PNG or a JPEG (told apart by their first bytes) into RGBA8; false, logged once,
    // when the file is missing, cannot be decoded or is more than kMaxSide pixels a side.
    bool initWithFile(const std::string& absolutePath);
    // Reads only the size from a PNG or JPEG header; false when unreadable.
    static bool readSize(const std::string& absolutePath, int& width, int& height);

    bool savePng(const std::string& absolutePath) const;
    // Baseline JPEG of the colour as it is (alpha dropped: JPEG pictures are opaque); `quality`
    // is clamped to 1..100. False, logged, when the image is empty or too large for JPEG (65500
    // a side) or the file cannot be written.
    bool saveJpeg(const std::string& absolutePath, int quality) const;

    void premultiplyAlpha();
    // Swaps rows top to bottom (GL reads pictures bottom up).
    void flipVertically();

    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isPremultiplied() const { return premultiplied_; }
    // True when the file had no alpha channel (a JPEG, or a PNG without alpha or transparency):
    // every pixel is opaque, known without looking at them. False for pixels made in memory.
    bool isOpaqueFile() const { return opaqueFile_; }
    const std::vector<uint8_t>& getData() const { return rgba_; }
    std::vector<uint8_t>& getData() { return rgba_; }
    // The pixel at (x, y), y counted from the top; transparent black outside the image.
    Color4B getPixel(int x, int y) const;

private:
    static bool fitsTexture(long long width, long long height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    }
    bool decodePng(const std::string& path);
    bool decodeJpeg(const std::string& path);

    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool opaqueFile_ = false;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
