// JPEG writing for the opaque full-screen pictures (hunting grounds, endings).
//
// Ownership: reads the caller's picture; keeps nothing.
//
//   atlas::writeJpeg(picture, "huntingBackground_antecessor.jpg", 88);
#pragma once

#include <string>  // Required for: std::string

#include "tools/atlas-packer/Image.h"

namespace atlas {

// Baseline JPEG of the picture's colour (alpha is dropped: JPEG pictures are opaque).
// `quality` is clamped to 1..100. Throws Error when the file cannot be written (or the picture
// is empty or too large for JPEG).
void writeJpeg(const Image& image, const std::string& path, int quality);

}  // namespace atlas
