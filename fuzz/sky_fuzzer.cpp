// The menu's sky file "stories/sky.xml" is written by hand. No game code reads it yet; the
// authors' lint does, and whatever the bytes it must report faults, never crash or hang.
// The shipped language files and story files sit beside it, as the lint finds them.
#include <cstddef>     // Required for: size_t
#include <cstdint>     // Required for: uint8_t
#include <filesystem>  // Required for: copying the shipped files
#include <memory>      // Required for: std::unique_ptr

#include "fuzz/FuzzSupport.h"
#include "tools/veyrun-lint/Diagnostics.h"
#include "tools/veyrun-lint/LanguageFiles.h"
#include "tools/veyrun-lint/SkyChecker.h"

namespace {

namespace fs = std::filesystem;

std::string root() {
    return fuzz::scratchFolder() + "/sky";
}

// Read once: the texts do not change between inputs.
const Veyrun::lint::LanguageFiles& texts() {
    static Veyrun::lint::Diagnostics ignored;
    static const Veyrun::lint::LanguageFiles files(root(), ignored);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fs::create_directories(root() + "/stories");
    fs::copy(VEYRUN_SOURCE_ASSETS "/lang", root() + "/lang", fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(VEYRUN_SOURCE_ASSETS "/stories")) {
        if (entry.path().filename() != "sky.xml") {
            // Only the names matter to the sky check: empty files keep the folder small.
            fuzz::writeFile(root() + "/stories/" + entry.path().filename().string(), "");
        }
    }
    (void)texts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(root() + "/stories/sky.xml", data, size);
    Veyrun::lint::Diagnostics report;
    Veyrun::lint::SkyChecker sky(root(), texts(), report);
    sky.run();
    return 0;
}
