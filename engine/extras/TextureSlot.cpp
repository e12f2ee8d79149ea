/*
 * Keeps one cached texture per path: setPath only drops the old one, and get() marks the path
 * tried even when loading gives null.
 */
#include "engine/extras/TextureSlot.h"

#include "engine/render/TextureCache.h"

namespace engine {

void TextureSlot::setPath(const std::string& path) {
    if (path == path_) {
        return;
    }
    path_ = path;
    texture_ = nullptr;
    tried_ = false;
}

Texture2D* TextureSlot::get() {
    if (!tried_) {
        tried_ = true;
        texture_ = path_.empty() ? nullptr : TextureCache::getInstance().addImage(path_);
    }
    return texture_.get();
}

}  // namespace engine
