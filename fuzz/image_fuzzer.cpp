// Pictures come from the assets and, on a desktop, from any folder the player points at. Whatever
// the bytes, decoding must neither crash nor ask for more memory than a texture may hold, and a
// decoded picture must be as large as its pixels say.
#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string path = fuzz::scratchFolder() + "/image/fuzz.png";
    fuzz::writeFile(path, data, size);
    engine::Image image;
    if (image.initWithFile(path)) {
        const int width = image.getWidth();
        const int height = image.getHeight();
        if (width > engine::Image::kMaxSide || height > engine::Image::kMaxSide ||
            image.getData().size() != static_cast<size_t>(width) * height * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
