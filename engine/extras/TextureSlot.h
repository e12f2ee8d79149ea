// The texture a node draws with, named by asset path and fetched from the texture cache the
// first time it is drawn, so that nodes can be built and run with no GPU at all.
//
// Ownership: the slot retains the texture it fetched (the texture cache holds it too).
//
//   TextureSlot texture;
//   texture.setPath("gui/sprites/star.png");
//   renderer.drawTriangles(texture.get(), ...);   // nullptr: the renderer's white texel
//
// A path that cannot be loaded logs once (by the cache) and is not asked for again until the
// path changes.
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureSlot {
public:
    void setPath(const std::string& path);
    const std::string& getPath() const { return path_; }
    // The texture, loaded on first use; nullptr for "" or an unreadable file.
    Texture2D* get();

private:
    std::string path_;
    RefPtr<Texture2D> texture_;
    bool tried_ = false;
};

}  // namespace engine
