// Whether a texture's picture is opaque in every texel, known from its file before any pixel is
// decoded: a JPEG has no alpha, nor does a PNG of grey or RGB colour without a transparency
// chunk. Pictures of any other kind (RGBA PNGs, pixels made in memory, render targets) count as
// possibly translucent.
//
// The renderer draws opaque pictures without blending, and a screen-filling opaque quad lets it
// skip everything drawn under it. Answers are cached by file path.
//
//   if (PictureOpacity::isOpaque(*texture)) { ... }
#pragma once

#include <string>  // Required for: std::string

namespace engine {

class Texture2D;

class PictureOpacity {
public:
    static bool isOpaque(const Texture2D& texture);
    // The answer for a file (read from its header), uncached.
    static bool isOpaqueFile(const std::string& absolutePath);
};

}  // namespace engine
