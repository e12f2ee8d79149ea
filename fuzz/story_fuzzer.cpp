// A story document is written by hand and read by World::load. Whatever its bytes, loading must
// neither crash nor hang, and the rules must then survive a short game over what was loaded.
// The shipped event files sit beside it, so a fuzzed story may name any of them.
#include <cstddef>     // Required for: size_t
#include <cstdint>     // Required for: uint8_t
#include <filesystem>  // Required for: copying the shipped event files

#include "Classes/model/World.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string root = fuzz::scratchFolder() + "/story";
    std::filesystem::create_directories(root + "/stories");
    std::filesystem::copy(VEYRUN_SOURCE_ASSETS "/events", root + "/events",
                          std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils::getInstance().setAssetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string root = engine::FileUtils::getInstance().getAssetRoot();
    fuzz::writeFile(root + "/stories/fuzz.xml", data, size);
    Veyrun::World& world = Veyrun::World::getInstance();
    world.load("fuzz");
    fuzz::playBriefly(30);
    world.clear();
    return 0;
}
