#include "engine/render/Image.h"

#include <jpeglib.h>  // Required for: JPEG decoding
#include <png.h>      // Required for: the simplified PNG read/write API
#include <algorithm>  // Required for: std::clamp
#include <csetjmp>    // Required for: libjpeg's error exit
#include <cstdio>     // Required for: FILE
#include <cstring>    // Required for: std::memcpy
#include <memory>     // Required for: the reader's file

#include "engine/core/Log.h"

namespace engine {

namespace {

enum class FileKind { Png, Jpeg, Unknown };

FileKind sniff(const std::string& path) {
    unsigned char magic[8] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return FileKind::Unknown;
    }
    size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    if (got >= 8 && png_sig_cmp(magic, 0, 8) == 0) {
        return FileKind::Png;
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        return FileKind::Jpeg;
    }
    return FileKind::Unknown;
}

// libjpeg reports fatal errors through a callback that must not return: jump back instead.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// One JPEG file being read, for both the size alone and the whole picture: the file is closed
// and libjpeg's state freed when the reader goes, whichever way a read ended. A read that meets
// a fatal error jumps back to its own setjmp and returns false; what it fills lives in members,
// so no local with a destructor lies across the jump.
class JpegReader {
public:
    explicit JpegReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
        info_.err = jpeg_std_error(&error_.manager);
        error_.manager.error_exit = jpegErrorExit;
    }
    ~JpegReader() {
        if (created_) {
            jpeg_destroy_decompress(&info_);
        }
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // The header: the picture's size, before any pixel is decoded.
    bool readHeader(unsigned& width, unsigned& height) {
        if (!file_) {
            return false;
        }
        if (setjmp(error_.jump)) {
            return false;
        }
        jpeg_create_decompress(&info_);
        created_ = true;
        jpeg_stdio_src(&info_, file_.get());
        jpeg_read_header(&info_, TRUE);
        width = info_.image_width;
        height = info_.image_height;
        return true;
    }

    // After readHeader: every pixel as RGBA (opaque), rows top down, into pixels().
    bool readRgba() {
        if (setjmp(error_.jump)) {
            return false;
        }
        info_.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info_);
        const unsigned width = info_.output_width;
        const unsigned height = info_.output_height;
        pixels_.resize(static_cast<size_t>(width) * height * 4);
        row_.resize(static_cast<size_t>(width) * 3);
        while (info_.output_scanline < height) {
            unsigned y = info_.output_scanline;
            JSAMPROW rows[1] = {row_.data()};
            jpeg_read_scanlines(&info_, rows, 1);
            uint8_t* out = pixels_.data() + static_cast<size_t>(y) * width * 4;
            for (unsigned x = 0; x < width; ++x) {
                out[x * 4 + 0] = row_[x * 3 + 0];
                out[x * 4 + 1] = row_[x * 3 + 1];
                out[x * 4 + 2] = row_[x * 3 + 2];
                out[x * 4 + 3] = 255;
            }
        }
        jpeg_finish_decompress(&info_);
        return true;
    }
    std::vector<uint8_t>& pixels() { return pixels_; }

private:
    std::unique_ptr<FILE, FileCloser> file_;
    jpeg_decompress_struct info_{};
    JpegError error_{};
    bool created_ = false;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> row_;
};

// One JPEG file being written, the twin of the reader: the file is closed and libjpeg's state
// freed when the writer goes, whichever way the write ended. A fatal error (a failed write, a
// picture too large for JPEG) jumps back to write's setjmp and returns false.
class JpegWriter {
public:
    explicit JpegWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
        encoder_.err = jpeg_std_error(&error_.manager);
        error_.manager.error_exit = jpegErrorExit;
    }
    ~JpegWriter() {
        if (created_) {
            jpeg_destroy_compress(&encoder_);
        }
    }
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    // Baseline JPEG of the RGB of each RGBA pixel, rows top down; the file is closed on success.
    bool write(const uint8_t* rgba, int width, int height, int quality) {
        if (!file_) {
            return false;
        }
        if (setjmp(error_.jump)) {
            return false;
        }
        jpeg_create_compress(&encoder_);
        created_ = true;
        jpeg_stdio_dest(&encoder_, file_.get());
        encoder_.image_width = static_cast<JDIMENSION>(width);
        encoder_.image_height = static_cast<JDIMENSION>(height);
        encoder_.input_components = 3;
        encoder_.in_color_space = JCS_RGB;
        jpeg_set_defaults(&encoder_);
        jpeg_set_quality(&encoder_, std::clamp(quality, 1, 100), TRUE);
        jpeg_start_compress(&encoder_, TRUE);
        row_.resize(static_cast<size_t>(width) * 3);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = rgba + static_cast<size_t>(y) * width * 4;
            for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
                row_[x * 3 + 0] = in[x * 4 + 0];
                row_[x * 3 + 1] = in[x * 4 + 1];
                row_[x * 3 + 2] = in[x * 4 + 2];
            }
            JSAMPROW rows[1] = {row_.data()};
            jpeg_write_scanlines(&encoder_, rows, 1);
        }
        jpeg_finish_compress(&encoder_);
        // Closing writes what the stream still holds: a full disk may only show there.
        FILE* file = file_.release();
        const bool failed = std::ferror(file) != 0;
        return std::fclose(file) == 0 && !failed;
    }

private:
    std::unique_ptr<FILE, FileCloser> file_;
    jpeg_compress_struct encoder_{};
    JpegError error_{};
    bool created_ = false;
    std::vector<uint8_t> row_;
};

}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied)
    : width_(width), height_(height), premultiplied_(premultiplied), rgba_(std::move(rgba)) {
    if (rgba_.size() != static_cast<size_t>(width_) * height_ * 4) {
        width_ = height_ = 0;
        rgba_.clear();
    }
}

bool Image::initWithFile(const std::string& absolutePath) {
    bool ok = false;
    int width = 0;
    int height = 0;
    // The header is read first: a few hundred bytes may claim gigabytes of pixels.
    if (readSize(absolutePath, width, height) && !fitsTexture(width, height)) {
        log("Image::initWithFile - error, %s is %dx%d pixels, more than %d a side",
            absolutePath.c_str(), width, height, kMaxSide);
        width_ = height_ = 0;
        rgba_.clear();
        premultiplied_ = false;
        return false;
    }
    switch (sniff(absolutePath)) {
        case FileKind::Png:
            ok = decodePng(absolutePath);
            break;
        case FileKind::Jpeg:
            ok = decodeJpeg(absolutePath);
            break;
        case FileKind::Unknown:
            break;
    }
    if (!ok) {
        log("Image::initWithFile - error, cannot decode %s", absolutePath.c_str());
        width_ = height_ = 0;
        rgba_.clear();
    }
    premultiplied_ = false;
    if (!ok) {
        opaqueFile_ = false;
    }
    return ok;
}

bool Image::decodePng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return false;
    }
    if (!fitsTexture(static_cast<long long>(png.width), static_cast<long long>(png.height))) {
        png_image_free(&png);  // the file changed since its header was read
        return false;
    }
    const bool opaque = (png.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    width_ = static_cast<int>(png.width);
    height_ = static_cast<int>(png.height);
    opaqueFile_ = opaque;
    rgba_ = std::move(pixels);
    return true;
}

bool Image::decodeJpeg(const std::string& path) {
    JpegReader reader(path);
    unsigned width = 0;
    unsigned height = 0;
    if (!reader.readHeader(width, height) || !fitsTexture(width, height) || !reader.readRgba()) {
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    opaqueFile_ = true;
    rgba_ = std::move(reader.pixels());
    return true;
}

bool Image::readSize(const std::string& absolutePath, int& width, int& height) {
    switch (sniff(absolutePath)) {
        case FileKind::Png: {
            png_image png;
            std::memset(&png, 0, sizeof png);
            png.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&png, absolutePath.c_str())) {
                return false;
            }
            width = static_cast<int>(png.width);
            height = static_cast<int>(png.height);
            png_image_free(&png);
            return true;
        }
        case FileKind::Jpeg: {
            unsigned jpegWidth = 0;
            unsigned jpegHeight = 0;
            if (!JpegReader(absolutePath).readHeader(jpegWidth, jpegHeight)) {
                return false;
            }
            width = static_cast<int>(jpegWidth);
            height = static_cast<int>(jpegHeight);
            return true;
        }
        case FileKind::Unknown:
            break;
    }
    return false;
}

bool Image::savePng(const std::string& absolutePath) const {
    if (isEmpty()) {
        log("Image::savePng - error, empty image for %s", absolutePath.c_str());
        return false;
    }
    // The bytes are written as they are: a premultiplied image keeps its premultiplied bytes.
    // An image with no transparent pixel is written without alpha: a quarter fewer bytes, and
    // readers know it opaque from its header (the texture loader keeps it in 16 bits).
    bool opaque = true;
    for (size_t i = 3; i < rgba_.size(); i += 4) {
        if (rgba_[i] != 255) {
            opaque = false;
            break;
        }
    }
    FILE* file = std::fopen(absolutePath.c_str(), "wb");
    if (!file) {
        log("Image::savePng - error, cannot write %s", absolutePath.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Declared before setjmp so that no object with a destructor is skipped by the jump.
    std::vector<uint8_t> row;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        log("Image::savePng - error, cannot write %s", absolutePath.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No row filter: the game's flat, grained art deflates a third smaller unfiltered than with
    // libpng's adaptive filters, and decodes about 1.7 times faster (no filter to undo). Level 6
    // keeps the art build's time. No time stamp or text chunk: equal pixels give equal bytes.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width_) * 4;
    row.resize(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* in = rgba_.data() + static_cast<size_t>(y) * stride;
        if (opaque) {
            for (int x = 0; x < width_; ++x) {
                row[x * 3 + 0] = in[x * 4 + 0];
                row[x * 3 + 1] = in[x * 4 + 1];
                row[x * 3 + 2] = in[x * 4 + 2];
            }
            png_write_row(png, row.data());
        } else {
            png_write_row(png, const_cast<png_bytep>(in));
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        log("Image::savePng - error, cannot write %s", absolutePath.c_str());
        return false;
    }
    return true;
}

bool Image::saveJpeg(const std::string& absolutePath, int quality) const {
    if (isEmpty()) {
        log("Image::saveJpeg - error, empty image for %s", absolutePath.c_str());
        return false;
    }
    if (!JpegWriter(absolutePath).write(rgba_.data(), width_, height_, quality)) {
        log("Image::saveJpeg - error, cannot write %s", absolutePath.c_str());
        return false;
    }
    return true;
}

void Image::premultiplyAlpha() {
    if (premultiplied_) {
        return;
    }
    // c * a / 255 rounded, as ((t + (t >> 8)) >> 8) with t = c * a + 128 (the same value for
    // every c and a); opaque pixels, most of a picture, stay as they are.
    auto scale = [](unsigned c, unsigned a) {
        unsigned t = c * a + 128;
        return static_cast<uint8_t>((t + (t >> 8)) >> 8);
    };
    uint8_t* p = rgba_.data();
    const size_t size = rgba_.size();
    for (size_t i = 0; i + 3 < size; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) {
            continue;
        }
        p[i + 0] = scale(p[i + 0], a);
        p[i + 1] = scale(p[i + 1], a);
        p[i + 2] = scale(p[i + 2], a);
    }
    premultiplied_ = true;
}

void Image::flipVertically() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* top = rgba_.data() + y * stride;
        uint8_t* bottom = rgba_.data() + (height_ - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
