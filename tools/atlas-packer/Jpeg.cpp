#include "tools/atlas-packer/Jpeg.h"

#include "engine/render/Image.h"

namespace atlas {

void writeJpeg(const Image& image, const std::string& path, int quality) {
    if (image.empty()) {
        throw Error("refusing to write an empty picture to " + path);
    }
    // The engine's codec closes the file and returns failure on any libjpeg error.
    if (!toEngineImage(image).saveJpeg(path, quality)) {
        throw Error("cannot write JPEG " + path);
    }
}

}  // namespace atlas
