/*
 * Holds a picture as one row-major pixel buffer and carries it to and from the engine's codec.
 * Reading unpacks the decoder's four bytes per pixel into Pixel values; writing packs them again
 * in the same order and hands the bytes to the engine for saving. Codec failures and empty output
 * surface as Error. Pixel access is unchecked, so the loops here must keep their own coordinates
 * inside the buffer.
 */
#include "tools/atlas-packer/Image.h"

#include <utility>  // Required for: std::move

#include "engine/render/Image.h"  // Required for: the picture codecs

namespace atlas {

// Both sizes are tested together, so 5 × 0 becomes 0 × 0 rather than a picture with a width and no
// pixels. The buffer is sized from the corrected members, which must therefore be declared before
// it.
Image::Image(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_) {}

Image Image::crop(int x, int y, int w, int h) const {
    Image result(w, h);
    // The bounds come from the result, so a zero or negative size copies nothing.
    for (int row = 0; row < result.height(); ++row) {
        for (int col = 0; col < result.width(); ++col) {
            result.at(col, row) = at(x + col, y + row);
        }
    }
    return result;
}

Image Image::rotatedClockwise() const {
    // Width and height swap: a 3 × 2 picture becomes 2 × 3, its pixel (0,0) goes to (1,0) and
    // (2,1) to (0,2).
    Image result(height_, width_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The top-left corner goes to the top-right corner.
            result.at(height_ - 1 - y, x) = at(x, y);
        }
    }
    return result;
}

void Image::paste(const Image& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) {
            continue;
        }
        for (int col = 0; col < source.width(); ++col) {
            const int tx = x + col;
            // Clipping is per pixel because at() would index outside the buffer: a source 5 wide
            // pasted at x = -2 lands its columns 2 to 4 on 0 to 2.
            if (tx >= 0 && tx < width_) {
                at(tx, ty) = source.at(col, row);
            }
        }
    }
}

Image readPng(const std::string& path) {
    engine::Image decoded;
    if (!decoded.initWithFile(path)) {
        throw Error("cannot read PNG " + path);
    }
    Image image(decoded.getWidth(), decoded.getHeight());
    const std::vector<uint8_t>& rgba = decoded.getData();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Widened to size_t before multiplying, so the byte offset of a large picture does not
            // overflow int.
            const size_t i = (static_cast<size_t>(y) * image.width() + x) * 4;
            image.at(x, y) = Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
        }
    }
    return image;
}

engine::Image toEngineImage(const Image& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Pixel& pixel = image.at(x, y);
            rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    return engine::Image(image.width(), image.height(), std::move(rgba), false);
}

void writePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        throw Error("refusing to write an empty picture to " + path);
    }
    // The engine's writer adds no time stamp or text chunk: the bytes depend on the pixels only.
    if (!toEngineImage(image).savePng(path)) {
        throw Error("cannot write PNG " + path);
    }
}

}  // namespace atlas
