// An RGBA picture in memory (8 bits per channel, straight alpha, rows top to bottom), and its
// PNG reading and writing through the engine's codec (engine/render/Image).
//
// Ownership: an Image owns its pixel buffer; copies are deep.
//
//   atlas::Image picture = atlas::readPng("icon_bison.png");   // throws atlas::Error on failure
//   picture.at(0, 0).a = 255;
//   atlas::writePng(picture, "out.png");
#pragma once

#include <cstdint>    // Required for: uint8_t
#include <stdexcept>  // Required for: std::runtime_error
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

namespace engine {
class Image;
}

namespace atlas {

// Every failure of the tool (unreadable file, a picture that does not fit) is one of these.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Pixel& other) const { return !(*this == other); }
};

class Image {
public:
    Image() = default;
    // A fully transparent black picture; negative sizes give an empty picture.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // No bounds check: callers iterate inside width() × height().
    Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Copies the rectangle (x, y, w, h) of this picture; the rectangle must lie inside.
    Image crop(int x, int y, int w, int h) const;
    // This picture turned 90° clockwise (a w × h picture becomes h × w).
    Image rotatedClockwise() const;
    // Copies `source` with its top-left corner at (x, y); parts outside this picture are dropped.
    void paste(const Image& source, int x, int y);

    bool operator==(const Image& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Reads any PNG (palette, grey, 16-bit and no-alpha files are expanded to 8-bit RGBA); the
// engine's decoder reads a JPEG too.
Image readPng(const std::string& path);
// The picture as the engine's codec takes it (straight alpha).
engine::Image toEngineImage(const Image& image);
// Writes an 8-bit RGBA PNG with no time stamp or text chunk, so equal pictures give equal bytes.
void writePng(const Image& image, const std::string& path);

}  // namespace atlas
