/*
 * Encodes a picture as JPEG through libjpeg, one row at a time, into a file it opens and closes
 * itself. The library calls follow a fixed order: error handler, create, destination, picture
 * description, defaults, quality, start, rows, finish, destroy.
 */
#include "tools/atlas-packer/Jpeg.h"

#include <cstdio>  // Required for: FILE, fopen (jpeglib.h needs it first)

#include <jpeglib.h>  // Required for: the JPEG encoder

#include <algorithm>  // Required for: std::clamp
#include <vector>     // Required for: std::vector

namespace atlas {

void writeJpeg(const Image& image, const std::string& path, int quality) {
    if (image.empty()) {
        throw Error("refusing to write an empty picture to " + path);
    }
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        throw Error("cannot open " + path);
    }
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    // Set before the encoder is created, because creation can already report errors through it.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = static_cast<JDIMENSION>(image.width());
    encoder.image_height = static_cast<JDIMENSION>(image.height());
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set before. It also resets the quality, so the quality
    // call has to follow.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&encoder, TRUE);
    // One buffer serves every row; pixel x fills bytes 3x to 3x + 2.
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Pixel& p = image.at(x, y);
            row[static_cast<size_t>(x) * 3] = p.r;
            row[static_cast<size_t>(x) * 3 + 1] = p.g;
            row[static_cast<size_t>(x) * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // Asked before fclose, after which the stream may not be used. fclose stands first in the test
    // below so that it always runs, and its own result catches a failed last flush.
    const bool failed = ferror(file) != 0;
    if (fclose(file) != 0 || failed) {
        throw Error("cannot write JPEG " + path);
    }
}

}  // namespace atlas
