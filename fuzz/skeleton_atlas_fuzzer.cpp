// Skeleton atlases are text files beside their pictures. Whatever the bytes, parsing must return
// an atlas or an error, and an atlas it returns must keep every region inside its page.
#include <cstddef>      // Required for: size_t
#include <cstdint>      // Required for: uint8_t
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

#include "engine/extras/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::SkeletonAtlas> atlas =
        engine::SkeletonAtlas::parse(text, "gui/anims/", &error);
    if (!atlas) {
        return 0;
    }
    for (const auto& region : atlas->getRegions()) {
        if (region.page >= atlas->getPages().size()) {
            __builtin_trap();
        }
        const engine::Size page = atlas->getPages()[region.page].size;
        if (region.rect.origin.x < 0 || region.rect.origin.y < 0 ||
            region.rect.origin.x + region.rect.size.width > page.width ||
            region.rect.origin.y + region.rect.size.height > page.height) {
            __builtin_trap();
        }
        if (atlas->findRegion(region.name) == nullptr) {
            __builtin_trap();
        }
    }
    return 0;
}
