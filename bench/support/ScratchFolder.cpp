#include "bench/support/ScratchFolder.h"

#include <stdlib.h>  // Required for: mkdtemp, setenv

#include <filesystem>    // Required for: temp_directory_path, remove_all
#include <system_error>  // Required for: std::error_code

namespace bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veyrun-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;  // a folder left behind in /tmp is no reason to fail a run
        std::filesystem::remove_all(path_, ignored);
    }
}

const std::string& scratchDataFolder() {
    static ScratchFolder folder;
    static const bool given =
        !folder.path().empty() && setenv("VEYRUN_DATA_DIR", folder.path().c_str(), 1) == 0;
    (void)given;
    return folder.path();
}

}  // namespace bench
