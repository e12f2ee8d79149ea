#include "tools/veyrun-sim/ScratchDataDirectory.h"

#include <stdlib.h>  // Required for: mkdtemp, setenv

#include <cstdlib>       // Required for: std::atexit
#include <filesystem>    // Required for: temp_directory_path, remove_all
#include <system_error>  // Required for: std::error_code
#include <vector>        // Required for: the mkdtemp template buffer

namespace Veyrun::Sim {

namespace {

std::string& scratchPath() {
    static std::string path;
    return path;
}

// Registered before the store exists, so it runs after the store's own exit flush: whatever
// that flush writes goes with the folder.
void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchPath(), ignored);
}

}  // namespace

ScratchDataDirectory::ScratchDataDirectory() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::string pattern = (base / "veyrun-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        return;
    }
    std::string created(buffer.data());
    if (setenv("VEYRUN_DATA_DIR", created.c_str(), 1) != 0) {
        std::filesystem::remove_all(created, error);
        return;
    }
    scratchPath() = created;
    std::atexit(removeScratch);
    path_ = created;
}

}  // namespace Veyrun::Sim
