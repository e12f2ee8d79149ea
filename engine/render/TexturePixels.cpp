/*
 * Turns a picture file into bytes laid out for the GPU and computes how many bytes each layout
 * takes. Decoding tries prebuilt ETC1 data first when the shared atomic flag allows it, then falls
 * back to the ordinary image, which becomes dithered RGB565 if opaque and premultiplied RGBA8888
 * otherwise. The flag is the only state kept between calls and starts off, so it must be set
 * before the decodes that should use ETC1.
 */
#include "engine/render/TexturePixels.h"

#include <atomic>   // Required for: std::atomic
#include <cstring>  // Required for: std::memcpy

#include "engine/render/CompressedPicture.h"

namespace engine {

namespace {

// A 4x4 Bayer matrix: thresholds 0..15, spread so neighbouring pixels round apart.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// `value` (0..255) on `levels` steps (31 or 63), rounded up when its fraction passes the
// threshold: the average over the 4x4 cell keeps the 8-bit value.
std::atomic<bool> compressedAvailable{false};

// Works in units of 1/16 step, so the threshold decides which pixels round up. With 128 on 31
// levels the exact value is about 15.6: thresholds 0 to 7 give 15 and 8 to 15 give 16.
inline unsigned quantize(unsigned value, unsigned levels, int threshold) {
    unsigned scaled = value * levels * 16 + static_cast<unsigned>(threshold) * 255;
    unsigned q = scaled / (255 * 16);
    return q > levels ? levels : q;
}

}  // namespace

size_t TexturePixels::bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
            return 4;
        case PixelFormat::RGB565:
            return 2;
        case PixelFormat::A8:
            return 1;
        case PixelFormat::ETC1:
            return 0;
    }
    return 4;
}

size_t TexturePixels::bytesFor(PixelFormat format, int width, int height) {
    // Negative sizes must stop here, since the cast to size_t would turn them into huge counts.
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // ETC1 is sized by blocks and has to branch off first: its bytesPerPixel is 0, which would
    // make the product 0.
    if (format == PixelFormat::ETC1) {
        return CompressedPicture::etc1Bytes(width, height);
    }
    return static_cast<size_t>(width) * height * bytesPerPixel(format);
}

size_t TexturePixels::alphaBytes(bool exact, int width, int height) {
    return exact ? bytesFor(PixelFormat::A8, width, height)
                 : bytesFor(PixelFormat::ETC1, width, height);
}

void TexturePixels::setCompressedAvailable(bool available) {
    compressedAvailable = available;
}

bool TexturePixels::isCompressedAvailable() {
    return compressedAvailable;
}

bool TexturePixels::decode(const std::string& absolutePath, TexturePixels& out) {
    if (compressedAvailable) {
        // Read into a local, so a failed or partial read leaves nothing in `out` before the
        // fallback.
        TexturePixels etc1;
        etc1.format = PixelFormat::ETC1;
        if (CompressedPicture::readBeside(absolutePath, etc1.width, etc1.height, etc1.bytes,
                                          etc1.alpha, etc1.alphaExact)) {
            out = std::move(etc1);
            return true;
        }
    }
    Image image;
    if (!image.initWithFile(absolutePath)) {
        return false;
    }
    out = fromImage(std::move(image));
    return true;
}

TexturePixels TexturePixels::fromImage(Image&& image) {
    TexturePixels pixels;
    pixels.width = image.getWidth();
    pixels.height = image.getHeight();
    if (image.isOpaqueFile()) {
        pixels.format = PixelFormat::RGB565;
        pixels.bytes = toRgb565(image.getData(), pixels.width, pixels.height);
        image = Image();
    } else {
        // Must run before the bytes are moved out, as it works on the image's own pixels.
        image.premultiplyAlpha();
        pixels.format = PixelFormat::RGBA8888;
        pixels.bytes = std::move(image.getData());
        image = Image();
    }
    return pixels;
}

// `rgba` must hold at least width * height * 4 bytes, which is not checked here. The fourth byte
// of each pixel is ignored.
std::vector<uint8_t> TexturePixels::toRgb565(const std::vector<uint8_t>& rgba, int width,
                                             int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgba.data() + static_cast<size_t>(y) * width * 4;
        uint8_t* row = out.data() + static_cast<size_t>(y) * width * 2;
        const int* thresholds = kBayer[y & 3];
        for (int x = 0; x < width; ++x) {
            const int t = thresholds[x & 3];
            const unsigned r = quantize(in[x * 4 + 0], 31, t);
            const unsigned g = quantize(in[x * 4 + 1], 63, t);
            const unsigned b = quantize(in[x * 4 + 2], 31, t);
            // Red takes the top five bits, green six, blue five: (255, 128, 0) at threshold 0
            // quantizes to 31, 31, 0 and packs to 0xFBE0.
            const uint16_t packed = static_cast<uint16_t>((r << 11) | (g << 5) | b);
            std::memcpy(row + x * 2, &packed, 2);
        }
    }
    return out;
}

}  // namespace engine
