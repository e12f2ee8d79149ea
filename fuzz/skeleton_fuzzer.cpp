// Skeleton JSON files ship beside their atlases. Whatever the bytes, the JSON reader and the
// skeleton loader must return a skeleton or an error, never crash, hang or leak; a skeleton they
// return must keep the limits the loader promises.
#include <cstddef>      // Required for: size_t
#include <cstdint>      // Required for: uint8_t
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

#include "engine/extras/Json.h"
#include "engine/extras/SkeletonAtlas.h"
#include "engine/extras/SkeletonData.h"

namespace {

const engine::SkeletonAtlas& atlas() {
    static const engine::SkeletonAtlas parsed = [] {
        std::optional<engine::SkeletonAtlas> read = engine::SkeletonAtlas::parse(
            // The regions both seeds name.
            "page figure.png 512 256\n"
            "region head 0 0 128 128\n"
            "region body 128 0 200 256\n"
            "region mouth 0 128 64 32\n"
            "region arm 328 0 32 64\n"
            "region mouth_open 360 0 16 16\n"
            "page figure2.png 64 64\n"
            "region hat 0 0 64 32\n",
            "gui/anims/");
        if (!read) {
            __builtin_trap();  // the fixed atlas must parse, or the target fuzzes nothing
        }
        return *read;
    }();
    return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)engine::parseJson(text, &error);
    std::optional<engine::SkeletonData> skeleton =
        engine::SkeletonData::load(text, atlas(), 0.5f, &error);
    if (skeleton) {
        if (skeleton->getBones().empty() ||
            skeleton->getBones().size() > engine::SkeletonData::kMaxBones ||
            skeleton->getSlots().size() > engine::SkeletonData::kMaxSlots) {
            __builtin_trap();
        }
        for (const auto& bone : skeleton->getBones()) {
            if (bone.parent >= static_cast<int>(skeleton->getBones().size())) {
                __builtin_trap();
            }
        }
        for (const auto& slot : skeleton->getSlots()) {
            if (slot.bone < 0 || slot.bone >= static_cast<int>(skeleton->getBones().size())) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
