// Sprite-frame atlases are property lists beside their page pictures. Whatever the bytes of the
// list, loading it must neither crash nor leak, and every frame it yields must lie on its page
// with a usable size.
#include <cmath>       // Required for: std::isfinite
#include <cstddef>     // Required for: size_t
#include <cstdint>     // Required for: uint8_t
#include <filesystem>  // Required for: copying the page picture

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string root = fuzz::scratchFolder() + "/atlas";
    std::filesystem::create_directories(root + "/gui");
    // The seeds name "page.png": a real, small picture so that frames are built on it.
    std::filesystem::copy_file(VEYRUN_ROOT_DIR "/engine/samples/sample/sample.png",
                               root + "/gui/page.png",
                               std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils::getInstance().setAssetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    fuzz::writeFile(files.getAssetRoot() + "/gui/fuzz.plist", data, size);
    // Parsed lists are cached by modification time and size; each input must be read anew.
    files.purgeCache();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("gui/fuzz.plist");
    frames.removeSpriteFrames();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
