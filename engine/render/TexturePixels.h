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
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "engine/render/Image.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB565, A8 };

struct TexturePixels {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    std::vector<uint8_t> bytes;  // rows top down, no padding

    static size_t bytesPerPixel(PixelFormat format);
    bool isValid() const {
        return width > 0 && height > 0 &&
               bytes.size() == static_cast<size_t>(width) * height * bytesPerPixel(format);
    }
    size_t byteCount() const { return bytes.size(); }

    // Decodes a PNG or JPEG file; false when it cannot be read (Image logs why).
    static bool decode(const std::string& absolutePath, TexturePixels& out);
    // The image's pixels, taken (the image is left empty): RGB565 when it came from an opaque
    // file, else premultiplied RGBA8888.
    static TexturePixels fromImage(Image&& image);
    // Opaque RGBA8 to RGB565 (native-endian shorts as GL reads them), ordered-dithered.
    static std::vector<uint8_t> toRgb565(const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace engine
