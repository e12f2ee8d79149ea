// Pixels ready for the GPU: the bytes of one texture in the layout GL takes them, with their
// format. Decoding a file into them needs no GL and is safe on a loader thread.
//
//   TexturePixels pixels;
//   if (TexturePixels::decode(path, pixels)) {   // an opaque file comes as dithered RGB565
//       texture->initWithPixels(std::move(pixels));
//   }
//
// Opaque pictures (JPEGs, PNGs with no alpha channel) take half the memory as RGB565; an
// ordered dither hides the banding that five and six bits would show in smooth skies. Pictures
// with alpha stay RGBA8888, premultiplied (the blend convention of engine/core/Renderer.h).
// Where the GL takes ETC1 (setCompressedAvailable, told by the renderer) and the picture has
// ETC1 files built beside it (CompressedPicture), those are read instead: half a byte a pixel,
// and as much again for the alpha picture, whose colours are straight; the sprite programs
// multiply them by the alpha picture while drawing.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "engine/render/Image.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB565, A8, ETC1 };

struct TexturePixels {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    std::vector<uint8_t> bytes;  // rows top down, no padding (ETC1: its blocks)
    std::vector<uint8_t> alpha;  // ETC1 only: the alpha picture's blocks, or empty when opaque
    bool alphaExact = false;     // alpha is w * h exact values, not ETC1 blocks

    // Bytes of a w x h ETC1 picture's alpha plane: exact, or ETC1 blocks.
    static size_t alphaBytes(bool exact, int width, int height);
    // Bytes a pixel of an uncompressed format (ETC1: 0, see bytesFor).
    static size_t bytesPerPixel(PixelFormat format);
    // Bytes of a w x h picture in `format` (ETC1: its blocks, without an alpha picture).
    static size_t bytesFor(PixelFormat format, int width, int height);
    bool isValid() const {
        return width > 0 && height > 0 && bytes.size() == bytesFor(format, width, height) &&
               (alpha.empty() || (format == PixelFormat::ETC1 &&
                                  alpha.size() == alphaBytes(alphaExact, width, height)));
    }
    size_t byteCount() const { return bytes.size() + alpha.size(); }

    // Decodes a PNG or JPEG file, or reads the ETC1 pictures built beside it when the GL takes
    // them; false when it cannot be read (Image logs why). A damaged ETC1 file falls back to
    // the PNG or JPEG.
    static bool decode(const std::string& absolutePath, TexturePixels& out);
    // Whether decode may give ETC1. Set by the renderer from its GL's extensions before any
    // picture is decoded (off without GL). Any thread.
    static void setCompressedAvailable(bool available);
    static bool isCompressedAvailable();
    // The image's pixels, taken (the image is left empty): RGB565 when it came from an opaque
    // file, else premultiplied RGBA8888.
    static TexturePixels fromImage(Image&& image);
    // Opaque RGBA8 to RGB565 (native-endian shorts as GL reads them), ordered-dithered.
    static std::vector<uint8_t> toRgb565(const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace engine
