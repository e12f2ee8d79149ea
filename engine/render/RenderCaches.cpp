#include "engine/render/RenderCaches.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

void purgeRenderCaches() {
    // Frames first: they retain their pages, which the texture cache holds too.
    SpriteFrameCache::getInstance().removeSpriteFrames();
    FontAtlas::removeSharedAtlases();
    TextureCache::getInstance().purge();
}

}  // namespace engine
