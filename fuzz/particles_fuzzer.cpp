// Particle files are property lists from a designer tool. Whatever their bytes, reading one and
// running the emitter it describes for a few frames must neither crash, hang nor exhaust memory.
#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/extras/ParticleConfig.h"
#include "engine/extras/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils::getInstance().setAssetRoot(fuzz::scratchFolder() + "/particles");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    fuzz::writeFile(files.getAssetRoot() + "/particles/fuzz.plist", data, size);
    files.purgeCache();
    std::optional<engine::ParticleConfig> config =
        engine::ParticleConfig::fromFile("particles/fuzz.plist");
    if (config) {
        engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(*config));
        if (system) {
            system->setRandomSeed(7);
            system->resetSystem();
            for (int frame = 0; frame < 30; ++frame) {
                system->update(1.0f / 60.0f);
            }
            system->update(2.0f);  // a long frame, as after the game returns from the background
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
