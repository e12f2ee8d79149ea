#include "tools/atlas-packer/Image.h"

#include <png.h>  // Required for: the PNG codec

#include <cstdio>  // Required for: fopen, fclose
#include <memory>  // Required for: std::unique_ptr

namespace atlas {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openFile(const std::string& path, const char* mode) {
    File file(fopen(path.c_str(), mode));
    if (!file) {
        throw Error("cannot open " + path);
    }
    return file;
}

}  // namespace

Image::Image(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_) {}

Image Image::crop(int x, int y, int w, int h) const {
    Image result(w, h);
    for (int row = 0; row < result.height(); ++row) {
        for (int col = 0; col < result.width(); ++col) {
            result.at(col, row) = at(x + col, y + row);
        }
    }
    return result;
}

Image Image::rotatedClockwise() const {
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
            if (tx >= 0 && tx < width_) {
                at(tx, ty) = source.at(col, row);
            }
        }
    }
}

Image readPng(const std::string& path) {
    File file = openFile(path, "rb");
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&header, file.get())) {
        throw Error("cannot read PNG " + path + ": " + header.message);
    }
    header.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (image.empty() || !png_image_finish_read(&header, nullptr, &image.at(0, 0), 0, nullptr)) {
        const std::string reason = header.message;
        png_image_free(&header);
        throw Error("cannot decode PNG " + path + ": " + reason);
    }
    return image;
}

void writePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        throw Error("refusing to write an empty picture to " + path);
    }
    File file = openFile(path, "wb");
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width());
    header.height = static_cast<png_uint_32>(image.height());
    header.format = PNG_FORMAT_RGBA;
    // The simplified writer adds no tIME or text chunk: the bytes depend on the pixels only.
    if (!png_image_write_to_stdio(&header, file.get(), 0, &image.at(0, 0), 0, nullptr)) {
        throw Error("cannot write PNG " + path + ": " + header.message);
    }
}

}  // namespace atlas
