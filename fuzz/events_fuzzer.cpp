// An event file is written by hand and read through World::load of the story that names it.
// Whatever its bytes, loading must neither crash nor hang, and picking and running the events
// loaded, with their effects on a real story, must stay within the rules.
#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: uint8_t
#include <cstdlib>  // Required for: std::abort
#include <string>   // Required for: std::string

#include "Classes/model/World.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string root = fuzz::scratchFolder() + "/events";
    // A shipped story whose events come from the fuzzed file.
    std::string story = fuzz::readFile(VEYRUN_SOURCE_ASSETS "/stories/antecessor1.xml");
    const std::string named = "file=\"antecessor1\"";
    const size_t at = story.find(named);
    if (at == std::string::npos) {
        std::abort();  // the seed story changed: the target would fuzz nothing
    }
    story.replace(at, named.size(), "file=\"fuzz\"");
    // Every turn rolls an event, so that the fuzzed effects run as often as the turns allow.
    const size_t frequency = story.find("frequency=\"");
    if (frequency == std::string::npos) {
        std::abort();
    }
    story.replace(frequency, story.find('"', frequency + 11) + 1 - frequency, "frequency=\"100\"");
    fuzz::writeFile(root + "/stories/fuzzstory.xml", story);
    engine::FileUtils::getInstance().setAssetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string root = engine::FileUtils::getInstance().getAssetRoot();
    fuzz::writeFile(root + "/events/fuzz.xml", data, size);
    Veyrun::World& world = Veyrun::World::getInstance();
    world.load("fuzzstory");
    fuzz::playBriefly(40);
    world.clear();
    return 0;
}
